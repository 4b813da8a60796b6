/*
 * Checks the hub that numbers published events, keeps a bounded log and the latest frame, and
 * hands them out as a list or as a snapshot in wire form. The tests publish, read back by sequence
 * number, watch the listener through a close, and check the text of single server-sent events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/simulator/event_hub.hpp"

namespace {

using brindlex::host::EventHub;
using brindlex::host::HubEvent;

std::vector<std::string> describe(const std::vector<HubEvent>& events) {
  std::vector<std::string> out;
  out.reserve(events.size());
  for (const HubEvent& event : events)
    out.push_back(std::to_string(event.sequence) + " " + event.type + " " + event.data);
  return out;
}

TEST(EventHub, KeepsTheLatestFrameAndTheRecentLogInOrder) {
  // The 2 bounds the log alone. The publishes get sequences 1 to 5: log a (1) falls out when c
  // arrives, and the first frame (2) is replaced by the second (4).
  EventHub hub(2);
  hub.publish("log", "a");
  hub.publish("frame", "first", true);
  hub.publish("log", "b");
  hub.publish("frame", "second", true);
  hub.publish("log", "c");
  // The first frame gave way to the second; of the log, the last two remain.
  const auto all = hub.eventsAfter(0);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(describe(*all), (std::vector<std::string>{"3 log b", "4 frame second", "5 log c"}));
  // The number given is the last one already seen, so event 4 itself is left out.
  const auto later = hub.eventsAfter(4);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(describe(*later), (std::vector<std::string>{"5 log c"}));
  EXPECT_EQ(hub.newestSequence(), 5u);

  // The snapshot holds the same events in their wire form, shared until the next change.
  const auto snapshot = hub.snapshot();
  std::vector<std::string> wires;
  for (const auto& sent : snapshot->events) wires.push_back(std::to_string(sent.sequence) + " " + *sent.wire);
  EXPECT_EQ(wires,
            (std::vector<std::string>{"3 event: log\nid: 3\ndata: b\n\n", "4 event: frame\nid: 4\ndata: second\n\n",
                                      "5 event: log\nid: 5\ndata: c\n\n"}));
  // With no publish in between, the same snapshot comes back instead of a new one being built.
  EXPECT_EQ(hub.snapshot(), snapshot);
  hub.publish("log", "d");
  EXPECT_NE(hub.snapshot(), snapshot);
  EXPECT_EQ(hub.snapshot()->newest, 6u);
}

TEST(EventHub, TellsItsListenerOfEveryChangeAndOfTheClose) {
  EventHub hub;
  int told = 0;
  hub.setListener([&] { ++told; });
  hub.publish("log", "one");
  hub.publish("frame", "f", true);
  EXPECT_EQ(told, 2);
  hub.close();
  // The close tells the listener once more; the publish after it is dropped without a call, so the
  // count stays at 3.
  EXPECT_EQ(told, 3);
  EXPECT_TRUE(hub.snapshot()->closed);
  EXPECT_TRUE(hub.snapshot()->events.empty());
  hub.publish("log", "after");
  EXPECT_EQ(told, 3);
  // Nothing at all, and not an empty list, is how a reader learns that the hub has closed.
  EXPECT_FALSE(hub.eventsAfter(0).has_value());
  EXPECT_TRUE(hub.isClosed());
  // The listener refers to told, which is destroyed before hub because it was declared later, so
  // it is taken off first.
  hub.setListener(nullptr);
}

TEST(ServerSentEvent, OneEventPerBlockWithItsIdAndEachLineAsData) {
  EXPECT_EQ(brindlex::host::serverSentEvent(HubEvent{7, "frame", R"({"a":1})"}),
            "event: frame\nid: 7\ndata: {\"a\":1}\n\n");
  // A line break can't end the event early: it continues as another data line.
  EXPECT_EQ(brindlex::host::serverSentEvent(HubEvent{8, "log", "one\r\ntwo\n\nthree"}),
            "event: log\nid: 8\ndata: one\ndata: two\ndata: \ndata: three\n\n");
}

}  // namespace
