#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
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

/// The kept events at one moment, each already in its wire form, so that every stream sends
/// the same bytes without copying them.
struct HubSnapshot {
  struct Sent {
    std::uint64_t sequence = 0;
    std::shared_ptr<const std::string> wire;
    /// One of the kept latest-only events (the current frame): a new page gets it whatever its sequence.
    bool latestOnly = false;
  };
  /// In order of sequence.
  std::vector<Sent> events;
  std::uint64_t newest = 0;
  bool closed = false;
};

/// How many of the other events (the log) a page that joins anew is sent, after the latest-only ones.
inline constexpr std::size_t freshStreamHistory = 50;

/// Hands what the simulator publishes (on the main actor) to the pages listening (on the HTTP
/// server's thread). It keeps the latest event of each type marked `latestOnly` (the frame a
/// new page starts from) and the last `retained` others (the log), so a page that joins late
/// or reconnects sees the current picture and the recent steps, and one that fell behind skips
/// the frames it missed instead of working through them.
class EventHub {
 public:
  explicit EventHub(std::size_t retained = 500) : retained_(retained) {}

  /// Adds an event. `latestOnly` replaces the kept event of the same type. Any thread.
  void publish(std::string type, std::string data, bool latestOnly = false);

  /// The kept events after `after`, in order; nothing once the hub is closed. Any thread.
  [[nodiscard]] std::optional<std::vector<HubEvent>> eventsAfter(std::uint64_t after) const;

  /// The kept events now, shared with every caller until the next change. Any thread.
  [[nodiscard]] std::shared_ptr<const HubSnapshot> snapshot() const;

  /// Called after every publish and on close, on the thread that did it; it must only hand
  /// the news on. Replacing it (with nothing, say) waits for a call in progress. Any thread.
  void setListener(std::function<void()> listener);

  /// Ends every stream and ignores later events.
  void close();

  [[nodiscard]] bool isClosed() const;

  /// The sequence number of the newest event published so far; 0 before the first.
  [[nodiscard]] std::uint64_t newestSequence() const;

 private:
  struct Kept {
    HubEvent event;
    std::shared_ptr<const std::string> wire;
  };

  void keep(Kept kept, bool latestOnly);
  void tell();

  mutable std::mutex mutex_;
  std::size_t retained_;
  std::uint64_t next_ = 1;
  std::deque<Kept> latest_;  // one per latest-only type
  std::deque<Kept> history_;
  bool closed_ = false;
  mutable std::shared_ptr<const HubSnapshot> snapshot_;  // made on demand, dropped on change

  std::mutex listenerMutex_;
  std::function<void()> listener_;
};

/// The event in the server-sent events wire form: "event: <type>\nid: <n>\ndata: <data>\n\n".
/// The data is one line; any line break in it is sent as a further data line, as the format wants.
[[nodiscard]] std::string serverSentEvent(const HubEvent& event);

}  // namespace brindlex::host
