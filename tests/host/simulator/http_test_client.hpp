#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlex::host::testing {

using Response = boost::beast::http::response<boost::beast::http::string_body>;
using Headers = std::vector<std::pair<std::string, std::string>>;

/// A raw HTTP/1.1 client on one loopback connection, for tests that send exactly the bytes
/// they mean to. Every wait has a deadline; none sleeps.
class TestClient {
 public:
  explicit TestClient(int port);
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  [[nodiscard]] bool connected() const noexcept { return socket_ >= 0; }

  /// False once the server has closed or reset the connection.
  bool send(std::string_view bytes);
  /// The next whole response; nothing when the connection ends or the deadline passes first.
  std::optional<Response> response(std::chrono::milliseconds deadline = std::chrono::seconds(10));
  /// A stream's body as it grows: reads its head first, then until `marker` appears in the
  /// body or the deadline passes; the body so far.
  std::string streamUntil(std::string_view marker, std::chrono::milliseconds deadline = std::chrono::seconds(10));
  /// The stream's head, once `streamUntil` has read it.
  [[nodiscard]] const Response& stream() const { return stream_->get(); }
  /// Whether the server closes the connection before the deadline (what it sends meanwhile is dropped).
  bool closedByServer(std::chrono::milliseconds deadline = std::chrono::seconds(10));

 private:
  bool fill(std::chrono::steady_clock::time_point until);

  int socket_ = -1;
  std::string unread_;
  bool ended_ = false;
  std::optional<boost::beast::http::response_parser<boost::beast::http::string_body>> stream_;
};

/// A request with the Host header of the server at `port` first, then `headers`, then the
/// body's length when it has one.
[[nodiscard]] std::string request(std::string_view method, std::string_view target, int port,
                                  const Headers& headers = {}, std::string_view body = {});

}  // namespace brindlex::host::testing
