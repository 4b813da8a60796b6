#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/localization/string_table.hpp"

namespace platform {

/// The string tables a bundle ships, one per language identifier ("de", "pt-BR").
struct Bundle {
  std::map<std::string, StringTable, std::less<>> tables;

  /// The table for exactly that identifier, or null.
  [[nodiscard]] const StringTable* table(std::string_view language) const {
    const auto found = tables.find(language);
    return found == tables.end() ? nullptr : &found->second;
  }

  friend bool operator==(const Bundle&, const Bundle&) = default;
};

}  // namespace platform
