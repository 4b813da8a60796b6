#pragma once

#include <string>

namespace platform {

/// A localizable text that is looked up later, where it is shown: its key, and the text used
/// when the table has no entry for the key.
struct LocalizedStringResource {
  std::string key;
  std::string defaultValue;

  /// A resource whose key and default text are both the literal.
  [[nodiscard]] static LocalizedStringResource literal(const std::string& text) {
    return LocalizedStringResource{text, text};
  }

  friend bool operator==(const LocalizedStringResource&, const LocalizedStringResource&) = default;
};

}  // namespace platform
