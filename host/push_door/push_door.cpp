#include "host/push_door/push_door.hpp"

#include <openssl/ssl.h>

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <optional>
#include <utility>

#include "host/push/push_answer.hpp"

namespace brindlex::host {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr std::string_view loopback = "127.0.0.1";

// Only h2: the push service speaks HTTP/2 alone, so a client that can't gets no protocol.
int selectH2(SSL*, const unsigned char** out, unsigned char* outLength, const unsigned char* in, unsigned inLength,
             void*) {
  for (unsigned i = 0; i < inLength;) {
    const unsigned length = in[i];
    if (i + 1 + length > inLength) break;
    if (length == 2 && in[i + 1] == 'h' && in[i + 2] == '2') {
      *out = in + i + 1;
      *outLength = 2;
      return SSL_TLSEXT_ERR_OK;
    }
    i += 1 + length;
  }
  return SSL_TLSEXT_ERR_ALERT_FATAL;
}

}  // namespace

struct PushDoor::Impl {
  // Before the context, so that connections it destroys with their handlers find them still there.
  Options options;
  std::size_t connections = 0;
  net::io_context io{1};
  ssl::context tls{ssl::context::tls_server};
  tcp::acceptor tlsAcceptor{io};
  tcp::acceptor plainAcceptor{io};

  template <class Stream>
  void accept(tcp::acceptor& acceptor, bool secure);
};

namespace {

// One connection: a read always waiting, at most one write at a time, everything on the door's
// thread. One deadline at a time holds it to account: first for its opening (the TLS handshake
// and the HTTP/2 preface), then for beginning or finishing a stream, and last for its GOAWAY to
// be sent.
template <class Stream>
class DoorConnection : public std::enable_shared_from_this<DoorConnection<Stream>> {
 public:
  DoorConnection(PushDoor::Impl& door, Stream stream)
      : door_(door),
        stream_(std::move(stream)),
        timer_(door.io),
        session_(door.options.handlerForConnection(), door.options.limits) {}

  ~DoorConnection() { release(); }

  void start() {
    timer_.expires_after(door_.options.handshakeTimeout);
    watchDeadline();
    if constexpr (std::is_same_v<Stream, tcp::socket>) {
      begin();
    } else {
      stream_.async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](const ErrorCode& error) {
        if (error) return self->close();
        self->begin();
      });
    }
  }

 private:
  tcp::socket& socket() {
    if constexpr (std::is_same_v<Stream, tcp::socket>) {
      return stream_;
    } else {
      return stream_.next_layer();
    }
  }

  void begin() {
    flush();
    read();
  }

  void read() {
    if (closed_) return;
    stream_.async_read_some(
        net::buffer(input_), [self = this->shared_from_this()](const ErrorCode& error, std::size_t size) {
          if (error || self->closed_) return self->close();
          const bool good = self->session_.receive(std::span<const char>(self->input_.data(), size));
          self->flush();
          if (!good) return;
          self->read();
        });
  }

  void flush() {
    if (closed_ || writing_) return;
    const std::string_view out = session_.takeOutput();
    // Streams open with a request read, and close once their answer is taken.
    keepDeadline();
    if (out.empty()) {
      if (!session_.alive()) close();
      return;
    }
    pending_.assign(out);
    writing_ = true;
    net::async_write(stream_, net::buffer(pending_),
                     [self = this->shared_from_this()](const ErrorCode& error, std::size_t) {
                       self->writing_ = false;
                       if (error) return self->close();
                       self->flush();
                     });
  }

  // Once greeted, a connection has the idle timeout from its last stream begun or closed: one
  // with no stream open, or with one whose request or answer has stalled, would otherwise keep
  // its place for good. Set only when a stream changes, so that frames outside a stream (PING,
  // SETTINGS) don't keep an idle connection.
  void keepDeadline() {
    if (!session_.greeted() || goingAway_) return;
    const std::size_t changes = session_.streamChanges();
    if (lastChanges_ == changes) return;
    lastChanges_ = changes;
    timer_.expires_after(door_.options.idleTimeout);
  }

  // Waits for the deadline as it stands: a wait that a new deadline cut short waits again.
  void watchDeadline() {
    timer_.async_wait([self = this->shared_from_this()](const ErrorCode&) {
      if (self->closed_) return;
      if (self->timer_.expiry() > net::steady_timer::clock_type::now()) return self->watchDeadline();
      if (!self->session_.greeted() || self->goingAway_) return self->close();
      // Told why, and then given as long as its opening had to read it, so that a client that
      // reads nothing doesn't keep the connection by leaving the GOAWAY unsent.
      self->goingAway_ = true;
      self->session_.goAway(reasonJson(ServiceReason::IdleTimeout));
      self->timer_.expires_after(self->door_.options.handshakeTimeout);
      self->watchDeadline();
      self->flush();
    });
  }

  void close() {
    if (closed_) return;
    closed_ = true;
    release();
    ErrorCode ignored;
    socket().shutdown(tcp::socket::shutdown_both, ignored);
    socket().close(ignored);
    timer_.cancel();
  }

  // Gives the connection's place back to the door as it closes, not when its last handler has run.
  void release() {
    if (counted_) --door_.connections;
    counted_ = false;
  }

  PushDoor::Impl& door_;
  Stream stream_;
  net::steady_timer timer_;
  Http2Session session_;
  std::array<char, 16 * 1024> input_{};
  std::string pending_;
  bool writing_ = false;
  bool closed_ = false;
  bool counted_ = true;
  bool goingAway_ = false;
  // The session's stream changes when last looked at; nothing before it was greeted.
  std::optional<std::size_t> lastChanges_;
};

}  // namespace

template <class Stream>
void PushDoor::Impl::accept(tcp::acceptor& acceptor, bool secure) {
  acceptor.async_accept([this, &acceptor, secure](const ErrorCode& error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !acceptor.is_open()) return;
    if (!error) {
      ErrorCode ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      if (connections >= options.maxConnections) {
        socket.close(ignored);
      } else {
        ++connections;
        if (secure) {
          std::make_shared<DoorConnection<ssl::stream<tcp::socket>>>(*this,
                                                                     ssl::stream<tcp::socket>(std::move(socket), tls))
              ->start();
        } else {
          std::make_shared<DoorConnection<tcp::socket>>(*this, std::move(socket))->start();
        }
      }
    }
    accept<Stream>(acceptor, secure);
  });
}

std::expected<std::unique_ptr<PushDoor>, std::string> PushDoor::bind(Options options) {
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  ErrorCode error;
  impl->tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
  impl->tls.use_certificate_chain(net::buffer(impl->options.certificates.chainPem), error);
  if (!error) impl->tls.use_private_key(net::buffer(impl->options.certificates.keyPem), ssl::context::pem, error);
  if (error) return std::unexpected("the door's certificate or key is unusable: " + error.message());
  SSL_CTX_set_alpn_select_cb(impl->tls.native_handle(), selectH2, nullptr);

  const auto listen = [&](tcp::acceptor& acceptor, int port) -> std::expected<void, std::string> {
    if (port < 0 || port > 65535) return std::unexpected(std::string("a port is from 0 to 65535"));
    const tcp::endpoint endpoint(net::ip::make_address_v4(std::string(loopback)), static_cast<unsigned short>(port));
    acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) return std::unexpected("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error.message());
    return {};
  };
  if (auto listened = listen(impl->tlsAcceptor, impl->options.tlsPort); !listened) {
    return std::unexpected(listened.error());
  }
  if (auto listened = listen(impl->plainAcceptor, impl->options.plainPort); !listened) {
    return std::unexpected(listened.error());
  }
  return std::unique_ptr<PushDoor>(new PushDoor(std::move(impl)));
}

PushDoor::PushDoor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PushDoor::~PushDoor() { stop(); }

int PushDoor::tlsPort() const noexcept { return impl_->tlsAcceptor.local_endpoint().port(); }
int PushDoor::plainPort() const noexcept { return impl_->plainAcceptor.local_endpoint().port(); }

void PushDoor::serve() {
  impl_->accept<ssl::stream<tcp::socket>>(impl_->tlsAcceptor, true);
  impl_->accept<tcp::socket>(impl_->plainAcceptor, false);
  impl_->io.run();
  ErrorCode ignored;
  impl_->tlsAcceptor.close(ignored);
  impl_->plainAcceptor.close(ignored);
}

void PushDoor::stop() { impl_->io.stop(); }

}  // namespace brindlex::host
