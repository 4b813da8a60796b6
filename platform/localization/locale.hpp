#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A locale by its BCP 47 identifier ("de-CH", "ja", "en-US"). A value: the current locale
/// is read from the process once by the host and then passed along explicitly.
struct Locale {
  std::string identifier = "en";

  /// The locale the process environment names (LC_ALL, then LC_MESSAGES, then LANG), through
  /// ICU; "en" when none is set or it is "C"/"POSIX".
  [[nodiscard]] static Locale fromProcessEnvironment();

  /// The identifier made canonical through ICU ("de_CH.UTF-8" and "de-ch" give "de-CH").
  [[nodiscard]] static Locale named(std::string_view identifier);

  /// The identifiers to look strings up under, most specific first: "de-CH" gives
  /// {"de-CH", "de"}; "zh-Hant-TW" gives {"zh-Hant-TW", "zh-Hant", "zh"}.
  [[nodiscard]] std::vector<std::string> lookupChain() const;

  friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace platform
