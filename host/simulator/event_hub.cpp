#include "host/simulator/event_hub.hpp"

#include <algorithm>
#include <utility>

namespace brindlex::host {

void EventHub::publish(std::string type, std::string data, bool latestOnly) {
  {
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    keep(HubEvent{next_++, std::move(type), std::move(data)}, latestOnly);
  }
  changed_.notify_all();
}

void EventHub::keep(HubEvent event, bool latestOnly) {
  if (latestOnly) {
    std::erase_if(latest_, [&](const HubEvent& kept) { return kept.type == event.type; });
    latest_.push_back(std::move(event));
    return;
  }
  history_.push_back(std::move(event));
  while (history_.size() > retained_) history_.pop_front();
}

std::optional<std::vector<HubEvent>> EventHub::waitAfter(std::uint64_t after, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, timeout, [&] { return closed_ || next_ - 1 > after; });
  if (closed_) return std::nullopt;
  std::vector<HubEvent> events;
  for (const auto* kept : {&latest_, &history_}) {
    for (const HubEvent& event : *kept) {
      if (event.sequence > after) events.push_back(event);
    }
  }
  std::sort(events.begin(), events.end(), [](const HubEvent& a, const HubEvent& b) { return a.sequence < b.sequence; });
  return events;
}

void EventHub::close() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

bool EventHub::isClosed() const {
  const std::lock_guard lock(mutex_);
  return closed_;
}

std::uint64_t EventHub::newestSequence() const {
  const std::lock_guard lock(mutex_);
  return next_ - 1;
}

std::string serverSentEvent(const HubEvent& event) {
  std::string out = "event: " + event.type + "\nid: " + std::to_string(event.sequence) + "\ndata: ";
  for (const char c : event.data) {
    if (c == '\n') {
      out += "\ndata: ";
    } else if (c != '\r') {
      out += c;
    }
  }
  out += "\n\n";
  return out;
}

}  // namespace brindlex::host
