#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/localization/locale.hpp"

namespace platform {

/// `Locale::named` for the few locale texts a host sends again and again: each distinct text
/// goes through ICU once while it stays among the last few seen. A value its owner keeps.
class LocaleCache {
 public:
  /// What `Locale::named(identifier)` gives.
  [[nodiscard]] const Locale& named(std::string_view identifier);

 private:
  struct Entry {
    std::string text;
    Locale locale;
    bool used = false;
  };
  std::array<Entry, 8> entries_{};
  // The entry the next new text replaces, round the array.
  std::size_t next_ = 0;
};

}  // namespace platform
