#pragma once

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/coder/raw_text_value.hpp"

namespace brindlex {

/// Each phase's raw value is its name; it's the phase's only external form.
/// `platform::rawValue(phase)` gives it and `platform::fromRawValue<Phase>(text)` reads it back.
inline constexpr platform::EnumText<Phase> phaseRawValues[] = {
    {Phase::recording, "recording"}, {Phase::paused, "paused"}, {Phase::interrupted, "interrupted"},
    {Phase::saving, "saving"},       {Phase::saved, "saved"},
};

[[nodiscard]] constexpr const auto& rawValueTable(Phase) noexcept { return phaseRawValues; }

using platform::rawValue;

}  // namespace brindlex
