#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/date.hpp"

namespace platform {

/// When the host should ask a provider for a new timeline.
class TimelineReloadPolicy {
 public:
  enum class Kind : std::uint8_t {
    /// After the last entry's date has passed.
    atEnd,
    /// Only on the host's own account (a reload the app asks for, a new placement).
    never,
    /// Once a given moment has passed.
    after,
  };

  [[nodiscard]] static constexpr TimelineReloadPolicy atEnd() noexcept { return TimelineReloadPolicy(Kind::atEnd, {}); }
  [[nodiscard]] static constexpr TimelineReloadPolicy never() noexcept { return TimelineReloadPolicy(Kind::never, {}); }
  [[nodiscard]] static constexpr TimelineReloadPolicy after(Date date) noexcept {
    return TimelineReloadPolicy(Kind::after, date);
  }

  [[nodiscard]] constexpr Kind kind() const noexcept { return kind_; }
  /// The moment of an `after` policy; none for the others.
  [[nodiscard]] constexpr std::optional<Date> date() const noexcept {
    return kind_ == Kind::after ? std::optional<Date>(date_) : std::nullopt;
  }

  friend constexpr bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;

 private:
  constexpr TimelineReloadPolicy(Kind kind, Date date) noexcept : kind_(kind), date_(date) {}

  Kind kind_;
  Date date_;
};

/// The kind's name as written in code ("never").
[[nodiscard]] constexpr std::string_view name(TimelineReloadPolicy::Kind kind) noexcept {
  switch (kind) {
    case TimelineReloadPolicy::Kind::atEnd: return "atEnd";
    case TimelineReloadPolicy::Kind::never: return "never";
    case TimelineReloadPolicy::Kind::after: return "after";
  }
  return "atEnd";
}

}  // namespace platform
