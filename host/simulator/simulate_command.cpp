/*
 * Declares the simulate command's options and runs the simulator they describe. The run builds the
 * shared ledger, the simulator, the action queue and the push service, binds the web server and
 * the push door, then gives the calling thread to the main actor while two more threads serve.
 * Page actions reach the main actor through the queue; pushes change the ledger directly and then
 * wake the main actor to show it. A signal or the end of web serving stops the main actor, after
 * which both servers are stopped and their threads joined.
 */
#include "host/simulator/simulate_command.hpp"

#include <CLI/CLI.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "host/error/host_error.hpp"
#include "host/push/push_request.hpp"
#include "host/push_door/push_door.hpp"
#include "host/simulator/access_token.hpp"
#include "host/simulator/action_queue.hpp"
#include "host/simulator/event_hub.hpp"
#include "host/simulator/open_file_limit.hpp"
#include "host/simulator/push_door_handler.hpp"
#include "host/simulator/push_ledger.hpp"
#include "host/simulator/push_route.hpp"
#include "host/simulator/push_tokens_route.hpp"
#include "host/simulator/simulator.hpp"
#include "host/simulator/simulator_server.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/core/date.hpp"
#include "platform/runtime/main_actor.hpp"

namespace brindlex::host {

namespace {

// The simulator can't start or go on: nothing the person typed is at fault.
int failed(std::string message) {
  const HostError error = HostError::data("", std::move(message));
  std::fprintf(stderr, "%s\n", errorLines(error).c_str());
  return error.exitCode();
}

}  // namespace

// The options are bound to the fields of `request` by reference and filled when `app` parses,
// after this returns, so `request` must outlive the parsing. An option left out keeps its field's
// default.
CLI::App* addSimulateCommand(CLI::App& app, SimulateRequest& request) {
  CLI::App* command = app.add_subcommand(
      "simulate",
      "Serve a page on 127.0.0.1 that shows the Lock Screen, the Live Activity and the Dynamic Island live, "
      "and runs the control taps through the intents to a stand-in app");
  // The range is checked while parsing: 65536 is an error before runSimulate is called, while 0
  // goes through.
  command->add_option("--port", request.port, "Port to listen on (default: 0, a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  command->add_option("--push-port", request.pushPort, "The push door's port, HTTP/2 over TLS (default: 0, a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  command
      ->add_option("--push-plain-port", request.pushPlainPort,
                   "The push door's port without TLS, for curl --http2-prior-knowledge (default: 0, a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  // The parser doesn't enforce which of these options belong together; they go as given to
  // preparePushCredentials.
  PushCredentialOptions& credentials = request.credentials;
  command
      ->add_option("--push-key", credentials.keyFile,
                   "The team's provider token key, a .p8 file (default: a new key pair, its .p8 written)")
      ->type_name("FILE.p8");
  command->add_option("--key-id", credentials.keyId, "The key's id, 10 characters (with --push-key)")->type_name("ID");
  command->add_option("--team-id", credentials.teamId, "The team's id, 10 characters (with --push-key)")
      ->type_name("ID");
  command
      ->add_option("--tls-cert", credentials.certificateFile,
                   "The push door's certificate chain, PEM (default: a local authority made at start)")
      ->type_name("FILE");
  command->add_option("--tls-key", credentials.certificateKeyFile, "The key of --tls-cert, PEM")->type_name("FILE");
  command
      ->add_option("--push-dir", credentials.directory,
                   "Where the made .p8 and ca.pem go (default: a new private folder under $TMPDIR or /tmp)")
      ->type_name("DIR");
  return command;
}

// The callbacks and both threads refer to locals of this function, so these must stay alive until
// the threads are joined. Each early return comes before the first thread starts and has nothing
// to join.
int runSimulate(const HostedExtension& extension, const StandInAppPort& app, const SimulateRequest& request) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return failed(measurer.error().message());
  auto token = makeAccessToken();
  if (!token) return failed(token.error());

  // A page that goes away mid-stream must end its stream, not the process.
  std::signal(SIGPIPE, SIG_IGN);

  // Every open page's stream is a descriptor: take all the system allows, and cap the
  // connections to fit what it does.
  SimulatorServer::Options serverOptions;
  // The limit is raised first because the budget is worked out from the soft limit that results.
  const OpenFileLimit files = raiseOpenFileLimit();
  const ConnectionBudget budget = connectionBudget(files.soft, serverOptions.maxStreams, serverOptions.maxConnections);
  serverOptions.maxStreams = budget.streams;
  serverOptions.maxConnections = budget.connections;
  if (budget.reduced) {
    std::fprintf(stderr,
                 "warning: the open-file limit is %llu (hard limit %llu): the simulator takes at most %zu event "
                 "streams and %zu other connections, and refuses more with 503\n",
                 static_cast<unsigned long long>(files.soft), static_cast<unsigned long long>(files.hard),
                 budget.streams, budget.connections);
  }

  platform::MainActor& mainActor = platform::MainActor::shared();
  // The simulator and the server hold its address, so it is declared before both and destroyed
  // after them.
  EventHub hub;
  // The phone's Live Activity: the simulator and the push endpoint both change it.
  const auto ledger = std::make_shared<ActivityLedger>(extension, [] { return platform::Date::now(); });
  Simulator::Options options;
  options.clock = [] { return platform::Date::now(); };
  // Given a ledger, the simulator uses it instead of making its own, so that page actions and
  // pushes change the same record.
  options.ledger = ledger;
  options.extension = &extension;
  options.app = app;
  options.measurer = &*measurer;
  options.hub = &hub;
  const std::shared_ptr<Simulator> simulator = Simulator::make(std::move(options));

  // The server's thread only queues actions; the main actor does them one at a time, letting
  // other work in between, so a flood waits in the bounded queue instead of anywhere else.
  ActionQueue queue;
  // Each run performs one action and posts itself again; an empty queue ends the chain until a
  // push asks for a wake-up. It refers to itself by reference, so the variable must outlive the
  // posted copies that run. The weak pointer means a queued action doesn't keep the simulator
  // alive.
  std::function<void()> drain = [&queue, &mainActor, &drain, weak = std::weak_ptr<Simulator>(simulator)] {
    auto action = queue.pop();
    if (!action) return;
    if (const auto alive = weak.lock()) alive->perform(*action);
    boost::asio::post(mainActor.executor(), drain);
  };
  serverOptions.port = request.port;
  serverOptions.hub = &hub;
  serverOptions.token = *token;
  serverOptions.choices = SimulatorChoices::of(extension);
  // A push is applied on the server's thread, which answers at once; the main actor then shows it.
  auto service = std::make_shared<PushService>();
  service->ledger = ledger;
  service->topic = liveActivityTopic(extension.appBundleIdentifier());
  service->simulatorToken = *token;
  // showLedgerSoon asserts that it is on the main actor, so the call is posted there rather than
  // made on the thread that took the push.
  service->wake = [&mainActor, weak = std::weak_ptr(simulator)] {
    boost::asio::post(mainActor.executor(), [weak] {
      if (const auto alive = weak.lock()) alive->showLedgerSoon();
    });
  };
  // Credentials are prepared before any port is bound, so a bad key file ends the command without
  // opening one.
  auto credentials = preparePushCredentials(request.credentials);
  if (!credentials) return failed(credentials.error());
  service->keys = credentials->keys;
  serverOptions.routes = pushRoutes(service);
  serverOptions.routes.push_back(pushTokensRoute(ledger));
  // This runs on the server's thread and touches only the queue. A drain is posted only when the
  // queue asks for it, as a chain already going picks up later actions itself.
  serverOptions.actions = [&queue, &mainActor, &drain](SimulatorAction action) {
    const ActionQueue::Pushed pushed = queue.push(std::move(action));
    if (pushed.wake) boost::asio::post(mainActor.executor(), drain);
    return pushed.admission;
  };
  // Binding is separate from serving, so a port that can't be had is reported before any thread
  // runs.
  auto server = SimulatorServer::bind(std::move(serverOptions));
  if (!server) return failed(server.error());
  PushDoor::Options doorOptions;
  doorOptions.tlsPort = request.pushPort;
  doorOptions.plainPort = request.pushPlainPort;
  doorOptions.certificates = credentials->certificates;
  // Each connection gets its own handler, but they share one service with the web server's push
  // route, and so the same ledger and keys.
  doorOptions.handlerForConnection = [service = std::shared_ptr<const PushService>(service)] {
    return pushDoorHandler(service);
  };
  auto door = PushDoor::bind(std::move(doorOptions));
  if (!door) return failed(door.error());

  // Held in an optional so that the stopping handlers can release it before the scope ends.
  std::optional<platform::MainActor::KeepAlive> keepAlive(mainActor.keepAlive());
  // The wait is bound to the main actor's executor, so its handler runs as ordinary code there,
  // not inside a signal handler, and may print and take locks.
  boost::asio::signal_set signals(mainActor.executor(), SIGINT, SIGTERM);
  signals.async_wait([&](const boost::system::error_code& error, int) {
    // An error means the wait was cancelled, not that a signal came.
    if (error) return;
    std::fputs("Brindlex simulator: stopping\n", stdout);
    std::fflush(stdout);
    hub.close();
    (*server)->stop();
    (*door)->stop();
    keepAlive.reset();
    mainActor.stop();
  });
  // Posted rather than called, because start must run on the main actor, which isn't running yet.
  // It is queued before the serving threads begin, ahead of the actions they bring.
  boost::asio::post(mainActor.executor(), [simulator] { simulator->start(); });

  bool served = true;
  std::thread serving([&] {
    // The main thread reads `served` only after joining this thread, so the plain bool needs no
    // lock.
    served = (*server)->serve();
    // Serving ended without a signal (the listening socket failed): the main loop ends too.
    boost::asio::post(mainActor.executor(), [&] {
      keepAlive.reset();
      mainActor.stop();
    });
  });
  std::thread doorServing([&] { (*door)->serve(); });
  // The addresses come from the bound servers, not from `request`, where port 0 names no real
  // port.
  std::printf("Brindlex simulator: %s/\n", (*server)->origin().c_str());
  // Only the person who started the simulator sees this; tools send it as a bearer token.
  std::printf("Brindlex simulator token: %s\n", token->c_str());
  std::printf("Brindlex simulator push endpoint: %s%s (apns-topic %s)\n", (*server)->origin().c_str(),
              std::string(pushPath).c_str(), liveActivityTopic(extension.appBundleIdentifier()).c_str());
  std::printf("Brindlex push door: https://localhost:%d/3/device/<token> (HTTP/2 over TLS)\n", (*door)->tlsPort());
  std::printf("Brindlex push door without TLS: http://127.0.0.1:%d (curl --http2-prior-knowledge)\n",
              (*door)->plainPort());
  if (!credentials->authorityFile.empty()) {
    std::printf("Brindlex push door CA: %s\n", credentials->authorityFile.c_str());
  }
  std::printf("Brindlex push key: %s (key id %s, team id %s)\n", credentials->keyFile.c_str(),
              credentials->keyId.c_str(), credentials->teamId.c_str());
  std::printf("Brindlex push tokens: %s%s\n", (*server)->origin().c_str(), std::string(pushTokensPath).c_str());
  // Output to a pipe is buffered in blocks, so without the flush a tool waiting for these lines
  // could wait until the process ends.
  std::fflush(stdout);

  // Blocks until one of the handlers stops the main actor. The closing and stopping below serve
  // the case where web serving ended by itself; after a signal they run a second time.
  mainActor.run();
  hub.close();
  (*server)->stop();
  (*door)->stop();
  // Both joins must come before the return: destroying a joinable std::thread terminates the
  // process, and the threads still use these locals.
  serving.join();
  doorServing.join();
  return served ? 0 : failed("the server stopped unexpectedly");
}

}  // namespace brindlex::host
