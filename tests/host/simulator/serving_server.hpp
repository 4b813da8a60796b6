#pragma once

#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "host/simulator/simulator_server.hpp"

namespace brindlex::host::testing {

/// A simulator server on a free port, serving on its own thread until this goes.
class ServingServer {
 public:
  /// Binds and starts serving; `error()` says why it couldn't.
  explicit ServingServer(SimulatorServer::Options options) {
    auto bound = SimulatorServer::bind(std::move(options));
    if (!bound) {
      error_ = std::move(bound.error());
      return;
    }
    server_ = std::move(*bound);
    serving_ = std::thread([server = server_.get()] { server->serve(); });
  }
  ~ServingServer() {
    if (server_) server_->stop();
    if (serving_.joinable()) serving_.join();
  }
  ServingServer(const ServingServer&) = delete;
  ServingServer& operator=(const ServingServer&) = delete;

  [[nodiscard]] explicit operator bool() const noexcept { return server_ != nullptr; }
  [[nodiscard]] const std::string& error() const noexcept { return error_; }
  [[nodiscard]] SimulatorServer* get() const noexcept { return server_.get(); }

 private:
  std::unique_ptr<SimulatorServer> server_;
  std::thread serving_;
  std::string error_;
};

}  // namespace brindlex::host::testing
