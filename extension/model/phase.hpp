#pragma once

#include <optional>
#include <string_view>

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/coder/raw_text_value.hpp"

namespace brindlex {

/// Each phase's raw value is its name; it's the phase's only external form.
inline constexpr platform::EnumText<Phase> phaseRawValues[] = {
    {Phase::recording, "recording"}, {Phase::paused, "paused"}, {Phase::interrupted, "interrupted"},
    {Phase::saving, "saving"},       {Phase::saved, "saved"},
};

[[nodiscard]] constexpr const auto& rawValueTable(Phase) noexcept { return phaseRawValues; }

/// `rawValue(phase)`: the phase's raw value ("interrupted").
using platform::rawValue;

/// The phase whose raw value is exactly `text`, letter case included.
[[nodiscard]] constexpr std::optional<Phase> phaseFromRawValue(std::string_view text) noexcept {
  return platform::fromRawValue<Phase>(text);
}

}  // namespace brindlex
