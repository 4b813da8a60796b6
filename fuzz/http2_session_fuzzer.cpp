// Arbitrary bytes as what a client sends the push door after the HTTP/2 preface: the session
// (nghttp2 with the door's own header and body bounds) never crashes, never hands the handler
// a request past its bounds, and its output stays bounded per call.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "host/push_door/http2_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace brindlex::host;
  Http2Limits limits;
  limits.headerFields = 16;
  limits.headerBytes = 2048;
  limits.bodyBytes = 256;
  Http2Session session(
      [&limits](const Http2Request& request) {
        fuzz::check(request.headers.size() <= limits.headerFields, "no request past the header field bound");
        fuzz::check(request.body.size() <= limits.bodyBytes, "no body kept past its bound");
        fuzz::check(request.bodySize >= request.body.size(), "the body's count covers what is kept");
        return Http2Response{200, {{"apns-id", "x"}}, request.path};
      },
      limits);
  static const std::string preface = "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n";
  std::string bytes = preface;
  bytes.append(reinterpret_cast<const char*>(data), size);
  // Fed in two pieces, as reads split it.
  const std::size_t half = bytes.size() / 2;
  if (session.receive(std::string_view(bytes).substr(0, half))) {
    (void)session.takeOutput();
    (void)session.receive(std::string_view(bytes).substr(half));
  }
  for (int i = 0; i < 64; ++i) {
    const std::string_view out = session.takeOutput();
    fuzz::check(out.size() <= 128 * 1024, "output comes in bounded pieces");
    if (out.empty()) break;
  }
  return 0;
}
