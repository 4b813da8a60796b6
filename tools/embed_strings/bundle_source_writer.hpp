#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/string_table.hpp"

namespace platform {

/// One parsed table and the language it is shipped for.
struct NamedStringTable {
  std::string language;
  StringTable table;
};

/// Where the generated C++ puts the bundle: `const platform::Bundle& nameSpace::function()`,
/// after including `header` (none when empty) that declares it.
struct BundleSourceNames {
  std::string nameSpace;
  std::string function;
  std::string header;
};

/// C++ source that builds the tables into a `platform::Bundle` on first use. Every embedded
/// byte outside printable ASCII, and every quote, backslash and question mark, is written as a
/// three-digit octal escape, so no text can end a literal, form a trigraph or change its length.
/// The names must be valid C++ identifiers (checked by `isValidBundleSourceNames`).
[[nodiscard]] std::string bundleSource(const std::vector<NamedStringTable>& tables, const BundleSourceNames& names);

/// Whether the namespace is identifiers joined by "::", the function one identifier, and the
/// header a plain relative path of letters, digits, '_', '-', '.' and '/'.
[[nodiscard]] bool isValidBundleSourceNames(const BundleSourceNames& names);

/// The C++ string literal (in double quotes) that holds exactly these bytes.
[[nodiscard]] std::string cxxStringLiteral(std::string_view bytes);

}  // namespace platform
