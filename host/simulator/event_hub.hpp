#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brindlex::host {

/// One server-sent event: its type ("frame", "log") and its data, one line of JSON.
struct HubEvent {
  std::uint64_t sequence = 0;
  std::string type;
  std::string data;
};

/// Hands what the simulator publishes (on the main actor) to the pages listening (on the HTTP
/// server's threads). It keeps the latest event of each type marked `latestOnly` (the frame a
/// new page starts from) and the last `retained` others (the log), so a page that joins late
/// or reconnects sees the current picture and the recent steps.
class EventHub {
 public:
  explicit EventHub(std::size_t retained = 500) : retained_(retained) {}

  /// Adds an event. `latestOnly` replaces the kept event of the same type. Any thread.
  void publish(std::string type, std::string data, bool latestOnly = false);

  /// The kept events after `after`, in order, waiting up to `timeout` for one to come; empty
  /// when none came. Nothing once the hub is closed. Any thread.
  [[nodiscard]] std::optional<std::vector<HubEvent>> waitAfter(std::uint64_t after, std::chrono::milliseconds timeout);

  /// Wakes every waiter and makes `waitAfter` give nothing from now on, so the server's
  /// threads can finish their streams and stop.
  void close();

  [[nodiscard]] bool isClosed() const;

  /// The sequence number of the newest event published so far; 0 before the first.
  [[nodiscard]] std::uint64_t newestSequence() const;

 private:
  void keep(HubEvent event, bool latestOnly);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t retained_;
  std::uint64_t next_ = 1;
  std::deque<HubEvent> latest_;  // one per latest-only type
  std::deque<HubEvent> history_;
  bool closed_ = false;
};

/// The event in the server-sent events wire form: "event: <type>\nid: <n>\ndata: <data>\n\n".
/// The data is one line; any line break in it is sent as a further data line, as the format wants.
[[nodiscard]] std::string serverSentEvent(const HubEvent& event);

}  // namespace brindlex::host
