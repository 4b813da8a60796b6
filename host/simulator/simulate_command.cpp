#include "host/simulator/simulate_command.hpp"

#include <CLI/CLI.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "host/simulator/event_hub.hpp"
#include "host/simulator/simulator.hpp"
#include "host/simulator/simulator_server.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/core/date.hpp"
#include "platform/runtime/main_actor.hpp"

namespace brindlex::host {

namespace {

int failed(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  return 1;
}

}  // namespace

CLI::App* addSimulateCommand(CLI::App& app, SimulateRequest& request) {
  CLI::App* command = app.add_subcommand(
      "simulate",
      "Serve a page on 127.0.0.1 that shows the Lock Screen, the Live Activity and the Dynamic Island live, "
      "and runs the control taps through the intents to a stand-in app");
  command->add_option("--port", request.port, "Port to listen on (default: 0, a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  return command;
}

int runSimulate(const SimulateRequest& request) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return failed(measurer.error().message());

  // A page that goes away mid-stream must end its stream, not the process.
  std::signal(SIGPIPE, SIG_IGN);

  platform::MainActor& mainActor = platform::MainActor::shared();
  EventHub hub;
  Simulator::Options options;
  options.clock = [] { return platform::Date::now(); };
  options.measurer = &*measurer;
  options.hub = &hub;
  const std::shared_ptr<Simulator> simulator = Simulator::make(std::move(options));

  SimulatorServer::Options serverOptions;
  serverOptions.port = request.port;
  serverOptions.hub = &hub;
  // The server's threads only hand actions over; the simulator and the command center are
  // the main actor's.
  serverOptions.actions = [&mainActor, weak = std::weak_ptr<Simulator>(simulator)](SimulatorAction action) {
    boost::asio::post(mainActor.executor(), [weak, action = std::move(action)] {
      if (const auto alive = weak.lock()) alive->perform(action);
    });
  };
  auto server = SimulatorServer::bind(std::move(serverOptions));
  if (!server) return failed(server.error());

  std::optional<platform::MainActor::KeepAlive> keepAlive(mainActor.keepAlive());
  boost::asio::signal_set signals(mainActor.executor(), SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code& error, int) {
    if (error) return;
    std::fputs("Brindlex simulator: stopping\n", stdout);
    std::fflush(stdout);
    hub.close();
    (*server)->stop();
    keepAlive.reset();
    mainActor.stop();
  });
  boost::asio::post(mainActor.executor(), [simulator] { simulator->start(); });

  std::atomic<bool> served{true};
  std::atomic<bool> finished{false};
  std::thread serving([&] {
    served = (*server)->serve();
    finished = true;
    // Serving ended without a signal (the listening socket failed): the main loop ends too.
    boost::asio::post(mainActor.executor(), [&] {
      keepAlive.reset();
      mainActor.stop();
    });
  });
  std::printf("Brindlex simulator: %s/\n", (*server)->origin().c_str());
  std::fflush(stdout);

  mainActor.run();
  hub.close();
  // A signal that came before the server was listening found nothing to stop: ask again.
  while (!finished) {
    (*server)->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  serving.join();
  return served ? 0 : failed("the server stopped unexpectedly");
}

}  // namespace brindlex::host
