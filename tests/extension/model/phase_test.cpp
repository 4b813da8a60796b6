/*
 * Checks that a phase and a coding key each convert to their text and back, and that nothing but
 * the exact text is accepted. Changed case, padding, prefixes and numeric positions must yield no
 * value, so lookups may not trim, fold or parse what they are given.
 */
#include "extension/model/phase.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "extension/model/coding_keys.hpp"
#include "platform/coder/coding_key.hpp"

namespace brindlex {
namespace {

TEST(Phase, RawValuesAreTheCaseNames) {
  static_assert(rawValue(Phase::interrupted) == "interrupted");
  const std::string_view names[] = {"recording", "paused", "interrupted", "saving", "saved"};
  // Must stop the test on a mismatch, because the loop indexes both arrays with one bound.
  ASSERT_EQ(std::size(allPhases), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(rawValue(allPhases[i]), names[i]);
    EXPECT_EQ(platform::fromRawValue<Phase>(names[i]), allPhases[i]);
  }
}

TEST(Phase, OnlyAnExactRawValueNamesAPhase) {
  for (const std::string_view text :
       {"Recording", "PAUSED", "Saved", " saving", "saving ", "", "0", "1", "record", "recordings", "interrupted\n"}) {
    EXPECT_EQ(platform::fromRawValue<Phase>(text), std::nullopt) << text;
  }
  // The length of 6 takes in the trailing nul; built from the pointer alone, the view would end
  // after five characters and match "saved".
  EXPECT_EQ(platform::fromRawValue<Phase>(std::string_view("saved\0", 6)), std::nullopt);
}

TEST(CodingKeys, TextsAreTheFieldNamesMatchedExactly) {
  using StateKey = ContentState::CodingKeys;
  using AttributesKey = RecordingActivityAttributes::CodingKeys;
  static_assert(platform::codingKeyCount<StateKey> == 4);
  static_assert(platform::codingKeyCount<AttributesKey> == 1);
  EXPECT_EQ(stringValue(StateKey::phase), "phase");
  EXPECT_EQ(stringValue(StateKey::elapsed), "elapsed");
  EXPECT_EQ(stringValue(StateKey::runningSince), "runningSince");
  EXPECT_EQ(stringValue(StateKey::detail), "detail");
  EXPECT_EQ(stringValue(AttributesKey::title), "title");
  EXPECT_EQ(platform::codingKeyNamed<StateKey>("runningSince"), StateKey::runningSince);
  EXPECT_EQ(platform::codingKeyNamed<AttributesKey>("title"), AttributesKey::title);
  // "title" is a key of the other type, and "0" and "2" would be valid positions among the four
  // keys, so both a shared table and a lookup by index would be caught.
  for (const std::string_view text :
       {"runningsince", "running_since", "RunningSince", "Phase", "title", "0", "2", ""}) {
    EXPECT_EQ(platform::codingKeyNamed<StateKey>(text), std::nullopt) << text;
  }
  EXPECT_EQ(platform::codingKeyNamed<AttributesKey>("Title"), std::nullopt);
  EXPECT_EQ(platform::codingKeyNamed<AttributesKey>("0"), std::nullopt);
}

}  // namespace
}  // namespace brindlex
