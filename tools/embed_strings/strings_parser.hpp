#pragma once

#include <expected>
#include <string_view>

#include "platform/localization/string_table.hpp"
#include "tools/embed_strings/strings_parse_error.hpp"

namespace platform {

/// Reads a UTF-8 string table of `"key" = "value";` entries, with `/* */` and `//` comments.
/// Escapes: \" \\ \' \n \t \r \a \b \f \v \0, and \uXXXX or \UXXXX (exactly four hex digits,
/// a surrogate pair written as two escapes). A leading UTF-8 byte order mark is skipped.
/// Anything else, a duplicated key included, fails with the place and reason; `file` only
/// names the input in that error.
[[nodiscard]] std::expected<StringTable, StringsParseError> parseStrings(std::string_view text, std::string_view file);

}  // namespace platform
