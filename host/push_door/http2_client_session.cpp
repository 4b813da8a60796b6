/*
 * Drives nghttp2 as an HTTP/2 client purely in memory, leaving the socket and the timing to the
 * caller. A submitted request becomes a stream entry; takeOutput pulls its frames out of the
 * library, and receive pushes the server's bytes in, which fires the callbacks that gather status,
 * headers and body in that entry. When the stream closes, its response moves to a finished list
 * that takeResponses hands over. Both submitting and receiving may queue frames, so takeOutput
 * should follow each.
 */
#include "host/push_door/http2_client_session.hpp"

#include <nghttp2/nghttp2.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "host/push_door/nghttp2_io.hpp"

namespace brindlex::host {

namespace {

struct ClientStream {
  std::string body;  // to send
  std::size_t sent = 0;
  // No status until the server's :status gives one: a stream closed without it is no answer.
  Http2Response response{0, {}, {}};
};

// The NONE flag makes nghttp2 copy name and value while submitting, so the viewed strings need to
// live just through that call.
nghttp2_nv field(std::string_view name, std::string_view value) {
  return nghttp2_nv{reinterpret_cast<uint8_t*>(const_cast<char*>(name.data())),
                    reinterpret_cast<uint8_t*>(const_cast<char*>(value.data())), name.size(), value.size(),
                    NGHTTP2_NV_FLAG_NONE};
}

}  // namespace

// A stream id is in streams while its request waits and moves to done on close. The library holds
// a pointer to this object as user data, so its address must not change.
struct Http2ClientSession::Impl {
  nghttp2_session* session = nullptr;
  std::unordered_map<std::int32_t, ClientStream> streams;
  std::vector<std::pair<std::int32_t, Http2Response>> done;
  std::string output;
  bool failed = false;
};

Http2ClientSession::Http2ClientSession() : impl_(std::make_unique<Impl>()) {
  nghttp2_session_callbacks* callbacks = nullptr;
  nghttp2_session_callbacks_new(&callbacks);
  nghttp2_session_callbacks_set_on_header_callback(
      callbacks,
      [](nghttp2_session*, const nghttp2_frame* frame, const std::uint8_t* name, std::size_t nameLength,
         const std::uint8_t* value, std::size_t valueLength, std::uint8_t, void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        const auto found = self->streams.find(frame->hd.stream_id);
        if (found == self->streams.end()) return 0;
        const std::string_view key(reinterpret_cast<const char*>(name), nameLength);
        const std::string text(reinterpret_cast<const char*>(value), valueLength);
        if (key == ":status") {
          found->second.response.status = std::atoi(text.c_str());
        } else {
          found->second.response.headers.push_back({std::string(key), text});
        }
        return 0;
      });
  nghttp2_session_callbacks_set_on_data_chunk_recv_callback(
      callbacks,
      [](nghttp2_session*, std::uint8_t, std::int32_t id, const std::uint8_t* bytes, std::size_t length,
         void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        const auto found = self->streams.find(id);
        // An answer is a small JSON object; a server sending more is cut off at a bound.
        if (found != self->streams.end() && found->second.response.body.size() < 64 * 1024) {
          found->second.response.body.append(reinterpret_cast<const char*>(bytes), length);
        }
        return 0;
      });
  nghttp2_session_callbacks_set_on_stream_close_callback(
      callbacks, [](nghttp2_session*, std::int32_t id, std::uint32_t error, void* data) -> int {
        auto* self = static_cast<Impl*>(data);
        const auto found = self->streams.find(id);
        if (found == self->streams.end()) return 0;
        Http2Response response = std::move(found->second.response);
        // A reset voids what came before it: a 200 with half a body, then RST_STREAM with an error
        // code, is reported as status 0.
        if (error != NGHTTP2_NO_ERROR) response.status = 0;
        self->done.emplace_back(id, std::move(response));
        self->streams.erase(found);
        return 0;
      });
  // The session keeps its own copy of the callbacks, so the table can be freed right after.
  nghttp2_session_client_new(&impl_->session, callbacks, impl_.get());
  nghttp2_session_callbacks_del(callbacks);
  nghttp2_submit_settings(impl_->session, NGHTTP2_FLAG_NONE, nullptr, 0);
}

Http2ClientSession::~Http2ClientSession() { nghttp2_session_del(impl_->session); }

std::int32_t Http2ClientSession::submit(const Http2Request& request, std::string_view scheme,
                                        std::string_view authority) {
  // HTTP/2 wants the pseudo-headers ahead of the ordinary fields, so these four go first.
  std::vector<nghttp2_nv> fields{field(":method", request.method), field(":scheme", scheme),
                                 field(":authority", authority), field(":path", request.path)};
  for (const HeaderField& each : request.headers) fields.push_back(field(each.name, each.value));
  // The stream's body must stay put until it is sent: it lives in the stream, made first.
  auto body = std::make_unique<ClientStream>();
  body->body = request.body;
  nghttp2_data_provider provider{};
  ClientStream* pending = body.get();
  provider.source.ptr = pending;
  provider.read_callback = [](nghttp2_session* session, std::int32_t id, std::uint8_t* buffer, std::size_t length,
                              std::uint32_t* flags, nghttp2_data_source*, void* data) -> ssize_t {
    auto* self = static_cast<Impl*>(data);
    (void)session;
    ClientStream& stream = self->streams.at(id);
    // With a 20000-byte body and room for 16384, the first call copies 16384 and the second the
    // last 3616, which reaches the end and sets EOF. Without EOF the server would go on waiting
    // for the rest of the request.
    const std::size_t count = std::min(length, stream.body.size() - stream.sent);
    std::copy_n(stream.body.data() + stream.sent, count, buffer);
    stream.sent += count;
    if (stream.sent == stream.body.size()) *flags |= NGHTTP2_DATA_FLAG_EOF;
    return static_cast<ssize_t>(count);
  };
  // With no provider the library ends the stream on the HEADERS frame, so an empty body sends no
  // DATA.
  const std::int32_t id = nghttp2_submit_request(impl_->session, nullptr, fields.data(), fields.size(),
                                                 request.body.empty() ? nullptr : &provider, nullptr);
  if (id <= 0) return 0;
  // Submitting just queues the request; the read callback, which looks the stream up by id, runs
  // later when output is taken. The entry must therefore be in the map before the next takeOutput.
  impl_->streams.emplace(id, std::move(*body));
  return id;
}

bool Http2ClientSession::receive(std::span<const char> bytes) {
  return nghttp2_io::receive(impl_->session, bytes, impl_->failed);
}

std::string_view Http2ClientSession::takeOutput() {
  nghttp2_io::takeOutput(impl_->session, impl_->output, impl_->failed);
  return impl_->output;
}

std::vector<std::pair<std::int32_t, Http2Response>> Http2ClientSession::takeResponses() {
  return std::exchange(impl_->done, {});
}

std::size_t Http2ClientSession::waiting() const noexcept { return impl_->streams.size(); }

}  // namespace brindlex::host
