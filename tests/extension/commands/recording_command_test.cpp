/*
 * Pins the text form of the recording commands: the raw strings and the way back from them, near
 * misses that must give no command, and hashes that agree with hashing the raw string itself. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "extension/commands/recording_command_center.hpp"
#include "platform/core/hasher.hpp"

namespace {

using brindlex::rawValue;
using platform::fromRawValue;
using Command = brindlex::RecordingCommandCenter::Command;

TEST(RecordingCommandTest, RawValuesAreTheCaseNamesAndReadBackExactly) {
  const struct {
    Command command;
    std::string_view raw;
  } table[] = {{Command::pause, "pause"}, {Command::resume, "resume"}, {Command::stop, "stop"}};
  for (const auto& row : table) {
    EXPECT_EQ(rawValue(row.command), row.raw);
    EXPECT_EQ(fromRawValue<Command>(row.raw), row.command) << row.raw;
  }
  EXPECT_EQ(sizeof(Command), 1u);
}

TEST(RecordingCommandTest, AnyOtherTextIsNoCommand) {
  using namespace std::string_view_literals;
  // The sv literals carry their length, so "stop\0"sv is five characters and must be refused;
  // built from a plain char pointer it would end at the zero and equal "stop".
  for (const std::string_view text :
       {""sv, "Pause"sv, "PAUSE"sv, "Resume"sv, "STOP"sv, " stop"sv, "stop "sv, "pause\n"sv, "stop\0"sv, "paus"sv,
        "pauses"sv, "0"sv, "1"sv, "save"sv, "stopRecording"sv}) {
    EXPECT_EQ(fromRawValue<Command>(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(RecordingCommandTest, EqualityAndHashingFollowTheRawText) {
  for (const Command a : brindlex::allRecordingCommands) {
    platform::Hasher asText;
    asText.combine(rawValue(a));
    EXPECT_EQ(platform::hashValue(a), asText.finalize()) << rawValue(a);
    EXPECT_EQ(std::hash<Command>{}(a), static_cast<std::size_t>(asText.finalize()));
    for (const Command b : brindlex::allRecordingCommands) {
      EXPECT_EQ(a == b, rawValue(a) == rawValue(b));
      if (a != b) {
        EXPECT_NE(platform::hashValue(a), platform::hashValue(b));
      }
    }
  }
}

}  // namespace
