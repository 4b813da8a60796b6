// The service's side of the ledger: the tokens it issued and their life (an activity's own, a
// rotated one, the push-to-start token from iOS 17.2 only), and the one push it keeps for a
// phone that is offline.

#include <gtest/gtest.h>

#include <string>

#include "extension/model/activity_json.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/simulator/push_ledger.hpp"
#include "tests/support/two_activities.hpp"

namespace brindlex::host {
namespace {

constexpr double startOfTest = 1767081600;

// The extension the phone hosts, made once.
const HostedExtension& brindlexExtension() {
  static const HostedExtension extension = hostedBrindlex();
  return extension;
}

// The phase a coded content state shows, as the extension decodes it.
Phase phaseOf(const std::string& coded) { return decodeContentState(coded).value_or(ContentState{}).phase; }

class PushLedgerTest : public ::testing::Test {
 protected:
  // Before the ledger, which makes its first token as it is made.
  double elapsed = 0;
  int tokensMade = 0;
  // Each new token is "token-<n>", so that a test can name them.
  std::shared_ptr<ActivityLedger> ledger = std::make_shared<ActivityLedger>(
      brindlexExtension(), [this] { return platform::Date::fromUnixSeconds(startOfTest + elapsed); },
      [this] { return "token-" + std::to_string(++tokensMade); });

  static std::string update(int timestamp, std::string_view phase = "paused") {
    return R"({"aps":{"event":"update","timestamp":)" + std::to_string(timestamp) + R"(,"content-state":{"phase":")" +
           std::string(phase) + R"(","elapsed":1}}})";
  }
  static std::string start(int timestamp) {
    return R"({"aps":{"event":"start","timestamp":)" + std::to_string(timestamp) +
           R"(,"attributes-type":"RecordingActivityAttributes","attributes":{"title":"Pushed"},)"
           R"("content-state":{"phase":"recording","elapsed":0}}})";
  }

  LedgerStep push(std::optional<std::string> token, std::string payload, std::optional<std::int64_t> expiration = {}) {
    PushDeliveryOptions options;
    options.expiration = expiration;
    return ledger->deliver(PushDelivery{std::move(token), std::move(payload), options, "id"});
  }

  std::string started() {
    ledger->start(ChangeSource::app, ActivityStart{{"RecordingActivityAttributes", R"({"title":"Mine"})", "Mine"},
                                                   R"({"phase":"recording","elapsed":0})",
                                                   platform::Date::fromUnixSeconds(startOfTest),
                                                   {},
                                                   {}});
    return ledger->tokens().activity.value();
  }
};

TEST_F(PushLedgerTest, ARotatedTokenGetsUnregisteredAndTheNewOneTakesPushes) {
  const std::string first = started();
  elapsed = 30;
  ledger->rotateActivityToken();
  const std::string second = ledger->tokens().activity.value();
  EXPECT_NE(first, second);
  const LedgerStep old = push(first, update(static_cast<int>(startOfTest) + 40));
  EXPECT_EQ(old.answer->status, 410);
  EXPECT_EQ(old.answer->body, R"({"reason":"Unregistered","timestamp":1767081630000})");
  EXPECT_EQ(push(second, update(static_cast<int>(startOfTest) + 40)).answer->status, 200);
  EXPECT_EQ(push("never-issued", update(1)).answer->body, R"({"reason":"BadDeviceToken"})");
}

TEST_F(PushLedgerTest, PushToStartHasATokenOnlyFromIos172) {
  const std::string toStart = "token-1";  // made with the ledger, handed out from 17.2
  EXPECT_FALSE(ledger->tokens().pushToStart.has_value());
  EXPECT_EQ(push(toStart, start(100)).answer->body, R"({"reason":"BadDeviceToken"})");
  ledger->setSystem(pushToStartSystem);
  EXPECT_EQ(ledger->tokens().pushToStart, toStart);
  const LedgerStep begun = push(toStart, start(100));
  EXPECT_EQ(begun.answer->status, 200);
  EXPECT_EQ(begun.outcome->kind, PhoneOutcome::Kind::applied);
  EXPECT_EQ(ledger->record()->attributes.title, "Pushed");
  // The push-to-start token takes starts only; the activity's own token takes the rest.
  EXPECT_EQ(push(toStart, update(200)).outcome->kind, PhoneOutcome::Kind::dropped);
  EXPECT_EQ(push(ledger->tokens().activity, update(200)).outcome->kind, PhoneOutcome::Kind::applied);
  ledger->setSystem(platform::iOS17);
  EXPECT_EQ(push(toStart, start(300)).answer->status, 400);
}

TEST_F(PushLedgerTest, OfflineTheServiceKeepsTheNewestPushUntilItExpires) {
  const std::string token = started();
  const int now = static_cast<int>(startOfTest);
  ledger->setOffline(true);
  EXPECT_EQ(push(token, update(now + 1, "paused")).outcome->kind, PhoneOutcome::Kind::keptWhileOffline);
  EXPECT_EQ(push(token, update(now + 2, "interrupted")).answer->status, 200);
  // Expiration 0: delivered now or never, so not kept; the one before stays.
  push(token, update(now + 3, "saved"), 0);
  EXPECT_EQ(phaseOf(ledger->record()->state), Phase::recording) << "nothing reaches an offline phone";
  ledger->setOffline(false);
  EXPECT_EQ(phaseOf(ledger->record()->state), Phase::interrupted) << "the newest kept, delivered on return";

  ledger->setOffline(true);
  push(token, update(now + 4, "paused"), now + 60);
  elapsed = 120;
  ledger->setOffline(false);
  EXPECT_EQ(phaseOf(ledger->record()->state), Phase::interrupted) << "past its expiration, the kept push is dropped";
}

// An update is read as the running activity's content state, even where it isn't the shown one.
TEST(PushLedger, AnUpdateIsReadByTheRunningActivitysWidget) {
  ActivityLedger ledger(
      testing_support::twoActivities(), [] { return platform::Date::fromUnixSeconds(startOfTest); },
      [] { return std::string("token"); });
  ledger.start(ChangeSource::app,
               ActivityStart{{"Other", "{}", "Other"}, "Other", platform::Date::fromUnixSeconds(startOfTest), {}, {}});
  const LedgerStep step = ledger.deliver(PushDelivery{
      std::nullopt, R"({"aps":{"event":"update","timestamp":1767081601,"content-state":{"b":2}}})", {}, "id"});
  ASSERT_TRUE(step.outcome.has_value());
  EXPECT_EQ(step.outcome->kind, PhoneOutcome::Kind::applied) << step.outcome->text();
}

}  // namespace
}  // namespace brindlex::host
