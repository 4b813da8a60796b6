#include <gtest/gtest.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/recording_command_center.hpp"
#include "extension/commands/resume_recording_intent.hpp"
#include "extension/commands/stop_recording_intent.hpp"
#include "platform/runtime/blocking_wait.hpp"
#include "tests/extension/commands/command_test_support.hpp"

namespace {

using brindlex::RecordingCommandCenter;
using testing_support::Command;
using testing_support::CommandCenterTest;

constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();

std::size_t indexOf(Command command) { return static_cast<std::size_t>(command); }

// One sequence for every event of the run. Its read-modify-writes order the events: a perform
// whose start is numbered after a handler change began after that change was made.
std::atomic<std::uint64_t> clock{0};
std::uint64_t tick() { return clock.fetch_add(1); }

/// One installed handler, with the span of the sequence during which it was installed.
struct Installation {
  std::uint64_t installedAt = 0;
  std::uint64_t removedAt = never;
  std::array<std::atomic<int>, 3> received{};
};

/// A stretch of the sequence with no handler installed.
struct EmptySpan {
  std::uint64_t from = 0;
  std::uint64_t to = never;
};

struct PerformRecord {
  Command command;
  std::uint64_t start;
  std::uint64_t end;
};

RecordingCommandCenter::Handler countingHandler(const std::shared_ptr<Installation>& installation) {
  return [installation](Command command) -> boost::asio::awaitable<void> {
    installation->received[indexOf(command)].fetch_add(1);
    // Some calls give up their thread a few times, so that calls overlap and finish out of order.
    static std::atomic<unsigned> calls{0};
    for (unsigned hops = calls.fetch_add(1) % 3; hops > 0; --hops)
      co_await boost::asio::post(boost::asio::use_awaitable);
  };
}

void performBlocking(Command command) {
  switch (command) {
    case Command::pause: (void)platform::blockingWait(brindlex::PauseRecordingIntent{}.perform()); return;
    case Command::resume: (void)platform::blockingWait(brindlex::ResumeRecordingIntent{}.perform()); return;
    case Command::stop: (void)platform::blockingWait(brindlex::StopRecordingIntent{}.perform()); return;
  }
}

// Each perform's send reads the handler once, somewhere between the perform's start and end,
// and the main actor orders that read against every change. So an installation must receive
// every perform that ran wholly within its span, and only performs that overlapped it; a
// perform that ran wholly within an empty span reaches no one.
TEST_F(CommandCenterTest, ThousandsOfPerformsWhileTheHandlerIsReplacedAndClearedAtRandom) {
  constexpr int senders = 8;
  constexpr int performsEach = 500;
  constexpr int maxChanges = 2000;  // keeps the final check quick under sanitizers

  std::deque<std::shared_ptr<Installation>> installations;
  std::vector<EmptySpan> emptySpans{EmptySpan{tick(), never}};  // the fixture left no handler
  std::vector<std::vector<PerformRecord>> records(senders);
  std::atomic<int> sendersDone{0};

  std::vector<std::thread> threads;
  threads.reserve(senders);
  for (int sender = 0; sender < senders; ++sender) {
    threads.emplace_back([&, sender] {
      records[sender].reserve(performsEach);
      for (int i = 0; i < performsEach; ++i) {
        const Command command = brindlex::allRecordingCommands[(i + sender) % 3];
        const std::uint64_t start = tick();
        performBlocking(command);
        records[sender].push_back({command, start, tick()});
      }
      sendersDone.fetch_add(1);
    });
  }

  const unsigned seed = 20240611;
  std::mt19937 random(seed);
  main.runUntilDone([&]() -> boost::asio::awaitable<void> {
    RecordingCommandCenter& center = RecordingCommandCenter::shared();
    std::shared_ptr<Installation> current;
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
    for (int changes = 0; sendersDone.load() < senders; ++changes) {
      if (changes < maxChanges) {
        const std::uint64_t now = tick();
        if (current) {
          current->removedAt = now;
        } else {
          emptySpans.back().to = now;
        }
        if (random() % 4 == 0) {
          current = nullptr;
          center.clearHandler();
          emptySpans.push_back(EmptySpan{now, never});
        } else {
          current = std::make_shared<Installation>();
          current->installedAt = now;
          installations.push_back(current);
          center.setHandler(countingHandler(current));
        }
      }
      timer.expires_after(std::chrono::microseconds(random() % 300));
      co_await timer.async_wait(boost::asio::use_awaitable);
    }
  });
  for (std::thread& thread : threads) thread.join();

  std::vector<PerformRecord> all;
  for (const auto& perSender : records) all.insert(all.end(), perSender.begin(), perSender.end());
  ASSERT_EQ(all.size(), static_cast<std::size_t>(senders * performsEach)) << "every perform completed";

  std::array<int, 3> sent{};
  for (const PerformRecord& record : all) ++sent[indexOf(record.command)];

  std::array<int, 3> delivered{};
  for (const auto& installation : installations) {
    std::array<int, 3> within{};
    std::array<int, 3> overlapping{};
    for (const PerformRecord& record : all) {
      if (record.start > installation->installedAt && record.end < installation->removedAt) {
        ++within[indexOf(record.command)];
      }
      if (record.start < installation->removedAt && record.end > installation->installedAt) {
        ++overlapping[indexOf(record.command)];
      }
    }
    for (const Command command : brindlex::allRecordingCommands) {
      const int received = installation->received[indexOf(command)].load();
      EXPECT_GE(received, within[indexOf(command)])
          << brindlex::rawValue(command) << " lost by the handler installed at " << installation->installedAt
          << " (seed " << seed << ")";
      EXPECT_LE(received, overlapping[indexOf(command)])
          << brindlex::rawValue(command) << " reached the handler installed at " << installation->installedAt
          << " from outside its span (seed " << seed << ")";
      delivered[indexOf(command)] += received;
    }
  }

  std::array<int, 3> undeliverable{};
  for (const EmptySpan& span : emptySpans) {
    for (const PerformRecord& record : all) {
      if (record.start > span.from && record.end < span.to) ++undeliverable[indexOf(record.command)];
    }
  }
  for (const Command command : brindlex::allRecordingCommands) {
    EXPECT_LE(delivered[indexOf(command)] + undeliverable[indexOf(command)], sent[indexOf(command)])
        << brindlex::rawValue(command) << " delivered more often than sent";
  }
  EXPECT_GT(delivered[0] + delivered[1] + delivered[2], 0) << "no perform ever met a handler";
}

}  // namespace
