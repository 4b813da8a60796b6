#include "host/simulator/simulator_server.hpp"

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <deque>
#include <exception>
#include <optional>
#include <utility>

#include "host/simulator/form_fields.hpp"
#include "host/simulator/http/request_parser.hpp"
#include "host/simulator/simulator_page.hpp"

namespace brindlex::host {

namespace {

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

constexpr std::string_view loopback = "127.0.0.1";
constexpr std::string_view formType = "application/x-www-form-urlencoded";
// Streams answer in batches when the hub changes, so that other requests get their turn.
constexpr std::size_t streamsPerTurn = 64;
// A page's EventSource waits this long before it reconnects.
constexpr std::string_view streamRetry = "retry: 1000\n\n";
constexpr std::string_view streamComment = ": still here\n\n";
constexpr std::chrono::milliseconds acceptBackoff{50};
// After a refusal, what the client still sends is read and dropped for a moment (never kept),
// so that closing doesn't reset the connection before the client has read the answer.
constexpr std::size_t lingerBytes = 64 * 1024;
constexpr std::chrono::milliseconds lingerTime{1000};

// The head of an event stream; its body is chunked, one chunk per write.
constexpr std::string_view streamHead =
    "HTTP/1.1 200 OK\r\n"
    "X-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\nCache-Control: no-store\r\n"
    "X-Frame-Options: DENY\r\nCross-Origin-Resource-Policy: same-origin\r\n"
    "Content-Type: text/event-stream\r\nTransfer-Encoding: chunked\r\n\r\n";

// Said to a connection past the cap, without reading anything from it.
const std::string busyReply = serializeReply(
    HttpReply::text(503, "the simulator has too many connections open; try again").with("Retry-After", "1"), false);

bool isParseError(const ErrorCode& error) {
  return error.category() == http::make_error_code(http::error::header_limit).category();
}

std::string hexSize(std::size_t size) {
  char digits[20];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, size, 16);
  (void)error;
  return std::string(digits, end) + "\r\n";
}

// Where a reconnecting page's stream picks up: after the last event it had, if this server
// sent it; from the start otherwise (a page left open across a restart).
std::uint64_t resumeAfter(const HttpRequest& request, std::uint64_t newest) {
  const auto text = request.single("Last-Event-ID");
  if (!text) return 0;
  std::uint64_t after = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), after);
  if (error != std::errc() || end != text->data() + text->size() || after > newest) return 0;
  return after;
}

HttpReply staticReply(std::string_view body, std::string contentType) {
  HttpReply reply;
  reply.contentType = std::move(contentType);
  reply.body.assign(body);
  return reply;
}

class Connection;

}  // namespace

struct SimulatorServer::Impl {
  // First, so that it goes last: the connections its handlers hold close their sockets in it.
  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer acceptPause{io};
  Options options;
  ServerIdentity identity;
  std::vector<HttpRoute> routes;
  std::size_t largestBody = 0;
  int port = 0;
  bool failed = false;

  std::size_t connections = 0;  // other than streams
  // Connections waiting for a request, oldest first; entries that moved on are skipped.
  struct Waiting {
    std::weak_ptr<Connection> connection;
    std::uint64_t wait = 0;
  };
  std::deque<Waiting> waiting;
  std::vector<std::shared_ptr<Connection>> streams;
  std::atomic<bool> wakePending{false};
  bool waking = false;     // a round of waking the streams is under way
  bool wakeAgain = false;  // the hub changed during it
  bool roundDue = false;   // a round waits for its time
  std::chrono::steady_clock::time_point lastRound{};
  net::steady_timer roundTimer{io};
  net::steady_timer sweeper{io};

  ~Impl() {
    if (options.hub != nullptr) options.hub->setListener(nullptr);
  }

  void addRoutes();
  HttpReply action(const HttpRequest& request) const;
  [[nodiscard]] const HttpRoute* find(std::string_view method, std::string_view path) const;
  [[nodiscard]] std::string allowed(std::string_view path) const;
  void accept();
  void refuseAtOnce(tcp::socket socket);
  void noteWaiting(const std::shared_ptr<Connection>& connection, std::uint64_t wait);
  bool evictOldestWaiting();
  void hubChanged();
  void wakeStreams(std::shared_ptr<std::vector<std::shared_ptr<Connection>>> all, std::size_t from);
  void sweepStreams();
  void closeAll();
};

namespace {

// One client connection: requests one after another on it, until it becomes an event stream,
// stays idle too long, or either side closes it. Everything runs on the server's one thread.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(SimulatorServer::Impl& server, tcp::socket socket)
      : server_(server), socket_(std::move(socket)), timer_(server.io), buffer_(bufferLimit(server)) {}

  void start() { readHead(); }

  void close() {
    if (closed_) return;
    closed_ = true;
    ErrorCode ignored;
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    timer_.cancel();
    if (stream_) {
      removeStream();
    } else {
      --server_.connections;
    }
  }

  /// Sends the stream what it hasn't had yet, unless a write is under way (its end catches up).
  /// Most writes go out at once into the socket's buffer, with no handler or timer; only a
  /// page that reads slowly leaves a rest to finish in the background.
  void pump() {
    if (closed_ || writing_ || !stream_) return;
    std::shared_ptr<const HubSnapshot> snapshot = server_.options.hub->snapshot();
    const bool ending = snapshot->closed;
    buffers_.clear();
    buffers_.emplace_back();  // the chunk's size line, once known
    std::size_t payloadSize = 0;
    const auto add = [&](std::string_view text) {
      buffers_.emplace_back(text.data(), text.size());
      payloadSize += text.size();
    };
    if (!started_) add(streamRetry);
    std::uint64_t last = after_;
    if (!ending && fresh_) {
      // A page that joins anew: the current picture and a short recent history, not all that is kept.
      std::size_t others = 0;
      for (const HubSnapshot::Sent& sent : snapshot->events) others += sent.latestOnly ? 0 : 1;
      std::size_t skip = others > freshStreamHistory ? others - freshStreamHistory : 0;
      for (const HubSnapshot::Sent& sent : snapshot->events) {
        if (!sent.latestOnly && skip > 0) {
          --skip;
          continue;
        }
        add(*sent.wire);
        last = sent.sequence;
      }
      last = std::max(last, snapshot->newest);
    } else if (!ending) {
      const auto first =
          std::upper_bound(snapshot->events.begin(), snapshot->events.end(), after_,
                           [](std::uint64_t after, const HubSnapshot::Sent& sent) { return after < sent.sequence; });
      for (auto it = first; it != snapshot->events.end(); ++it) {
        add(*it->wire);
        last = it->sequence;
      }
    }
    if (keepAliveDue_) {
      keepAliveDue_ = false;
      if (payloadSize == 0) add(streamComment);
    }
    if (payloadSize == 0 && !ending) return;
    head_.clear();
    if (!started_) head_.assign(streamHead);
    started_ = true;
    if (payloadSize > 0) head_ += hexSize(payloadSize);
    buffers_.front() = net::buffer(head_);
    static constexpr std::string_view chunkEnd = "\r\n";
    static constexpr std::string_view lastChunk = "\r\n0\r\n\r\n";
    static constexpr std::string_view onlyLastChunk = "0\r\n\r\n";
    if (ending) {
      buffers_.emplace_back(payloadSize > 0 ? net::buffer(lastChunk) : net::buffer(onlyLastChunk));
    } else {
      buffers_.emplace_back(net::buffer(chunkEnd));
    }
    lastSent_ = std::chrono::steady_clock::now();
    const std::size_t total = net::buffer_size(buffers_);
    ErrorCode error;
    const std::size_t written = socket_.write_some(buffers_, error);
    if (error && error != net::error::would_block && error != net::error::try_again) return close();
    fresh_ = false;
    if (written == total) {
      if (ending) return finish();
      after_ = last;
      return;
    }
    // The rest goes out as the page reads, from the same shared bytes; a page that stops
    // reading is closed by the sweep after the write timeout.
    std::size_t skip = written;
    auto unsent = buffers_.begin();
    while (skip >= unsent->size()) {
      skip -= unsent->size();
      ++unsent;
    }
    *unsent += skip;
    buffers_.erase(buffers_.begin(), unsent);
    writing_ = true;
    writeStarted_ = lastSent_;
    sending_ = std::move(snapshot);
    net::async_write(socket_, buffers_,
                     [self = shared_from_this(), last, ending](const ErrorCode& failed, std::size_t) {
                       self->writing_ = false;
                       self->sending_.reset();
                       if (failed) return self->close();
                       if (ending) return self->finish();
                       self->after_ = last;
                       self->pump();
                     });
  }

  /// Run now and then over every stream: ends one whose write has stalled past the timeout,
  /// and has one that sent nothing for a while send a comment, so a page gone away shows.
  void sweep(std::chrono::steady_clock::time_point now) {
    if (closed_ || !stream_) return;
    if (writing_) {
      if (now - writeStarted_ >= server_.options.writeTimeout) close();
      return;
    }
    if (now - lastSent_ >= server_.options.streamKeepAlive) {
      keepAliveDue_ = true;
      pump();
    }
  }

  std::size_t streamIndex = 0;

  /// Closes the connection if it still waits for the request it waited for as `wait`.
  bool evictIfWaiting(std::uint64_t wait) {
    if (closed_ || !waitingForHead_ || wait != waitNumber_) return false;
    close();
    return true;
  }

  [[nodiscard]] bool stillWaiting(std::uint64_t wait) const noexcept {
    return !closed_ && waitingForHead_ && wait == waitNumber_;
  }

 private:
  static std::size_t bufferLimit(const SimulatorServer::Impl& server) {
    return server.options.limits.headerBytes + 4096;
  }

  // One timer per connection, for whatever it waits on now; a later arm replaces an earlier one.
  void arm(std::chrono::milliseconds after) {
    const std::uint64_t generation = ++generation_;
    timer_.expires_after(after);
    timer_.async_wait([self = shared_from_this(), generation](const ErrorCode& error) {
      if (error || generation != self->generation_ || self->closed_) return;
      self->close();
    });
  }

  void readHead() {
    waitingForHead_ = true;
    server_.noteWaiting(shared_from_this(), ++waitNumber_);
    parser_.emplace(server_.options.limits, server_.largestBody);
    arm(server_.options.limits.requestTimeout);
    http::async_read_header(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](const ErrorCode& error, std::size_t) { self->headRead(error); });
  }

  void headRead(const ErrorCode& error) {
    waitingForHead_ = false;
    if (closed_) return;
    if (error) return failedRead(error);
    const HttpRequest& request = parser_->request();
    if (auto refusal = checkRequestPeer(request.values("Host"), request.values("Origin"), server_.identity.authority)) {
      return refuse(*refusal);
    }
    if (request.method == "GET" && request.path() == "/events") return startStream(request);
    const HttpRoute* route = server_.find(request.method, request.path());
    if (route == nullptr) {
      const std::string allow = server_.allowed(request.path());
      if (allow.empty()) return refuse({404, "not found"});
      return answer(HttpReply::text(405, "this address takes " + allow).with("Allow", allow), false);
    }
    if (auto refusal = checkRouteGuard(request, route->guard, server_.identity)) return refuse(*refusal);
    // Before the body: a request the route refuses by its head alone sends nothing more.
    if (route->checkHead) {
      if (auto refusal = route->checkHead(request)) return answer(*refusal, false);
    }
    if (route->contentType) {
      if (auto refusal = checkContentType(request, *route->contentType)) return refuse(*refusal);
    }
    if (auto refusal = parser_->limitBody(route->bodyLimit.value_or(server_.options.limits.bodyBytes))) {
      return refuse(*refusal);
    }
    route_ = route;
    if (parser_->is_done()) return bodyRead({});
    const auto expect = request.single("Expect");
    if (expect && equalsIgnoringCase(*expect, "100-continue")) {
      static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
      net::async_write(socket_, net::buffer(goOn),
                       [self = shared_from_this()](const ErrorCode& writeError, std::size_t) {
                         if (writeError) return self->close();
                         self->readBody();
                       });
      return;
    }
    readBody();
  }

  // Reads the body as the parser takes it, so that a chunked body whose framing can never end
  // (a line ending in a bare line feed) is refused at once instead of waiting for the deadline.
  void readBody() {
    for (;;) {
      if (parser_->is_done()) return bodyRead({});
      if (buffer_.size() == 0) break;
      ErrorCode error;
      const std::size_t used = parser_->put(buffer_.data(), error);
      buffer_.consume(used);
      if (error == http::error::need_more) break;
      if (error) return failedRead(error);
      if (used == 0) break;
    }
    if (parser_->chunked() && holdsBareLineFeed()) {
      return refuse({400, "the request's chunked body has a line that ends in a bare line feed"});
    }
    const std::size_t room = buffer_.max_size() - buffer_.size();
    if (room == 0) return failedRead(http::error::buffer_overflow);
    socket_.async_read_some(buffer_.prepare(std::min<std::size_t>(room, 16 * 1024)),
                            [self = shared_from_this()](const ErrorCode& error, std::size_t size) {
                              if (self->closed_) return;
                              // A client that hung up mid-body gets no answer.
                              if (error) return self->close();
                              self->buffer_.commit(size);
                              self->readBody();
                            });
  }

  // Whether the bytes the parser has not taken hold a line feed without its carriage return:
  // the parser takes whole lines, so such a line of the framing never ends.
  [[nodiscard]] bool holdsBareLineFeed() const {
    const auto unread = buffer_.data();
    const std::string_view bytes(static_cast<const char*>(unread.data()), unread.size());
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
      if (at == 0 || bytes[at - 1] != '\r') return true;
    }
    return false;
  }

  void bodyRead(const ErrorCode& error) {
    if (closed_) return;
    if (error) return failedRead(error);
    const bool keepAlive = parser_->keep_alive();
    const HttpRequest request = std::move(*parser_).take();
    parser_.reset();
    HttpReply reply;
    try {
      reply = route_->handle(request);
    } catch (const std::exception&) {
      reply = HttpReply::text(500, "the simulator failed to answer this request");
    }
    answer(reply, keepAlive);
  }

  void failedRead(const ErrorCode& error) {
    // A body read along with the head may pass the largest limit before its route is known:
    // the refusal names the route's own limit.
    if (error == http::error::body_limit && parser_->is_header_done()) {
      const HttpRequest& request = parser_->request();
      const HttpRoute* route = server_.find(request.method, request.path());
      const std::size_t limit =
          route != nullptr ? route->bodyLimit.value_or(server_.options.limits.bodyBytes) : server_.largestBody;
      parser_->setBodyLimit(limit);
    }
    // A client that hung up or went quiet gets no answer; a malformed request does.
    if (isParseError(error) && error != http::error::end_of_stream && error != http::error::partial_message) {
      const auto unread = buffer_.data();
      return refuse(
          parser_->refusalFor(error, std::string_view(static_cast<const char*>(unread.data()), unread.size())));
    }
    close();
  }

  void refuse(const RequestRefusal& refusal) {
    HttpReply reply = HttpReply::text(refusal.status, refusal.message);
    if (refusal.status == 401) reply = std::move(reply).with("WWW-Authenticate", "Bearer");
    // The rest of the request is never read, so the connection can't carry another.
    answer(reply, false);
  }

  void answer(const HttpReply& reply, bool keepAlive) {
    outgoing_ = serializeReply(reply, keepAlive);
    arm(server_.options.writeTimeout);
    net::async_write(socket_, net::buffer(outgoing_),
                     [self = shared_from_this(), keepAlive](const ErrorCode& error, std::size_t) {
                       self->outgoing_ = std::string();
                       if (error || !keepAlive) return self->finish();
                       self->readHead();
                     });
  }

  // Ends the sending side first, then drops what the client still sends until it closes too
  // (or for a moment), so that it reads the whole answer.
  void finish() {
    ErrorCode ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    parser_.reset();
    buffer_ = boost::beast::flat_buffer();
    arm(lingerTime);
    linger(0);
  }

  void linger(std::size_t dropped) {
    if (closed_) return;
    if (dropped >= lingerBytes) return close();
    socket_.async_read_some(net::buffer(drop_),
                            [self = shared_from_this(), dropped](const ErrorCode& error, std::size_t size) {
                              if (error) return self->close();
                              self->linger(dropped + size);
                            });
  }

  void startStream(const HttpRequest& request) {
    if (server_.streams.size() >= server_.options.maxStreams) {
      return answer(
          HttpReply::text(503, "the simulator has too many event streams open; try again").with("Retry-After", "5"),
          false);
    }
    after_ = resumeAfter(request, server_.options.hub->newestSequence());
    fresh_ = after_ == 0;
    // A stream needs no parser or read buffer any more: it holds only what it sends.
    parser_.reset();
    buffer_ = boost::beast::flat_buffer();
    --server_.connections;
    stream_ = true;
    streamIndex = server_.streams.size();
    server_.streams.push_back(shared_from_this());
    // A stream's deadlines are the server's sweep; its own timer rests.
    ++generation_;
    timer_.cancel();
    ErrorCode ignored;
    socket_.non_blocking(true, ignored);
    // The page sends nothing more: anything arriving, or the end, means it is gone.
    socket_.async_read_some(net::buffer(watch_),
                            [self = shared_from_this()](const ErrorCode&, std::size_t) { self->close(); });
    pump();
  }

  void removeStream() {
    auto& streams = server_.streams;
    if (streamIndex >= streams.size() || streams[streamIndex].get() != this) return;
    if (streamIndex + 1 != streams.size()) {
      streams[streamIndex] = std::move(streams.back());
      streams[streamIndex]->streamIndex = streamIndex;
    }
    streams.pop_back();
  }

  SimulatorServer::Impl& server_;
  tcp::socket socket_;
  net::steady_timer timer_;
  std::uint64_t generation_ = 0;
  boost::beast::flat_buffer buffer_;
  std::optional<RequestParser> parser_;
  const HttpRoute* route_ = nullptr;
  std::string outgoing_;
  bool closed_ = false;

  bool waitingForHead_ = false;
  std::uint64_t waitNumber_ = 0;
  bool stream_ = false;
  bool started_ = false;
  bool writing_ = false;
  bool keepAliveDue_ = false;
  // Joined anew (no Last-Event-ID of this server's): its first write is the short start.
  bool fresh_ = false;
  std::uint64_t after_ = 0;
  std::string head_;
  std::vector<net::const_buffer> buffers_;
  std::shared_ptr<const HubSnapshot> sending_;  // the bytes of a write under way
  std::chrono::steady_clock::time_point lastSent_;
  std::chrono::steady_clock::time_point writeStarted_;
  char watch_[1] = {};
  std::array<char, 512> drop_{};
};

}  // namespace

void SimulatorServer::Impl::addRoutes() {
  HttpRoute page{"GET", "/", RouteGuard::reader, std::nullopt, std::nullopt, {}, {}, false};
  page.handle = [html = simulatorPageHtml(SimulatorSettings{}, options.choices),
                 policy = simulatorContentSecurityPolicy()](const HttpRequest&) {
    return staticReply(html, "text/html; charset=utf-8").with("Content-Security-Policy", policy);
  };
  HttpRoute script{"GET",
                   "/app.js",
                   RouteGuard::reader,
                   std::nullopt,
                   std::nullopt,
                   [](const HttpRequest&) { return staticReply(simulatorScript(), "text/javascript; charset=utf-8"); },
                   {},
                   false};
  HttpRoute sheet{"GET",
                  "/app.css",
                  RouteGuard::reader,
                  std::nullopt,
                  std::nullopt,
                  [](const HttpRequest&) { return staticReply(simulatorStyleSheet(), "text/css; charset=utf-8"); },
                  {},
                  false};
  HttpRoute actions{"POST",
                    "/action",
                    RouteGuard::pageOrToken,
                    std::string(formType),
                    options.limits.bodyBytes,
                    [this](const HttpRequest& request) { return action(request); },
                    {},
                    false};
  std::vector<HttpRoute> all{std::move(page), std::move(script), std::move(sheet), std::move(actions)};
  for (HttpRoute& route : options.routes) all.push_back(std::move(route));
  options.routes.clear();
  routes = std::move(all);
  largestBody = options.limits.bodyBytes;
  for (const HttpRoute& route : routes) largestBody = std::max(largestBody, route.bodyLimit.value_or(0));
}

HttpReply SimulatorServer::Impl::action(const HttpRequest& request) const {
  // The fields come from the body only; a query string would be a second, unchecked source.
  if (request.target != "/action") return HttpReply::text(400, "an action takes no query string");
  auto fields = parseFormBody(request.body);
  if (!fields) return HttpReply::text(400, fields.error().describe());
  auto parsed = parseSimulatorAction(*fields, options.choices);
  if (!parsed) return HttpReply::text(400, parsed.error().describe());
  if (!options.actions || options.actions(std::move(*parsed)) == ActionQueue::Admission::full) {
    return HttpReply::text(503, "the simulator is busy with earlier actions; try again").with("Retry-After", "1");
  }
  return HttpReply::text(202, "accepted");
}

namespace {

bool covers(const HttpRoute& route, std::string_view path) {
  if (route.path == path) return true;
  return route.coversBelow && path.size() > route.path.size() && path.starts_with(route.path) &&
         path[route.path.size()] == '/';
}

}  // namespace

const HttpRoute* SimulatorServer::Impl::find(std::string_view method, std::string_view path) const {
  const HttpRoute* anyMethod = nullptr;
  for (const HttpRoute& route : routes) {
    if (route.method == method && route.path == path) return &route;
    if (route.method == "*" && covers(route, path) && anyMethod == nullptr) anyMethod = &route;
  }
  return anyMethod;
}

std::string SimulatorServer::Impl::allowed(std::string_view path) const {
  std::string allow;
  for (const HttpRoute& route : routes) {
    if (route.path != path) continue;
    if (!allow.empty()) allow += ", ";
    allow += route.method;
  }
  return allow;
}

void SimulatorServer::Impl::accept() {
  acceptor.async_accept([this](const ErrorCode& error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !acceptor.is_open()) return;
    if (error) {
      // Out of descriptors or memory: pause instead of spinning, and keep serving those open.
      if (error == net::error::no_descriptors || error == net::error::no_buffer_space ||
          error == net::error::no_memory || error == boost::system::errc::too_many_files_open_in_system ||
          error == net::error::connection_aborted) {
        acceptPause.expires_after(acceptBackoff);
        acceptPause.async_wait([this](const ErrorCode& waited) {
          if (!waited) accept();
        });
        return;
      }
      failed = true;
      io.stop();
      return;
    }
    ErrorCode ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // At the cap, the connection that has waited longest for a request makes room: idle
    // sockets can't keep the page out. Only when every one is busy is the newcomer refused.
    if (connections >= options.maxConnections && !evictOldestWaiting()) {
      refuseAtOnce(std::move(socket));
    } else {
      ++connections;
      std::make_shared<Connection>(*this, std::move(socket))->start();
    }
    accept();
  });
}

void SimulatorServer::Impl::noteWaiting(const std::shared_ptr<Connection>& connection, std::uint64_t wait) {
  waiting.push_back(Waiting{connection, wait});
  // Keep-alive connections wait again after each answer: drop the entries they left behind.
  if (waiting.size() > 2 * connections + 64) {
    std::erase_if(waiting, [](const Waiting& entry) {
      const auto alive = entry.connection.lock();
      return !alive || !alive->stillWaiting(entry.wait);
    });
  }
}

bool SimulatorServer::Impl::evictOldestWaiting() {
  while (!waiting.empty()) {
    const Waiting oldest = std::move(waiting.front());
    waiting.pop_front();
    if (const auto alive = oldest.connection.lock(); alive && alive->evictIfWaiting(oldest.wait)) return true;
  }
  return false;
}

void SimulatorServer::Impl::refuseAtOnce(tcp::socket socket) {
  auto held = std::make_shared<tcp::socket>(std::move(socket));
  net::async_write(*held, net::buffer(busyReply), [held](const ErrorCode&, std::size_t) {
    ErrorCode ignored;
    held->shutdown(tcp::socket::shutdown_send, ignored);
    held->close(ignored);
  });
}

void SimulatorServer::Impl::hubChanged() {
  wakePending = false;
  // One round at a time: a change during a round gets a round of its own after it.
  if (waking || roundDue) {
    wakeAgain = !roundDue;
    return;
  }
  // Rounds at most this often: a burst of changes reaches each stream once, coalesced (a
  // stream behind skips to the newest frame), however fast they come.
  const auto now = std::chrono::steady_clock::now();
  if (now - lastRound < options.streamInterval) {
    roundDue = true;
    roundTimer.expires_at(lastRound + options.streamInterval);
    roundTimer.async_wait([this](const ErrorCode& error) {
      roundDue = false;
      if (!error) hubChanged();
    });
    return;
  }
  lastRound = now;
  waking = true;
  wakeStreams(std::make_shared<std::vector<std::shared_ptr<Connection>>>(streams), 0);
}

void SimulatorServer::Impl::wakeStreams(std::shared_ptr<std::vector<std::shared_ptr<Connection>>> all,
                                        std::size_t from) {
  const std::size_t to = std::min(all->size(), from + streamsPerTurn);
  for (std::size_t i = from; i < to; ++i) (*all)[i]->pump();
  if (to < all->size()) {
    net::post(io, [this, all = std::move(all), to]() mutable { wakeStreams(std::move(all), to); });
    return;
  }
  waking = false;
  if (std::exchange(wakeAgain, false)) hubChanged();
}

void SimulatorServer::Impl::sweepStreams() {
  const auto every = std::min({std::chrono::milliseconds(1000), options.streamKeepAlive / 2, options.writeTimeout / 2});
  sweeper.expires_after(std::max(every, std::chrono::milliseconds(1)));
  sweeper.async_wait([this](const ErrorCode& error) {
    if (error) return;
    const auto now = std::chrono::steady_clock::now();
    // From the end: a stream that closes takes the last one's place, which was swept already.
    for (std::size_t i = streams.size(); i-- > 0;) {
      if (i < streams.size()) streams[i]->sweep(now);
    }
    sweepStreams();
  });
}

void SimulatorServer::Impl::closeAll() {
  ErrorCode ignored;
  acceptor.close(ignored);
  acceptPause.cancel();
  sweeper.cancel();
  roundTimer.cancel();
  const auto open = streams;
  for (const auto& stream : open) stream->close();
}

std::expected<std::unique_ptr<SimulatorServer>, std::string> SimulatorServer::bind(Options options) {
  if (options.port < 0 || options.port > 65535) return std::unexpected("the port must be from 0 to 65535");
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  ErrorCode error;
  const tcp::endpoint endpoint(net::ip::make_address_v4(std::string(loopback)),
                               static_cast<unsigned short>(impl->options.port));
  impl->acceptor.open(endpoint.protocol(), error);
  // Quick rebinding after a restart only; never a shared port (SO_REUSEPORT), which another
  // process could bind too and take some of the page's requests.
  if (!error) impl->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) impl->acceptor.bind(endpoint, error);
  if (!error) impl->acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error) {
    if (impl->options.port == 0) return std::unexpected("cannot listen on 127.0.0.1: " + error.message());
    return std::unexpected("cannot listen on 127.0.0.1:" + std::to_string(impl->options.port) + " (is it in use?)");
  }
  impl->port = impl->acceptor.local_endpoint().port();
  impl->identity.authority = std::string(loopback) + ":" + std::to_string(impl->port);
  impl->identity.token = impl->options.token;
  impl->addRoutes();
  Impl* raw = impl.get();
  if (impl->options.hub != nullptr) {
    impl->options.hub->setListener([raw] {
      if (!raw->wakePending.exchange(true)) net::post(raw->io, [raw] { raw->hubChanged(); });
    });
  }
  return std::unique_ptr<SimulatorServer>(new SimulatorServer(std::move(impl)));
}

SimulatorServer::SimulatorServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SimulatorServer::~SimulatorServer() {
  stop();
  if (impl_->options.hub != nullptr) impl_->options.hub->setListener(nullptr);
}

int SimulatorServer::port() const noexcept { return impl_->port; }

std::string SimulatorServer::origin() const { return "http://" + impl_->identity.authority; }

bool SimulatorServer::serve() {
  impl_->accept();
  impl_->sweepStreams();
  impl_->io.run();
  impl_->closeAll();
  return !impl_->failed;
}

void SimulatorServer::stop() { impl_->io.stop(); }

}  // namespace brindlex::host
