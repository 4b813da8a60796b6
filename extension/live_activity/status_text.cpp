#include "extension/live_activity/status_text.hpp"

#include "extension/localization/extension_bundle.hpp"
#include "platform/localization/localized_string.hpp"

namespace brindlex {

std::string statusText(const ContentState& state, const platform::Locale& locale) {
  const auto localized = [&](std::string_view key) {
    return platform::localizedString(key, locale, extensionBundle());
  };
  switch (state.phase) {
    case Phase::recording: return localized("Recording");
    case Phase::paused: return localized("Paused");
    case Phase::interrupted:
      // The detail is the app's own text, already in the user's language.
      if (state.detail) return *state.detail;
      return localized("Paused");
    case Phase::saving: return localized("Saving\u2026");
    case Phase::saved: return localized("Saved");
  }
  // A phase byte outside the five cases can only come from memory corruption; show no status.
  return {};
}

}  // namespace brindlex
