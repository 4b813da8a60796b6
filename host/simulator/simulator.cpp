#include "host/simulator/simulator.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "extension/commands/recording_intent_catalog.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"
#include "platform/runtime/start_detached.hpp"

namespace brindlex::host {

namespace {

using Kind = SimulatorLogEntry::Kind;

// The host's side of a button: await the intent's perform, then note how it ended. The
// operation runs on the general-purpose executor, as the platform runs intents.
boost::asio::awaitable<void> awaitPerform(boost::asio::awaitable<platform::IntentResult> operation, std::string intent,
                                          std::weak_ptr<Simulator> simulator,
                                          std::function<void(Simulator&, std::string)> completed) {
  const platform::IntentResult result = co_await std::move(operation);
  (void)result;  // always the empty result: nothing to show
  // Made before the co_await, not inside it: g++ 12 may destroy a temporary with a destructor
  // twice when it sits in a co_await expression.
  auto note = platform::onMainActor(
      [simulator = std::move(simulator), intent = std::move(intent), completed = std::move(completed)] {
        if (const auto alive = simulator.lock()) completed(*alive, intent);
      });
  co_await std::move(note);
}

std::string logJson(const SimulatorLogEntry& entry, platform::Date at) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("kind");
  json.string(name(entry.kind));
  json.key("time");
  json.number(at.unixSeconds());
  json.key("text");
  json.string(entry.text);
  json.endObject();
  return std::move(json).take();
}

}  // namespace

std::shared_ptr<Simulator> Simulator::make(Options options) {
  return std::shared_ptr<Simulator>(new Simulator(std::move(options)));
}

Simulator::Simulator(Options options) : options_(std::move(options)), catalog_(recordingIntentCatalog()) {}

void Simulator::start() {
  platform::MainActor::shared().assertIsCurrent();
  std::weak_ptr<Simulator> weak = weak_from_this();
  ActivityChannel channel;
  channel.start = [weak](const RecordingActivityAttributes& attributes, const ContentState& state) {
    const auto self = weak.lock();
    if (!self) return;
    self->activity_ = SimulatedActivity{attributes, state, false};
    self->log(Kind::state, codedContentState(state));
    self->log(Kind::host, "Live Activity \"" + attributes.title + "\" started");
    self->publishFrame();
  };
  channel.update = [weak](const ContentState& state) {
    const auto self = weak.lock();
    if (!self || !self->activity_ || self->activity_->ended) return;
    self->activity_->state = state;
    self->log(Kind::state, codedContentState(state));
    self->publishFrame();
  };
  channel.end = [weak] {
    const auto self = weak.lock();
    if (!self || !self->activity_) return;
    self->activity_->ended = true;
    self->log(Kind::host, "Live Activity \"" + self->activity_->attributes.title + "\" ended");
    self->publishFrame();
  };
  channel.log = [weak](SimulatorLogEntry entry) {
    if (const auto self = weak.lock()) self->log(entry.kind, std::move(entry.text));
  };
  app_ = StandInApp::make(options_.clock, options_.timing, std::move(channel));
  app_->installHandler();
  publishFrame();
}

void Simulator::log(Kind kind, std::string text) {
  if (options_.hub == nullptr) return;
  options_.hub->publish("log", logJson(SimulatorLogEntry{kind, std::move(text)}, options_.clock()));
}

void Simulator::publishFrame() {
  if (options_.hub == nullptr || options_.measurer == nullptr) return;
  const SimulatorFrame frame = renderSimulatorFrame(settings_, activity_, options_.clock(), *options_.measurer);
  options_.hub->publish("frame", simulatorFrameJson(frame, settings_, activity_), true);
}

void Simulator::perform(const SimulatorAction& action) {
  platform::MainActor::shared().assertIsCurrent();
  std::visit(
      [&](const auto& value) {
        using A = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<A, TapIntent> || std::is_same_v<A, TapLink>) {
          tap(value);
        } else if constexpr (std::is_same_v<A, StartCall>) {
          log(Kind::host, "a phone call begins");
          app_->callStarted();
        } else if constexpr (std::is_same_v<A, EndCall>) {
          log(Kind::host, "the phone call ends");
          app_->callEnded();
        } else {
          change(value);
        }
      },
      action);
}

void Simulator::tap(const TapLink& tap) {
  log(Kind::tap, "tap on " + std::string(description(tap.surface)) + ": link " + tap.url);
  const bool fromWidget = tap.surface == TapSurface::widget;
  if (!fromWidget && (!activity_ || (activity_->ended && tap.surface != TapSurface::lockScreen))) {
    log(Kind::host, "nothing is shown there to tap");
    return;
  }
  log(Kind::host, "opens the app at " + tap.url);
  app_->open(tap.url);
}

void Simulator::tap(const TapIntent& tap) {
  const platform::IntentCatalog::Entry* entry = catalog_.find(tap.intent);
  const std::string title = entry != nullptr ? entry->title().defaultValue : std::string();
  log(Kind::tap, "tap on " + std::string(description(tap.surface)) + ": button " + tap.intent + " (\"" + title + "\")");
  // A page drawn before the last change may still show buttons that are gone.
  if (!activity_ || activity_->ended) {
    log(Kind::host, "no Live Activity is running: nothing to tap");
    return;
  }
  auto operation = catalog_.perform(tap.intent);
  if (!operation) {
    log(Kind::host, operation.error().message());
    return;
  }
  log(Kind::intent, tap.intent + ".perform() runs, through the intent catalog, on the general-purpose executor");
  platform::startDetached(
      platform::generalExecutor(),
      awaitPerform(std::move(*operation), tap.intent, weak_from_this(), [](Simulator& self, std::string intent) {
        self.log(Kind::intent, intent + ".perform() completed with the empty result");
      }));
}

void Simulator::change(const ChangeSettings& change) {
  const SimulatorSettings next = change.appliedTo(settings_);
  if (next == settings_) return;
  settings_ = next;
  log(Kind::host, "draws with text size " + std::string(shortName(settings_.textSize)) + ", locale " +
                      settings_.locale + ", widget " + std::string(platform::name(settings_.family)) + ", iOS " +
                      settings_.system.toString());
  publishFrame();
}

}  // namespace brindlex::host
