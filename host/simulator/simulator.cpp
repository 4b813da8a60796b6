#include "host/simulator/simulator.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "host/geometry/rounded_number.hpp"
#include "host/hosting/coded_value.hpp"
#include "host/push/push_description.hpp"
#include "host/push/push_time_text.hpp"
#include "host/render/other_app_activity.hpp"
#include "host/simulator/push_tokens_route.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/runtime/general_executor.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"
#include "platform/runtime/start_detached.hpp"

namespace brindlex::host {

namespace {

using Kind = SimulatorLogEntry::Kind;

// Under a burst the page is shown the ledger at most this often.
constexpr std::chrono::milliseconds showInterval{50};
// A burst's last changes are logged in full, the ones before only counted.
constexpr std::size_t stepsShownInFull = 16;

// What the changes of a burst not logged one by one came to.
struct BurstCount {
  std::size_t applied = 0;
  std::size_t ignored = 0;
  std::size_t dropped = 0;
  std::size_t refused = 0;
  // Steps with neither a refusing answer nor a phone outcome.
  std::size_t other = 0;

  // The order of the tests matters: a refusal by the service is counted first, whatever outcome
  // the step carries. Each step lands in exactly one count, so the five add up to the number of
  // steps added.
  void add(const LedgerStep& step) {
    if (step.answer && step.answer->status != 200) {
      ++refused;
    } else if (!step.outcome) {
      ++other;
    } else if (step.outcome->kind == PhoneOutcome::Kind::applied) {
      ++applied;
    } else if (step.outcome->kind == PhoneOutcome::Kind::ignoredAsOlder) {
      ++ignored;
    } else {
      ++dropped;
    }
  }

  // `count` is the number of steps added: 3 applied and 1 refused go with a count of 4.
  [[nodiscard]] std::string text(std::size_t count) const {
    return std::to_string(count) +
           " earlier changes of a burst, counted rather than listed: " + std::to_string(applied) + " pushes applied, " +
           std::to_string(ignored) + " ignored as older, " + std::to_string(dropped) + " dropped or too late, " +
           std::to_string(refused) + " refused by the service, " + std::to_string(other) + " other changes";
  }
};

// How long a push's alert shows as a banner, with the expanded Dynamic Island.
constexpr std::chrono::milliseconds alertShownFor{5000};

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
        // The weak pointer lets the simulator go away while an intent runs; the note is then
        // dropped. Locked, it stays alive for the whole call.
        if (const auto alive = simulator.lock()) completed(*alive, intent);
      });
  co_await std::move(note);
}

// The app's own changes are stamped in whole seconds, as servers stamp pushes: a push made in
// the same second as the app's start is not older than it.
platform::Date wholeSecond(platform::Date at) { return platform::Date::fromUnixSeconds(std::floor(at.unixSeconds())); }

// `at` is passed in rather than read here, so that the caller can stamp the line with the phone's
// clock instead of the host's.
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

// The simulator must be owned by a shared_ptr: start and the timers use weak_from_this, which
// gives an empty pointer for an object owned otherwise.
std::shared_ptr<Simulator> Simulator::make(Options options) {
  return std::shared_ptr<Simulator>(new Simulator(std::move(options)));
}

// The later initialisers read options_, not the moved-from parameter, so options_ must be declared
// before ledger_ and catalog_ in the class. The extension is dereferenced here and can't be null;
// a null hub silences all publishing, and a null measurer stops the frames.
Simulator::Simulator(Options options)
    : options_(std::move(options)),
      ledger_(options_.ledger ? options_.ledger
                              : std::make_shared<ActivityLedger>(*options_.extension, options_.clock)),
      catalog_(options_.extension->intents()) {}

// Makes the channel through which the app changes its activity, then the life timer and the app.
// The channel's callbacks hold the simulator weakly, because the simulator owns the app that
// receives them and a strong pointer would close a cycle.
void Simulator::start() {
  platform::MainActor::shared().assertIsCurrent();
  std::weak_ptr<Simulator> weak = weak_from_this();
  // The app's changes go through the phone's activity system like a push's: stamped with the
  // phone's time, and ignored when a later change has been applied.
  ActivityChannel channel;
  channel.start = [weak](const std::string& title, const std::string& state) {
    const auto self = weak.lock();
    if (!self) return;
    // The app codes its activity's attributes as the extension's shown Live Activity takes them.
    const HostedExtension& extension = *self->options_.extension;
    auto attributes = extension.attributesTitled(title);
    // Without attributes nothing reaches the ledger, and appActivity_ keeps its earlier value.
    if (!attributes) {
      self->log(Kind::app, "can't code its activity's attributes: " + attributes.error().description());
      return;
    }
    CodedAttributes coded{extension.shownAttributesType(), std::move(*attributes), title};
    // wholeSecond turns a start at 100.7 into 100, so a push stamped 100 is not older than it.
    const LedgerStep step = self->ledger_->start(
        ChangeSource::app,
        ActivityStart{std::move(coded), state, wholeSecond(self->ledger_->now()), std::nullopt, std::nullopt});
    // A start that leaves no record sets the id to 0, which stands for no activity.
    self->appActivity_ = step.after ? step.after->id : 0;
    self->showLedger();
  };
  channel.update = [weak](const std::string& state) {
    const auto self = weak.lock();
    if (!self) return;
    ActivityChange change;
    change.timestamp = wholeSecond(self->ledger_->now());
    change.state = state;
    // The id says which activity the app means: the one it started itself or last adopted from a
    // push.
    self->ledger_->change(ChangeSource::app, change, std::nullopt, self->appActivity_);
    self->showLedger();
  };
  channel.end = [weak] {
    const auto self = weak.lock();
    if (!self) return;
    ActivityChange change;
    change.kind = ActivityChange::Kind::end;
    change.timestamp = wholeSecond(self->ledger_->now());
    self->ledger_->change(ChangeSource::app, change, std::nullopt, self->appActivity_);
    self->showLedger();
  };
  channel.log = [weak](SimulatorLogEntry entry) {
    if (const auto self = weak.lock()) self->log(entry.kind, std::move(entry.text));
  };
  // Made before the app, as scheduleNextLifeStep does nothing while there is no timer.
  lifeTimer_ = std::make_unique<boost::asio::steady_timer>(platform::MainActor::shared().executor());
  // The app reads the ledger's clock, so skipped time passes for it too. The lambda holds the
  // ledger and not the simulator, so it makes no cycle.
  app_ =
      StandInApp::make([ledger = ledger_] { return ledger->now(); }, options_.timing, std::move(channel), options_.app);
  app_->installHandler();
  // Gives the page something to draw before any change has come.
  publishFrame();
}

void Simulator::log(Kind kind, std::string text) {
  // quiet_ is set while showLedger goes through the older steps of a burst, so that whatever they
  // would log is swallowed here.
  if (options_.hub == nullptr || quiet_) return;
  // Stamped with the phone's clock, which runs ahead once time was skipped.
  options_.hub->publish("log", logJson(SimulatorLogEntry{kind, std::move(text)}, ledger_->now()));
}

// Draws from the cached activity_, so after a change to the ledger refreshActivity must run first,
// or the frame shows the old state.
void Simulator::publishFrame() {
  if (options_.hub == nullptr || options_.measurer == nullptr) return;
  const SimulatorFrame frame =
      renderSimulatorFrame(*options_.extension, settings_, activity_, ledger_->now(), *options_.measurer, scene_);
  const PhoneState phone{life_, ledger_->clock().skippedSeconds, alert_};
  options_.hub->publish("frame", simulatorFrameJson(frame, settings_, activity_, phone, scene_), true);
  // A refusal to draw is told once, when it first shows, not at every frame.
  std::string refusals;
  if (frame.widgetError) refusals += "the host refused to draw the widget: " + *frame.widgetError;
  if (frame.activityError) {
    refusals += (refusals.empty() ? "" : "; ") + std::string("the host refused to draw the Live Activity: ") +
                *frame.activityError;
  }
  for (const std::string& cut : frame.cutShort) {
    refusals += (refusals.empty() ? "" : "; ") + std::string("the host drew a surface cut short, ") + cut;
  }
  // The joined text is compared as a whole. When drawing succeeds again the stored text becomes
  // empty, so the same refusal is told anew if it comes back.
  if (refusals != toldRefusals_) {
    toldRefusals_ = refusals;
    if (!refusals.empty()) log(SimulatorLogEntry::Kind::host, refusals);
  }
  // The token list is compared in its JSON form and sent only when it differs from the last one
  // sent, while frames go out each time.
  const std::string tokens = pushTokensJson(ledger_->tokens());
  if (tokens != publishedTokens_) {
    publishedTokens_ = tokens;
    options_.hub->publish("tokens", tokens, true);
  }
}

// Copies the ledger's record into what the frame draws. A dismissed activity is no longer drawn,
// so activity_ is emptied, but life_ still says that it was dismissed.
void Simulator::refreshActivity() {
  const std::optional<ActivityRecord> record = ledger_->record();
  life_ = record ? std::string(name(record->life)) : "none";
  if (!record || record->life == ActivityLife::dismissed) {
    activity_.reset();
    return;
  }
  // Only a new record takes a new start number; updates keep the old one. The counter is shared
  // with other apps' activities, so the numbers give one order: this activity 1, another app's 2,
  // this one started again 3.
  if (record->id != ownRecord_) {
    ownRecord_ = record->id;
    ownStartedAs_ = ++starts_;
  }
  activity_ = SimulatedActivity{record->attributes,
                                record->state,
                                phaseOf(record->state),
                                record->life == ActivityLife::ended,
                                record->life == ActivityLife::stale,
                                record->relevanceScore,
                                ownStartedAs_};
}

// An empty phase covers a state that doesn't parse, an app without a reader and a reader that
// fails, so drawing goes on without one.
std::string Simulator::phaseOf(const std::string& state) const {
  auto coded = CodedValue::parse(state);
  if (!coded || !options_.app.readState) return "";
  auto read = options_.app.readState(coded->value());
  return read ? std::string(name(read->phase)) : "";
}

// Limits how often pushes redraw the page. After a show at 0 ms, a wake at 20 ms sets a timer for
// 50 ms, and wakes at 30 and 40 ms return at once because one is pending. The show at 50 ms takes
// the steps of all three from the ledger, so none needs its own.
void Simulator::showLedgerSoon() {
  platform::MainActor::shared().assertIsCurrent();
  if (showPending_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastShow_ >= showInterval) return showLedger();
  showPending_ = true;
  auto timer =
      std::make_shared<boost::asio::steady_timer>(platform::MainActor::shared().executor(), lastShow_ + showInterval);
  // The handler holds its own timer: destroying the timer at the end of this function would cancel
  // the wait.
  timer->async_wait([timer, weak = weak_from_this()](const boost::system::error_code& error) {
    const auto self = weak.lock();
    if (error || !self) return;
    // Left set, the flag would make each later wake return without showing anything.
    self->showPending_ = false;
    self->showLedger();
  });
}

void Simulator::showLedger() {
  platform::MainActor::shared().assertIsCurrent();
  // Direct calls count too, so a push right after an app change waits out the rest of the
  // interval.
  lastShow_ = std::chrono::steady_clock::now();
  // Takes the steps out of the ledger, so a step is shown once however many callers ask.
  ActivityLedger::Steps taken = ledger_->takeSteps();
  if (taken.dropped > 0) log(Kind::host, std::to_string(taken.dropped) + " earlier changes came too fast to show");
  // A burst is shown as its last few changes and a count of the rest: every page stream gets
  // each line, so a flood of pushes must not become a flood of lines.
  const std::size_t quietOnes = taken.steps.size() > stepsShownInFull ? taken.steps.size() - stepsShownInFull : 0;
  BurstCount burst;
  // With 20 steps quietOnes is 4: steps 0 to 3 are only counted and steps 4 to 19 logged in full.
  for (std::size_t i = 0; i < taken.steps.size(); ++i) {
    const LedgerStep& step = taken.steps[i];
    if (i < quietOnes) {
      quiet_ = true;
      burst.add(step);
    }
    // Counted steps go through show as well, because it also passes pushes on to the app and
    // raises alerts; only their log lines are held back.
    show(step);
    quiet_ = false;
  }
  if (quietOnes > 0) log(Kind::push, burst.text(quietOnes));
  // Changes that came too fast to keep still reach the app: it follows where its activity stands now.
  if (taken.dropped > 0) {
    if (const auto record = ledger_->record(); record && record->id == appActivity_) {
      app_->follow(record->state, record->life == ActivityLife::ended || record->life == ActivityLife::dismissed);
    }
  }
  // The order matters: the frame draws what refreshActivity has cached, and the timer is set last,
  // from where the ledger stands after the changes.
  refreshActivity();
  publishFrame();
  scheduleNextLifeStep();
}

// Logs one step and passes its effects on. Life steps that went by come first, then the change
// itself; pushes leave early for showPush, which logs their notes itself.
void Simulator::show(const LedgerStep& step) {
  using Change = LedgerStep::Change;
  const std::string title = step.after ? "\"" + step.after->attributes.title + "\"" : "";
  for (const LifeStep& passed : step.passed) {
    log(Kind::host,
        "Live Activity " + title + ": " + std::string(describe(passed.cause)) + " (" + unixTimeText(passed.at) + ")");
  }
  if (step.change == Change::push) return showPush(step);
  for (const std::string& note : step.notes) log(Kind::host, note);
  // Such a step can carry the outcome of a push, which is then told the way a push is.
  if (step.change == Change::clock || step.change == Change::tokens || step.change == Change::connectivity) {
    if (step.outcome) showPush(step);
    return;
  }
  // What gets this far is a change by the app itself. An outdated one reads as ignored, any other
  // refusal as refused.
  if (step.refusal) {
    const std::string who = step.change == Change::end ? "the app's end" : "the app's update";
    const bool outdated = step.refusal->kind == ChangeRefusal::Kind::outdated;
    log(Kind::host, who + (outdated ? " ignored: " : " refused: ") + step.refusal->message());
    return;
  }
  if (!step.after) return;
  const ActivityRecord& record = *step.after;
  // The app's end carries no state of its own, so there is no new one to log.
  if (step.change != Change::end) log(Kind::state, record.state);
  if (step.change == Change::start) {
    log(Kind::host, "Live Activity " + title + " started; its push token: " + record.pushToken);
  } else if (step.change == Change::end && record.life == ActivityLife::dismissed) {
    log(Kind::host, "Live Activity " + title + " ended and left the Lock Screen at once");
  } else if (step.change == Change::end) {
    log(Kind::host,
        "Live Activity " + title + " ended; it stays on the Lock Screen until " + unixTimeText(record.dismissalDate));
  }
}

// Tells how a push fared, from the service's answer to the phone's outcome. Only a push that the
// phone applied, and that left a record, gets past the returns to reach the app and the alert.
void Simulator::showPush(const LedgerStep& step) {
  const std::string id = step.answer ? " (apns-id " + step.answer->apnsId + ")" : "";
  if (step.answer && step.answer->status != 200) {
    log(Kind::push, "push refused by the service" + id + ": " + std::to_string(step.answer->status) + " " +
                        step.answer->body + (step.answer->detail.empty() ? "" : ": " + step.answer->detail));
    return;
  }
  // For other kinds of change show has already logged the notes, and they would appear twice.
  if (step.change == LedgerStep::Change::push) {
    for (const std::string& note : step.notes) log(Kind::host, note);
  }
  if (!step.outcome) return;
  const std::string event = step.push ? " " + std::string(platform::rawValue(step.push->event)) : "";
  // The outcome's own text gives the reason; without an applied push there is no state or app
  // change to follow.
  if (step.outcome->kind != PhoneOutcome::Kind::applied || !step.push || !step.after) {
    log(Kind::push, "push" + event + id + ": the phone: " + step.outcome->text());
    return;
  }
  log(Kind::push, "push" + event + id + ": the phone: applied: " + pushEffect(*step.push));
  const ActivityRecord& record = *step.after;
  const std::string title = "\"" + record.attributes.title + "\"";
  // Dismissed counts as ended too: an activity that left the Lock Screen at once is over for the
  // app just the same.
  const bool ended = record.life == ActivityLife::ended || record.life == ActivityLife::dismissed;
  if (!ended) log(Kind::state, record.state);
  if (step.push->event == PushEvent::start) {
    log(Kind::host, "Live Activity " + title + " started by a push; its push token: " + record.pushToken);
    // From here on the app's updates and ends aim at the activity the push started. The id is set
    // before adopt, so that a change made from there already names the new record.
    appActivity_ = record.id;
    app_->adopt(record.attributes.title, record.state);
  } else {
    if (step.push->event == PushEvent::end && record.life == ActivityLife::dismissed) {
      log(Kind::host, "Live Activity " + title + " ended and left the Lock Screen at once");
    } else if (step.push->event == PushEvent::end) {
      log(Kind::host,
          "Live Activity " + title + " ended; it stays on the Lock Screen until " + unixTimeText(record.dismissalDate));
    }
    // A push to an activity that isn't the app's is logged but not passed on to it.
    if (record.id == appActivity_) app_->follow(record.state, ended);
  }
  if (step.push->alert) showAlert(*step.push->alert);
}

// Only stores the banner; the frame that shows it is published by showLedger once all steps are
// through. A second alert replaces the first.
void Simulator::showAlert(const PushAlert& alert) {
  alert_ = PhoneState::Alert{alert.title, alert.body};
  log(Kind::host, "shows the alert \"" + alert.title + "\" as a banner, with the expanded Dynamic Island for a moment");
  const std::uint64_t shown = ++alerts_;
  auto timer = std::make_shared<boost::asio::steady_timer>(platform::MainActor::shared().executor(), alertShownFor);
  timer->async_wait([timer, weak = weak_from_this(), shown](const boost::system::error_code& error) {
    const auto self = weak.lock();
    // Only the newest alert's timer may clear the banner. With alerts at 0 s and 3 s, the first
    // timer fires at 5 s, finds alerts_ moved on and leaves the second banner up until 8 s.
    if (error || !self || self->alerts_ != shown) return;
    self->alert_.reset();
    // No ledger change follows the banner's end, so the frame without it must be published here.
    self->publishFrame();
  });
}

// Keeps a single timer for the next step in the activity's life. It is set anew after each show,
// because an update, a skipped clock or an end can move that step.
void Simulator::scheduleNextLifeStep() {
  if (!lifeTimer_) return;
  lifeTimer_->cancel();
  const std::optional<double> wait = ledger_->realSecondsToNextStep();
  // With no step ahead the timer stays off until the next showLedger.
  if (!wait) return;
  // A moment past the step, so that the ledger finds it due; far-off steps are checked daily.
  const double seconds = std::min(*wait, 24 * 3600.0) + 0.05;
  // A step 2 s away gives about 2050 ms. One 3 days away gives a day and 50 ms; that wake finds
  // nothing due, and showLedger sets the timer again.
  lifeTimer_->expires_after(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
  lifeTimer_->async_wait([weak = weak_from_this()](const boost::system::error_code& error) {
    const auto self = weak.lock();
    // Cancelling the timer to set it anew also ends the old wait, with an error, and must not
    // advance the ledger.
    if (error || !self) return;
    self->ledger_->advance();
    self->showLedger();
  });
}

// Runs one action from the queue to its end on the main actor, though an intent it starts may
// finish later. The kind is picked at compile time.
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
        } else if constexpr (std::is_same_v<A, RotatePushToken>) {
          ledger_->rotateActivityToken();
          showLedger();
        } else if constexpr (std::is_same_v<A, SetOffline>) {
          ledger_->setOffline(value.offline);
          showLedger();
        } else if constexpr (std::is_same_v<A, SkipClock>) {
          ledger_->skip(value.seconds);
          // Logged before showLedger, so that the skip comes ahead of the life steps it brought
          // about. now() already includes the skipped seconds.
          log(Kind::host,
              "the phone's clock skips " + durationText(value.seconds) + ", to " + unixTimeText(ledger_->now()));
          showLedger();
        } else {
          // The remaining kinds go to the overloads of change; a new action type without an
          // overload or a branch fails to compile.
          change(value);
        }
      },
      action);
}

void Simulator::tap(const TapLink& tap) {
  log(Kind::tap, "tap on " + std::string(tap.surface.description) + ": link " + tap.url);
  // The scheme decides whose link it is: anything not starting with "brindlex:" is looked up among
  // the other apps.
  if (!tap.url.starts_with("brindlex:")) {
    openOtherApp(tap);
    return;
  }
  const bool fromWidget = tap.surface.kind == SurfaceKind::widget;
  // The widget can be tapped without an activity. Elsewhere one must be there, and once ended it
  // can be tapped on the Lock Screen only, so a tap on an ended activity in the Dynamic Island
  // opens nothing.
  if (!fromWidget && (!activity_ || (activity_->ended && tap.surface.kind != SurfaceKind::lockScreen))) {
    log(Kind::host, "nothing is shown there to tap");
    return;
  }
  log(Kind::host, "opens the app at " + tap.url);
  app_->open(tap.url);
}

void Simulator::tap(const TapIntent& tap) {
  const platform::IntentCatalog::Entry* entry = catalog_.find(tap.intent);
  // The title is only for the log line; a missing entry leaves it empty, and whether the intent
  // can run is left to perform below.
  const std::string title = entry != nullptr ? entry->title().defaultValue : std::string();
  log(Kind::tap, "tap on " + std::string(tap.surface.description) + ": button " + tap.intent + " (\"" + title + "\")");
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
  // Detached, so the tap returns before the intent has finished and the main actor stays free for
  // other work. The coroutine takes its own copy of the intent's name, as the action may be gone
  // by then.
  platform::startDetached(
      platform::generalExecutor(),
      awaitPerform(std::move(*operation), tap.intent, weak_from_this(), [](Simulator& self, const std::string& intent) {
        self.log(Kind::intent, intent + ".perform() completed with the empty result");
      }));
}

void Simulator::change(const ChangeSettings& change) {
  const SimulatorSettings next = change.appliedTo(settings_);
  // Choosing what is already set costs neither a log line nor a frame.
  if (next == settings_) return;
  settings_ = next;
  // The system version matters to the ledger as well as to drawing, which is why showLedger
  // follows and not just publishFrame.
  ledger_->setSystem(settings_.system);
  log(Kind::host, "draws with text size " + std::string(shortName(settings_.textSize)) + ", locale " +
                      settings_.locale + ", widget " + std::string(platform::name(settings_.family)) + ", iOS " +
                      settings_.system.toString());
  showLedger();
}

// The link must equal a known app's address exactly, and that app's activity must be running,
// since a page drawn earlier may still show one that has ended.
void Simulator::openOtherApp(const TapLink& tap) {
  for (const OtherAppActivity& app : otherAppActivities()) {
    if (app.address != tap.url) continue;
    if (std::ranges::find(scene_.others, app.id, &RunningOtherApp::id) == scene_.others.end()) {
      log(Kind::host, "nothing is shown there to tap");
      return;
    }
    // Another app's activity opens that app, as the platform does; the stand-in has no more to it.
    log(Kind::host, "opens " + app.name + " (a stand-in: nothing more happens)");
    return;
  }
  log(Kind::host, "nothing is shown there to tap");
}

void Simulator::change(const ChangeOtherApp& change) {
  const OtherAppActivity* app = nullptr;
  for (const OtherAppActivity& each : otherAppActivities()) {
    if (each.id == change.app) app = &each;
  }
  // An app id not in the list is passed over without a log line.
  if (app == nullptr) return;
  const auto running = std::ranges::find(scene_.others, change.app, &RunningOtherApp::id);
  using ChangeKind = ChangeOtherApp::Kind;
  // A missing score counts as 0, also in an update, which therefore resets the relevance rather
  // than keeping it.
  const std::string score = formatNumber(change.relevanceScore.value_or(0));
  if (change.kind == ChangeKind::start) {
    if (running != scene_.others.end()) {
      log(Kind::host, app->name + "'s Live Activity is already running");
      return;
    }
    // The push_back may invalidate `running`, which isn't used again on this path.
    scene_.others.push_back({app->id, change.relevanceScore.value_or(0), ++starts_});
    log(Kind::host, app->name + " starts its Live Activity, relevance " + score);
  } else if (running == scene_.others.end()) {
    // Reached by both an end and an update, as neither has anything to act on.
    log(Kind::host, app->name + " has no Live Activity running");
    return;
  } else if (change.kind == ChangeKind::end) {
    scene_.others.erase(running);
    log(Kind::host, app->name + " ends its Live Activity");
  } else {
    running->relevanceScore = change.relevanceScore.value_or(0);
    log(Kind::host, app->name + "'s Live Activity now has relevance " + score);
  }
  // The ledger knows nothing of other apps, so a new frame is enough.
  publishFrame();
}

void Simulator::change(const ChangePhone& change) {
  const PhoneScene next = change.appliedTo(scene_);
  if (next == scene_) return;
  scene_ = next;
  // The default text stands for any mode other than the two tested below.
  std::string standBy = "not in StandBy";
  if (scene_.standBy == StandByMode::fullScreen) standBy = "in StandBy with the Live Activity full screen";
  if (scene_.standBy == StandByMode::widgets) standBy = "in StandBy with widgets";
  log(Kind::host, "the phone is " + standBy + (scene_.night ? ", night mode" : "") +
                      (scene_.alwaysOn ? "; the always-on display is on" : "; the display is lit"));
  publishFrame();
}

}  // namespace brindlex::host
