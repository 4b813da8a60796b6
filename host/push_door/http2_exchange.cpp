/*
 * Runs one batch of HTTP/2 requests over a fresh TCP or TLS connection and blocks until the
 * answers are in, a step fails or the deadline passes. Connecting, the optional handshake, and
 * then a read loop and a write loop run as handlers inside one io.run call on the calling thread,
 * so their shared state needs no lock. That call returns when no handler is pending, so an
 * exchange that ends early must cancel the timer or the caller would wait out the whole timeout.
 */
#include "host/push_door/http2_exchange.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <functional>
#include <map>

#include "host/push_door/http2_client_session.hpp"

namespace brindlex::host {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

template <class Stream>
class Exchange {
 public:
  Exchange(Stream& stream, const std::vector<Http2Request>& requests, const Http2Target& target,
           std::function<void()> ended)
      : stream_(stream), ended_(std::move(ended)) {
    const std::string scheme = target.tls ? "https" : "http";
    const std::string authority = target.host + ":" + target.port;
    // Client streams take odd ids, so three requests get 1, 3 and 5; an answer on 5 that arrives
    // first still lands in answers_[2].
    for (std::size_t i = 0; i < requests.size(); ++i) order_[session_.submit(requests[i], scheme, authority)] = i;
    // A request that never got its stream (ids run out) stands unanswered, not as a 200.
    answers_.resize(requests.size(), Http2Response{0, {}, {}});
  }

  void run() {
    flush();
    read();
  }

  [[nodiscard]] bool finished() const { return session_.waiting() == 0; }
  std::string failure;
  std::vector<Http2Response> answers_;

 private:
  void read() {
    stream_.async_read_some(net::buffer(input_), [this](const ErrorCode& error, std::size_t size) {
      if (error) return fail("read the answer: " + error.message());
      if (!session_.receive(std::span<const char>(input_.data(), size))) return fail("the answer is not HTTP/2");
      for (auto& [id, response] : session_.takeResponses()) {
        const auto found = order_.find(id);
        if (found != order_.end()) answers_[found->second] = std::move(response);
      }
      if (finished()) return done();
      flush();
      read();
    });
  }

  void flush() {
    // One write at a time: two overlapping async_write calls could interleave their bytes. Frames
    // queued meanwhile go out when the completion handler calls flush again.
    if (writing_) return;
    const std::string_view out = session_.takeOutput();
    if (out.empty()) return;
    // The view from takeOutput lasts until the next call, while the write needs its bytes until it
    // completes, so they are copied.
    pending_.assign(out);
    writing_ = true;
    net::async_write(stream_, net::buffer(pending_), [this](const ErrorCode& error, std::size_t) {
      writing_ = false;
      if (error) return fail("send: " + error.message());
      flush();
    });
  }

  void fail(std::string why) {
    // Keeps the first cause, and none once no request is waiting: closing the socket aborts a
    // write still in flight, and that error must not turn a complete exchange into a failed one.
    if (failure.empty() && !finished()) failure = std::move(why);
    done();
  }

  void done() {
    // A read and a write may both end in failure; the first to get here cancels the timer and
    // closes the socket, the other returns.
    if (closed_) return;
    closed_ = true;
    ended_();
    ErrorCode ignored;
    if constexpr (std::is_same_v<Stream, tcp::socket>) {
      stream_.close(ignored);
    } else {
      stream_.next_layer().close(ignored);
    }
  }

  Stream& stream_;
  std::function<void()> ended_;
  bool closed_ = false;
  Http2ClientSession session_;
  std::map<std::int32_t, std::size_t> order_;
  std::array<char, 16 * 1024> input_{};
  std::string pending_;
  bool writing_ = false;
};

}  // namespace

std::expected<std::vector<Http2Response>, std::string> exchangeHttp2(const Http2Target& target,
                                                                     const std::vector<Http2Request>& requests,
                                                                     std::chrono::milliseconds timeout) {
  net::io_context io;
  ssl::context tls(ssl::context::tls_client);
  ErrorCode error;
  tls.set_verify_mode(ssl::verify_peer);
  if (target.authorityFile) {
    tls.load_verify_file(*target.authorityFile, error);
    if (error) return std::unexpected("cannot read the authority " + *target.authorityFile + ": " + error.message());
  } else {
    tls.set_default_verify_paths(error);
  }
  // ALPN's wire form: one length byte, 2, then the protocol name; sizeof counts all three bytes.
  static constexpr unsigned char h2[] = {2, 'h', '2'};
  SSL_CTX_set_alpn_protos(tls.native_handle(), h2, sizeof h2);

  tcp::resolver resolver(io);
  const auto endpoints = resolver.resolve(target.host, target.port, error);
  if (error) return std::unexpected("resolve " + target.host + ": " + error.message());
  net::steady_timer deadline(io, timeout);
  std::string failure;

  ssl::stream<tcp::socket> secure(io, tls);
  tcp::socket plain(io);
  tcp::socket& socket = target.tls ? secure.next_layer() : plain;
  const auto ended = [&deadline] { deadline.cancel(); };
  Exchange<ssl::stream<tcp::socket>> overTls(secure, requests, target, ended);
  Exchange<tcp::socket> overTcp(plain, requests, target, ended);
  deadline.async_wait([&](const ErrorCode& waited) {
    if (waited) return;
    failure = "no answer within " + std::to_string(timeout.count()) + " ms";
    ErrorCode ignored;
    socket.close(ignored);
  });
  net::async_connect(socket, endpoints, [&](const ErrorCode& connected, const tcp::endpoint&) {
    if (connected) {
      failure = "connect: " + connected.message();
      deadline.cancel();
      return;
    }
    if (!target.tls) return overTcp.run();
    // The server name and the name check must both be set before the handshake starts; verify_peer
    // alone checks the chain, not that the certificate is for this host.
    SSL_set_tlsext_host_name(secure.native_handle(), target.host.c_str());
    secure.set_verify_callback(ssl::host_name_verification(target.host));
    secure.async_handshake(ssl::stream_base::client, [&](const ErrorCode& shaken) {
      if (shaken) {
        failure = "TLS: " + shaken.message();
        deadline.cancel();
        return;
      }
      overTls.run();
    });
  });
  io.run();
  const std::string& failed = target.tls ? overTls.failure : overTcp.failure;
  // The outer failure goes first: a timeout closes the socket, which also makes the pending read
  // fail with a less telling message.
  if (!failure.empty()) return std::unexpected(failure);
  if (!failed.empty()) return std::unexpected(failed);
  return target.tls ? overTls.answers_ : overTcp.answers_;
}

}  // namespace brindlex::host
