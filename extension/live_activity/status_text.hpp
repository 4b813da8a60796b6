#pragma once

#include <string>

#include "extension/model/recording_activity_attributes.hpp"
#include "platform/localization/locale.hpp"

namespace brindlex {

/// The recording's one-line status, ready to show: "Recording", "Paused", "Saving…" or "Saved"
/// translated for the locale, or while interrupted the app's detail exactly as given (even
/// empty). An interrupted recording without a detail reads as paused. The result is never a
/// localization key again.
[[nodiscard]] std::string statusText(const ContentState& state, const platform::Locale& locale);

}  // namespace brindlex
