#pragma once

#include <cstdint>
#include <string_view>

#include "platform/coder/raw_text_value.hpp"

namespace brindlex::host {

/// What a Live Activity push asks of the phone (its `aps.event`).
enum class PushEvent : std::uint8_t {
  /// Starts a new activity with the payload's attributes (push-to-start, iOS 17.2 on).
  start,
  /// Replaces the running activity's content state (iOS 16.1 on).
  update,
  /// Ends the running activity, which stays on the Lock Screen until its dismissal date.
  end,
};

inline constexpr platform::EnumText<PushEvent> pushEventRawValues[] = {
    {PushEvent::start, "start"},
    {PushEvent::update, "update"},
    {PushEvent::end, "end"},
};

[[nodiscard]] constexpr const auto& rawValueTable(PushEvent) noexcept { return pushEventRawValues; }

}  // namespace brindlex::host
