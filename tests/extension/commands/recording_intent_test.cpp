/*
 * Checks what the three recording intents declare: names, titles, commands, the platform defaults
 * they inherit, and their catalog entries. intentTable pairs an intent with the English title and
 * the command expected of it, and several tests walk that table, so a new intent gets their checks
 * by being added there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/recording_intent_catalog.hpp"
#include "extension/commands/resume_recording_intent.hpp"
#include "extension/commands/stop_recording_intent.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "platform/intents/app_intent.hpp"
#include "platform/intents/live_activity_intent.hpp"
#include "platform/localization/localized_string.hpp"
#include "platform/view/intent_reference.hpp"

namespace {

using brindlex::PauseRecordingIntent;
using brindlex::ResumeRecordingIntent;
using brindlex::StopRecordingIntent;
using Command = brindlex::RecordingCommandCenter::Command;

static_assert(platform::IsLiveActivityIntent<PauseRecordingIntent>);
static_assert(platform::IsLiveActivityIntent<ResumeRecordingIntent>);
static_assert(platform::IsLiveActivityIntent<StopRecordingIntent>);

struct IntentRow {
  std::string_view typeName;
  std::string_view title;
  Command command;
  // Kept as a function so that building a row doesn't read the title; the tests decide when and on
  // which thread that happens.
  platform::LocalizedStringResource (*readTitle)();
};

template <class Intent>
IntentRow rowOf(std::string_view title, Command command) {
  return {Intent::typeName, title, command, &Intent::title};
}

std::vector<IntentRow> intentTable() {
  return {rowOf<PauseRecordingIntent>("Pause Recording", Command::pause),
          rowOf<ResumeRecordingIntent>("Resume Recording", Command::resume),
          rowOf<StopRecordingIntent>("Stop and Save Recording", Command::stop)};
}

TEST(RecordingIntentTest, NamesTitlesAndCommands) {
  EXPECT_EQ(PauseRecordingIntent::typeName, "PauseRecordingIntent");
  EXPECT_EQ(ResumeRecordingIntent::typeName, "ResumeRecordingIntent");
  EXPECT_EQ(StopRecordingIntent::typeName, "StopRecordingIntent");
  EXPECT_EQ(PauseRecordingIntent::command, Command::pause);
  EXPECT_EQ(ResumeRecordingIntent::command, Command::resume);
  EXPECT_EQ(StopRecordingIntent::command, Command::stop) << "the title says save; the command is plain stop";
  for (const IntentRow& row : intentTable()) {
    const platform::LocalizedStringResource title = row.readTitle();
    EXPECT_EQ(title.key, row.title) << row.typeName;
    EXPECT_EQ(title.defaultValue, row.title) << row.typeName;
  }
}

TEST(RecordingIntentTest, EachTitleIsAKeyEveryStringTableTranslates) {
  // The title is looked up, not shown as written: a key the tables lack would show English
  // on every phone.
  const platform::Bundle& strings = brindlex::extensionBundle();
  // With no tables the loops below would check nothing and the test would pass.
  ASSERT_FALSE(strings.tables.empty());
  for (const IntentRow& row : intentTable()) {
    for (const auto& [language, table] : strings.tables) {
      SCOPED_TRACE(std::string(row.typeName) + " in " + language);
      const auto entry = table.entries.find(std::string(row.title));
      ASSERT_NE(entry, table.entries.end());
      // An entry equal to the key would still show English, so a table can't pass by copying the
      // key.
      EXPECT_NE(entry->second, row.title);
      EXPECT_EQ(platform::localizedString(row.readTitle(), platform::Locale{language}, strings), entry->second);
    }
  }
}

// Runs in a fresh process, so that these reads are the first ones: the one-time guard must
// make every thread see one complete resource (tsan watches for a race in its creation).
TEST(RecordingIntentTest, ConcurrentFirstReadsOfATitleAllSeeTheSameResource) {
  // The threadsafe style starts the test program afresh for the child instead of continuing from a
  // fork, so a title already read by an earlier test doesn't spoil the first read there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        constexpr int readers = 16;
        std::latch start(readers);
        std::vector<std::thread> threads;
        threads.reserve(readers);
        std::vector<int> wrong(readers, 0);
        for (int reader = 0; reader < readers; ++reader) {
          threads.emplace_back([&, reader] {
            // Holds the threads until all 16 have arrived, so that their first reads fall as close
            // together as possible.
            start.arrive_and_wait();
            for (const IntentRow& row : intentTable()) {
              // A thread counts mismatches in its own slot of the vector, so the counters need no
              // lock.
              if (row.readTitle() != platform::LocalizedStringResource::literal(std::string(row.title)))
                ++wrong[reader];
            }
          });
        }
        int total = 0;
        for (int reader = 0; reader < readers; ++reader) {
          // Joining first makes the thread's count final before it is added. Any mismatch makes
          // the total nonzero and the child exits with 1, which the parent sees as a failed
          // EXPECT_EXIT.
          threads[reader].join();
          total += wrong[reader];
        }
        std::exit(total == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// An intent keeps a default when it declares nothing of that name: the name then means the
// platform's own member, the same object, so that a later default reaches the intent too.
template <class Intent>
void expectPlatformDefaults() {
  using Base = platform::AppIntent<Intent>;
  SCOPED_TRACE(std::string(Intent::typeName));
  // Addresses are compared, not values: a redeclaration in the intent with the same value would
  // pass a value comparison but has an address of its own.
  EXPECT_EQ(&Intent::openAppWhenRun, &Base::openAppWhenRun);
  EXPECT_EQ(&Intent::supportedModes, &Base::supportedModes);
  EXPECT_EQ(&Intent::authenticationPolicy, &Base::authenticationPolicy);
  EXPECT_EQ(&Intent::isDiscoverable, &Base::isDiscoverable);
  EXPECT_EQ(&Intent::parameterSummary, &Base::parameterSummary);
  EXPECT_EQ(&Intent::description, &Base::description);
  EXPECT_EQ(Intent::persistentIdentifier(), Intent::typeName);
}

TEST(RecordingIntentTest, EachIntentKeepsEveryPlatformDefault) {
  expectPlatformDefaults<PauseRecordingIntent>();
  expectPlatformDefaults<ResumeRecordingIntent>();
  expectPlatformDefaults<StopRecordingIntent>();
}

TEST(RecordingIntentCatalogTest, FindsEachIntentByItsExactTypeName) {
  const platform::IntentCatalog catalog = brindlex::recordingIntentCatalog();
  // Must hold before the loop, which indexes the entries by the table's positions; it also catches
  // an extra entry that the loop would not visit.
  ASSERT_EQ(catalog.entries().size(), 3u);
  const std::vector<IntentRow> table = intentTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(catalog.entries()[i].typeName, table[i].typeName);
    const platform::IntentCatalog::Entry* entry = catalog.find(table[i].typeName);
    ASSERT_NE(entry, nullptr) << table[i].typeName;
    EXPECT_EQ(entry->title().key, table[i].title);
  }
  EXPECT_TRUE(catalog.contains(platform::IntentReference::of<StopRecordingIntent>()));
  // Near misses in turn: nothing at all, another case, a trailing space and two prefixes, so a
  // lookup that trims, folds case or matches by prefix fails here.
  for (const std::string_view name : {"", "pauseRecordingIntent", "PauseRecordingIntent ", "PauseRecording", "Pause"}) {
    EXPECT_EQ(catalog.find(name), nullptr) << '"' << name << '"';
    EXPECT_FALSE(catalog.contains(platform::IntentReference{name}));
  }
}

}  // namespace
