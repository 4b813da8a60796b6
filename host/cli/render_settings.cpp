/*
 * Turns option values typed on the command line into typed drawing settings. The parsers keep no
 * state and do not depend on each other; each returns the value or a usage error that names its
 * option. A locale is checked in two steps: its spelling first, and only then whether ICU knows
 * its language and region.
 */
#include "host/cli/render_settings.hpp"

#include <unicode/locid.h>

#include <cctype>
#include <string>

namespace brindlex::host {

namespace {

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Whether ICU knows the locale's language and, when it names one, its region: "xx", "english"
// and "en-XX" name no place a phone could be set to.
bool isKnownLocale(const platform::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale known = icu::Locale::forLanguageTag(locale.identifier, status);
  if (U_FAILURE(status) || known.isBogus()) return false;
  // ICU gives an empty three-letter code for a language or region it does not know. The region is
  // tested only when the tag names one, so "en" passes without a region.
  const std::string_view language = known.getISO3Language();
  const bool hasRegion = known.getCountry()[0] != '\0';
  return !language.empty() && (!hasRegion || known.getISO3Country()[0] != '\0');
}

}  // namespace

std::expected<ContentSizeCategory, HostError> parseTextSizeOption(std::string_view text) {
  auto category = parseContentSizeCategory(text);
  // The parse result is tested first, since an empty one must not be read. Sizes below large parse
  // well but are refused here, which relies on the enumerators running from small to large.
  if (!category || *category < ContentSizeCategory::large) {
    return std::unexpected(
        HostError::usage("--text-size", quoted(text) + " is not a widget text size (expected one of L xL xxL xxxL "
                                                       "AX1 AX2 AX3 AX4 AX5)"));
  }
  return *category;
}

std::expected<Device, HostError> parseDeviceOption(std::string_view text) {
  if (text == "393") return Device::width393;
  if (text == "430") return Device::width430;
  return std::unexpected(HostError::usage("--device", quoted(text) + " is not a phone width (expected 393 or 430)"));
}

std::expected<platform::SystemVersion, HostError> parseSystemOption(std::string_view text) {
  auto version = platform::SystemVersion::parse(text);
  if (!version) return std::unexpected(HostError::usage("--system", version.error()));
  // 16.0 is refused and 16.1 is accepted.
  if (!version->isAtLeast(oldestSupportedSystem)) {
    return std::unexpected(HostError::usage(
        "--system", quoted(text) + " is older than iOS 16.1, the oldest system the extension runs on"));
  }
  return *version;
}

std::expected<platform::Locale, HostError> parseLocaleOption(std::string_view text) {
  // The emptiness test must come before front(), which is undefined on an empty view. A text of 64
  // characters still passes, 65 do not. The casts are needed because the character functions are
  // undefined for negative values, which a plain char may hold.
  bool wellFormed = !text.empty() && text.size() <= 64 && std::isalpha(static_cast<unsigned char>(text.front()));
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') wellFormed = false;
  }
  if (!wellFormed) {
    return std::unexpected(
        HostError::usage("--locale", quoted(text) + " is not a locale identifier (such as en, de-CH, zh-Hant-TW)"));
  }
  platform::Locale locale = platform::Locale::named(text);
  if (!isKnownLocale(locale)) {
    return std::unexpected(HostError::usage(
        "--locale", quoted(text) + " is not a known language or region (such as en, de-CH, zh-Hant-TW)"));
  }
  return locale;
}

}  // namespace brindlex::host
