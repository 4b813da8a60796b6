#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

/// One language's translations: each key with the text shown for it.
struct StringTable {
  std::map<std::string, std::string, std::less<>> entries;

  /// The text for the key, or null when the table has no entry for it.
  [[nodiscard]] const std::string* find(std::string_view key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
  }

  friend bool operator==(const StringTable&, const StringTable&) = default;
};

}  // namespace platform
