/*
 * Numbers the published events, keeps some of them with their wire text, and hands them out as a
 * list or a cached snapshot. One mutex guards the events and the cache, a second the listener. The
 * listener is told after the first is released, so it can read the hub. Closing empties the store
 * and tells the listener one last time.
 */
#include "host/simulator/event_hub.hpp"

#include <algorithm>
#include <utility>

namespace brindlex::host {

void EventHub::publish(std::string type, std::string data, bool latestOnly) {
  {
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    HubEvent event{next_++, std::move(type), std::move(data)};
    auto wire = std::make_shared<const std::string>(serverSentEvent(event));
    keep(Kept{std::move(event), std::move(wire)}, latestOnly);
    snapshot_.reset();
  }
  tell();
}

void EventHub::keep(Kept kept, bool latestOnly) {
  if (latestOnly) {
    // The replacement goes to the back under its new number: a type published as 3 and then 7
    // leaves only 7.
    std::erase_if(latest_, [&](const Kept& old) { return old.event.type == kept.event.type; });
    latest_.push_back(std::move(kept));
    return;
  }
  history_.push_back(std::move(kept));
  while (history_.size() > retained_) history_.pop_front();
}

std::optional<std::vector<HubEvent>> EventHub::eventsAfter(std::uint64_t after) const {
  const std::lock_guard lock(mutex_);
  if (closed_) return std::nullopt;
  std::vector<HubEvent> events;
  for (const auto* kept : {&latest_, &history_}) {
    for (const Kept& one : *kept) {
      if (one.event.sequence > after) events.push_back(one.event);
    }
  }
  // The two lists interleave, say 7 in one and 5, 6, 8 in the other, so joining them isn't enough.
  std::sort(events.begin(), events.end(), [](const HubEvent& a, const HubEvent& b) { return a.sequence < b.sequence; });
  return events;
}

std::shared_ptr<const HubSnapshot> EventHub::snapshot() const {
  const std::lock_guard lock(mutex_);
  if (snapshot_) return snapshot_;
  auto made = std::make_shared<HubSnapshot>();
  // The counter holds the next number to give, so this is 0 before the first event.
  made->newest = next_ - 1;
  made->closed = closed_;
  if (!closed_) {
    made->events.reserve(latest_.size() + history_.size());
    for (const Kept& one : latest_) made->events.push_back(HubSnapshot::Sent{one.event.sequence, one.wire, true});
    for (const Kept& one : history_) made->events.push_back(HubSnapshot::Sent{one.event.sequence, one.wire, false});
    std::sort(made->events.begin(), made->events.end(),
              [](const HubSnapshot::Sent& a, const HubSnapshot::Sent& b) { return a.sequence < b.sequence; });
  }
  snapshot_ = std::move(made);
  return snapshot_;
}

void EventHub::setListener(std::function<void()> listener) {
  const std::lock_guard lock(listenerMutex_);
  listener_ = std::move(listener);
}

void EventHub::tell() {
  // Held during the call, which makes setListener wait for it. The mutex isn't recursive, so a
  // listener must not publish or replace itself from inside the call.
  const std::lock_guard lock(listenerMutex_);
  if (listener_) listener_();
}

void EventHub::close() {
  {
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    latest_.clear();
    history_.clear();
    snapshot_.reset();
  }
  tell();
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
  out.reserve(out.size() + event.data.size() + 2);
  for (const char c : event.data) {
    // "a\r\nb" becomes two data lines, "a" and "b"; a lone carriage return is dropped without a
    // break.
    if (c == '\n') {
      out += "\ndata: ";
    } else if (c != '\r') {
      out += c;
    }
  }
  // The blank line is what ends an event for the browser.
  out += "\n\n";
  return out;
}

}  // namespace brindlex::host
