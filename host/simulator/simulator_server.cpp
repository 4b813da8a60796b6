#include "host/simulator/simulator_server.hpp"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <vector>

#include "host/simulator/form_fields.hpp"
#include "host/simulator/request_guard.hpp"
#include "host/simulator/simulator_page.hpp"

namespace brindlex::host {

namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t largestBody = 4096;
// An idle stream sends a comment this often, so a page that went away is noticed.
constexpr int keepAliveWaits = 10;
constexpr std::chrono::milliseconds streamWait{1000};

std::vector<std::string> headerValues(const httplib::Request& request, const std::string& name) {
  std::vector<std::string> values;
  const auto [first, last] = request.headers.equal_range(name);
  for (auto it = first; it != last; ++it) values.push_back(it->second);
  return values;
}

void plain(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// Where a reconnecting page's stream picks up: after the last event it had, if this server
// sent it; from the start otherwise (a page left open across a restart).
std::uint64_t resumeAfter(const httplib::Request& request, const EventHub& hub) {
  const std::string text = request.get_header_value("Last-Event-ID");
  std::uint64_t after = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), after);
  if (error != std::errc() || end != text.data() + text.size() || after > hub.newestSequence()) return 0;
  return after;
}

struct StreamPosition {
  std::uint64_t after = 0;
  int idleWaits = 0;
  bool started = false;
};

}  // namespace

struct SimulatorServer::Impl {
  Options options;
  httplib::Server server;
  int port = 0;
  std::string authority;
  std::string page;
  std::string policy;

  void routes();
  void events(const httplib::Request& request, httplib::Response& response);
  void action(const httplib::Request& request, httplib::Response& response);
};

void SimulatorServer::Impl::routes() {
  // The library's default shares the port (SO_REUSEPORT): another process could then bind it
  // too and take some of the page's requests. Only quick rebinding after a restart is wanted.
  server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server.set_payload_max_length(largestBody);
  server.set_default_headers({
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"Cache-Control", "no-store"},
      {"X-Frame-Options", "DENY"},
      {"Cross-Origin-Resource-Policy", "same-origin"},
  });
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (auto refusal = checkRequestPeer(headerValues(request, "Host"), headerValues(request, "Origin"), authority)) {
      plain(response, refusal->status, refusal->message);
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    plain(response, response.status, response.status == 404 ? "not found" : "request not served");
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    plain(response, 500, "the simulator failed to answer this request");
  });

  server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Security-Policy", policy);
    response.set_content(page, "text/html; charset=utf-8");
  });
  server.Get("/app.js", [](const httplib::Request&, httplib::Response& response) {
    const std::string_view script = simulatorScript();
    response.set_content(script.data(), script.size(), "text/javascript; charset=utf-8");
  });
  server.Get("/app.css", [](const httplib::Request&, httplib::Response& response) {
    const std::string_view sheet = simulatorStyleSheet();
    response.set_content(sheet.data(), sheet.size(), "text/css; charset=utf-8");
  });
  server.Get("/events",
             [this](const httplib::Request& request, httplib::Response& response) { events(request, response); });
  server.Post("/action",
              [this](const httplib::Request& request, httplib::Response& response) { action(request, response); });
  server.Get("/action", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Allow", "POST");
    plain(response, 405, "actions are sent with POST");
  });
}

void SimulatorServer::Impl::events(const httplib::Request& request, httplib::Response& response) {
  EventHub* hub = options.hub;
  auto position = std::make_shared<StreamPosition>();
  position->after = resumeAfter(request, *hub);
  response.set_chunked_content_provider("text/event-stream", [hub, position](std::size_t, httplib::DataSink& sink) {
    if (!position->started) {
      position->started = true;
      static constexpr std::string_view retry = "retry: 1000\n\n";
      if (!sink.write(retry.data(), retry.size())) return false;
    }
    const auto events = hub->waitAfter(position->after, streamWait);
    if (!events) {
      sink.done();
      return true;
    }
    if (events->empty()) {
      if (++position->idleWaits < keepAliveWaits) return true;
      position->idleWaits = 0;
      static constexpr std::string_view comment = ": still here\n\n";
      return sink.write(comment.data(), comment.size());
    }
    position->idleWaits = 0;
    for (const HubEvent& event : *events) {
      const std::string text = serverSentEvent(event);
      if (!sink.write(text.data(), text.size())) return false;
      position->after = event.sequence;
    }
    return true;
  });
}

void SimulatorServer::Impl::action(const httplib::Request& request, httplib::Response& response) {
  // The fields come from the body only; a query string would be a second, unchecked source.
  if (request.target != "/action") return plain(response, 400, "an action takes no query string");
  const std::string type = request.get_header_value("Content-Type");
  if (!type.starts_with("application/x-www-form-urlencoded")) {
    return plain(response, 415, "an action is sent as application/x-www-form-urlencoded");
  }
  auto fields = parseFormBody(request.body);
  if (!fields) return plain(response, 400, fields.error().describe());
  auto parsed = parseSimulatorAction(*fields);
  if (!parsed) return plain(response, 400, parsed.error().describe());
  options.actions(std::move(*parsed));
  plain(response, 202, "accepted");
}

std::expected<std::unique_ptr<SimulatorServer>, std::string> SimulatorServer::bind(Options options) {
  if (options.port < 0 || options.port > 65535) return std::unexpected("the port must be from 0 to 65535");
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  impl->routes();
  if (impl->options.port == 0) {
    impl->port = impl->server.bind_to_any_port(loopback);
    if (impl->port <= 0) return std::unexpected("cannot listen on 127.0.0.1: no free port");
  } else {
    if (!impl->server.bind_to_port(loopback, impl->options.port)) {
      return std::unexpected("cannot listen on 127.0.0.1:" + std::to_string(impl->options.port) + " (is it in use?)");
    }
    impl->port = impl->options.port;
  }
  impl->authority = std::string(loopback) + ":" + std::to_string(impl->port);
  impl->page = simulatorPageHtml(SimulatorSettings{});
  impl->policy = simulatorContentSecurityPolicy();
  return std::unique_ptr<SimulatorServer>(new SimulatorServer(std::move(impl)));
}

SimulatorServer::SimulatorServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SimulatorServer::~SimulatorServer() { stop(); }

int SimulatorServer::port() const noexcept { return impl_->port; }

std::string SimulatorServer::origin() const { return "http://" + impl_->authority; }

bool SimulatorServer::serve() { return impl_->server.listen_after_bind(); }

void SimulatorServer::stop() { impl_->server.stop(); }

}  // namespace brindlex::host
