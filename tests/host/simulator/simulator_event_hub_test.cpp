#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/simulator/event_hub.hpp"

namespace {

using brindlex::host::EventHub;
using brindlex::host::HubEvent;
using namespace std::chrono_literals;

std::vector<std::string> describe(const std::vector<HubEvent>& events) {
  std::vector<std::string> out;
  for (const HubEvent& event : events)
    out.push_back(std::to_string(event.sequence) + " " + event.type + " " + event.data);
  return out;
}

TEST(EventHub, KeepsTheLatestFrameAndTheRecentLogInOrder) {
  EventHub hub(2);
  hub.publish("log", "a");
  hub.publish("frame", "first", true);
  hub.publish("log", "b");
  hub.publish("frame", "second", true);
  hub.publish("log", "c");
  // The first frame gave way to the second; of the log, the last two remain.
  const auto all = hub.waitAfter(0, 0ms);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(describe(*all), (std::vector<std::string>{"3 log b", "4 frame second", "5 log c"}));
  const auto later = hub.waitAfter(4, 0ms);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(describe(*later), (std::vector<std::string>{"5 log c"}));
  EXPECT_EQ(hub.newestSequence(), 5u);
}

TEST(EventHub, AWaiterWakesForTheNextEventAndTimesOutWithoutOne) {
  EventHub hub;
  const auto none = hub.waitAfter(0, 10ms);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());

  std::thread publisher([&] {
    std::this_thread::sleep_for(20ms);
    hub.publish("log", "late");
  });
  const auto woken = hub.waitAfter(0, 10s);
  publisher.join();
  ASSERT_TRUE(woken.has_value());
  EXPECT_EQ(describe(*woken), (std::vector<std::string>{"1 log late"}));
}

TEST(EventHub, ClosingWakesEveryWaiterAndEndsTheStreams) {
  EventHub hub;
  std::vector<std::thread> waiters;
  std::atomic<int> ended{0};
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (!hub.waitAfter(0, 30s).has_value()) ended.fetch_add(1);
    });
  }
  std::this_thread::sleep_for(20ms);
  hub.close();
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(ended.load(), 3);
  hub.publish("log", "after");
  EXPECT_FALSE(hub.waitAfter(0, 0ms).has_value());
  EXPECT_TRUE(hub.isClosed());
}

TEST(ServerSentEvent, OneEventPerBlockWithItsIdAndEachLineAsData) {
  EXPECT_EQ(brindlex::host::serverSentEvent(HubEvent{7, "frame", R"({"a":1})"}),
            "event: frame\nid: 7\ndata: {\"a\":1}\n\n");
  // A line break can't end the event early: it continues as another data line.
  EXPECT_EQ(brindlex::host::serverSentEvent(HubEvent{8, "log", "one\r\ntwo\n\nthree"}),
            "event: log\nid: 8\ndata: one\ndata: two\ndata: \ndata: three\n\n");
}

}  // namespace
