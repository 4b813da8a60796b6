#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/simulator/action_queue.hpp"
#include "host/simulator/event_hub.hpp"
#include "host/simulator/http/http_limits.hpp"
#include "host/simulator/http_route.hpp"
#include "host/simulator/simulator_action.hpp"

namespace brindlex::host {

/// The simulator's HTTP server, on 127.0.0.1 only. It serves the page, its script and style
/// sheet, the event stream (GET /events), the actions (POST /action) and any further routes it
/// is given. It never touches the simulator: an action that reads well goes to
/// `Options::actions`, which hands it to the main actor, and everything the page shows comes
/// from the event hub.
///
/// One thread serves every connection, each waiting on its socket without holding a thread,
/// so open event streams and idle sockets cost memory only (a few KB each), up to the caps.
/// Every request is bounded before it is buffered (`HttpLimits`), must name this server
/// exactly in its Host header and, when it has an Origin, come from the server's own origin;
/// a state change must prove it comes from the page or carry the token (`RouteGuard`).
class SimulatorServer {
 public:
  struct Options {
    /// 0 picks a free port.
    int port = 0;
    /// Must outlive the server.
    EventHub* hub = nullptr;
    /// Called on the server's thread with each accepted action; it must hand the action on
    /// and return at once, saying whether it was taken (full: 503 with Retry-After).
    std::function<ActionQueue::Admission(SimulatorAction)> actions;
    /// The widget families and intents the page may pick, from the hosted extension.
    SimulatorChoices choices;
    /// The bearer token tools outside the browser authenticate with; empty: none is accepted.
    std::string token;
    /// Served besides the page's own routes.
    std::vector<HttpRoute> routes;
    HttpLimits limits{};
    /// Event streams open at once; past it a new one gets 503 with Retry-After.
    std::size_t maxStreams = 12'000;
    /// Other connections open at once (requests, idle keep-alive sockets); past it a new
    /// connection gets 503 and is closed.
    std::size_t maxConnections = 2'000;
    /// A stream with nothing to send sends a comment this often, so a page that went away is noticed.
    std::chrono::milliseconds streamKeepAlive{15'000};
    /// The streams are told of the hub's changes at most this often, each once per round.
    std::chrono::milliseconds streamInterval{100};
    /// A write that makes no progress for this long ends its connection (a reader that stopped).
    std::chrono::milliseconds writeTimeout{30'000};
  };

  /// Binds 127.0.0.1 at the port; the error says why it couldn't.
  [[nodiscard]] static std::expected<std::unique_ptr<SimulatorServer>, std::string> bind(Options options);

  ~SimulatorServer();
  SimulatorServer(const SimulatorServer&) = delete;
  SimulatorServer& operator=(const SimulatorServer&) = delete;

  [[nodiscard]] int port() const noexcept;
  /// "http://127.0.0.1:<port>".
  [[nodiscard]] std::string origin() const;

  /// Serves requests on the calling thread until `stop`; false if serving failed.
  bool serve();
  /// Makes `serve` return, closing every connection. Any thread, before or during `serve`.
  void stop();

  /// The server's state, opaque here; named in public only so that its source's parts can reach it.
  struct Impl;

 private:
  explicit SimulatorServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace brindlex::host
