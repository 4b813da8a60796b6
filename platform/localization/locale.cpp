#include "platform/localization/locale.hpp"

#include <unicode/locid.h>

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::string_view fallbackIdentifier = "en";

// POSIX names carry a codeset ("de_CH.UTF-8") and a modifier ("de_DE@euro") that say nothing
// about the language; ICU would turn the modifier into a keyword we don't want.
std::string_view withoutCodesetAndModifier(std::string_view name) { return name.substr(0, name.find_first_of(".@")); }

const char* nonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

Locale Locale::fromProcessEnvironment() {
  // The POSIX order of precedence for message text.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = nonEmptyVariable(variable)) return named(value);
  }
  return Locale{};
}

Locale Locale::named(std::string_view identifier) {
  std::string tag(withoutCodesetAndModifier(identifier));
  if (tag.empty() || tag == "C" || tag == "POSIX") return Locale{std::string(fallbackIdentifier)};
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale parsed = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || parsed.isBogus() || *parsed.getLanguage() == '\0') {
    return Locale{std::string(fallbackIdentifier)};
  }
  std::string canonical = parsed.toLanguageTag<std::string>(status);
  if (U_FAILURE(status) || canonical.empty()) return Locale{std::string(fallbackIdentifier)};
  return Locale{std::move(canonical)};
}

LookupChain Locale::lookupChain() const& noexcept {
  // Extensions and private use ("-u-ca-buddhist", "-x-…") start at a one-letter subtag; they
  // never name a table, so the chain starts from what comes before them.
  std::string_view base = identifier;
  for (std::size_t start = 0; start < base.size();) {
    const std::size_t end = std::min(base.find('-', start), base.size());
    if (end - start == 1 && start > 0) {
      base = base.substr(0, start - 1);
      break;
    }
    start = end + 1;
  }
  return LookupChain(base);
}

}  // namespace platform
