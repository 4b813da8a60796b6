/*
 * Answers repeated texts from a ring of eight entries; a hit doesn't renew its entry, and the
 * eighth later miss overwrites the returned locale.
 */
#include "platform/localization/locale_cache.hpp"

namespace platform {

const Locale& LocaleCache::named(std::string_view identifier) {
  for (const Entry& entry : entries_) {
    if (entry.used && entry.text == identifier) return entry.locale;
  }
  Entry& entry = entries_[next_];
  next_ = (next_ + 1) % entries_.size();
  entry.locale = Locale::named(identifier);
  entry.text.assign(identifier);
  entry.used = true;
  return entry.locale;
}

}  // namespace platform
