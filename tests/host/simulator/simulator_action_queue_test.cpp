/*
 * Checks the queue that holds simulator actions until they are drained: its depth limit, when a
 * push asks for a wake, and how waiting settings changes are folded into one. Pushes report an
 * admission and a wake flag, and pop gives the actions back in order, then nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "host/simulator/action_queue.hpp"

namespace {

using namespace brindlex::host;
using Admission = ActionQueue::Admission;

ChangeSettings locale(std::string value) {
  ChangeSettings change;
  change.locale = std::move(value);
  return change;
}

TEST(ActionQueue, RefusesPastItsDepthAndWakesOncePerDrain) {
  ActionQueue queue(3);
  std::vector<Admission> admissions;
  std::vector<bool> wakes;
  for (int i = 0; i < 5; ++i) {
    const auto pushed = queue.push(StartCall{});
    admissions.push_back(pushed.admission);
    wakes.push_back(pushed.wake);
  }
  EXPECT_EQ(admissions, (std::vector<Admission>{Admission::queued, Admission::queued, Admission::queued,
                                                Admission::full, Admission::full}));
  // Only the push into the idle queue asks for a wake; the later ones, refused or not, rely on the
  // one already given.
  EXPECT_EQ(wakes, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(queue.size(), 3u);

  // Draining makes room; until it has found the queue empty, a push needs no new wake.
  ASSERT_TRUE(queue.pop());
  // The pop before this returned an action, so the drain isn't known to be over and no second wake
  // is due.
  EXPECT_FALSE(queue.push(EndCall{}).wake);
  // The last pop, which finds nothing, is what makes the next push ask for a wake again.
  while (queue.pop()) {
  }
  EXPECT_TRUE(queue.push(EndCall{}).wake);
}

TEST(ActionQueue, SettingsChangesFoldIntoTheOneWaitingWhateverTheFloodsSize) {
  ActionQueue queue(2);
  ASSERT_EQ(queue.push(StartCall{}).admission, Admission::queued);
  ChangeSettings first;
  first.textSize = ContentSizeCategory::large;
  first.locale = "en";
  ASSERT_EQ(queue.push(first).admission, Admission::queued);
  for (int i = 0; i < 10'000; ++i) {
    // The queue is full at 2 of 2, yet these are merged and not refused, since folding takes no
    // new place. The last i is 9999, which is odd, so fr is the locale that stays.
    ASSERT_EQ(queue.push(locale(i % 2 == 0 ? "de" : "fr")).admission, Admission::merged);
  }
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<StartCall>(*queue.pop()));
  const auto folded = queue.pop();
  ASSERT_TRUE(folded);
  const auto* change = std::get_if<ChangeSettings>(&*folded);
  ASSERT_NE(change, nullptr);
  // The latest locale, and the text size the flood never touched.
  EXPECT_EQ(change->locale, "fr");
  EXPECT_EQ(change->textSize, ContentSizeCategory::large);
  EXPECT_FALSE(change->family.has_value());
  EXPECT_FALSE(queue.pop());
}

TEST(ActionQueue, AMergedChangeHasTheEffectOfBothInTurn) {
  ChangeSettings earlier;
  earlier.locale = "de";
  earlier.family = platform::WidgetFamily::systemSmall;
  ChangeSettings later;
  later.locale = "ja";
  later.textSize = ContentSizeCategory::extraLarge;
  const SimulatorSettings start{};
  // The changes overlap in locale, where the later ja must win, while family comes only from the
  // earlier and textSize only from the later.
  EXPECT_EQ(merged(earlier, later).appliedTo(start), later.appliedTo(earlier.appliedTo(start)));
}

}  // namespace
