#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "host/simulator/event_hub.hpp"
#include "host/simulator/simulator_action.hpp"

namespace brindlex::host {

/// The simulator's HTTP server, on 127.0.0.1 only. It serves the page, its script and style
/// sheet, the event stream (GET /events) and the actions (POST /action). It never touches the
/// simulator: an action that reads well goes to `Options::actions`, which hands it to the
/// main actor, and everything the page shows comes from the event hub.
///
/// Every request must name this server exactly in its Host header and, when it has an Origin,
/// come from the server's own origin; anything else is refused with 403 before routing.
class SimulatorServer {
 public:
  struct Options {
    /// 0 picks a free port.
    int port = 0;
    /// Must outlive the server.
    EventHub* hub = nullptr;
    /// Called on a server thread with each accepted action; it must hand the action on and return.
    std::function<void(SimulatorAction)> actions;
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
  /// Makes `serve` return. Any thread; close the hub first, so open event streams end too.
  void stop();

 private:
  struct Impl;
  explicit SimulatorServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace brindlex::host
