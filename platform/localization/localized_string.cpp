/*
 * Finds a translation by walking the locale's identifiers from specific to general, then copies it
 * out or falls back to the key or default text.
 */
#include "platform/localization/localized_string.hpp"

namespace platform {
namespace {

const std::string* findTranslation(std::string_view key, const Locale& locale, const Bundle& bundle) {
  for (const std::string_view language : locale.lookupChain()) {
    if (const StringTable* table = bundle.table(language)) {
      // A table without the key doesn't end the search: a text missing from "de-CH" may still come
      // from "de".
      if (const std::string* text = table->find(key)) return text;
    }
  }
  return nullptr;
}

}  // namespace

std::string localizedString(std::string_view key, const Locale& locale, const Bundle& bundle) {
  const std::string* text = findTranslation(key, locale, bundle);
  return text != nullptr ? *text : std::string(key);
}

std::string localizedString(const LocalizedStringResource& resource, const Locale& locale, const Bundle& bundle) {
  const std::string* text = findTranslation(resource.key, locale, bundle);
  return text != nullptr ? *text : resource.defaultValue;
}

}  // namespace platform
