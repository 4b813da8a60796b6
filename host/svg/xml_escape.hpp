#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlex::host {

/// The room `writeEscaped` needs for `size` bytes of text: a byte at most becomes "&quot;", and
/// sixteen bytes past the text are used while testing it.
[[nodiscard]] constexpr std::size_t maxEscapedLength(std::size_t size) noexcept { return 6 * size + 16; }

/// Writes `text` at `out` so that it reads back as itself in XML character data or a quoted
/// attribute: & < > " ' become references, and what XML cannot carry at all (ill-formed UTF-8,
/// control characters other than tab, line feed and carriage return, U+FFFE, U+FFFF) becomes
/// U+FFFD. `out` has room for `maxEscapedLength(text.size())` bytes, which it may write past
/// what it leaves; returns the end of what it wrote.
char* writeEscaped(char* out, std::string_view text) noexcept;

/// `writeEscaped` appended to `out`.
void appendEscaped(std::string& out, std::string_view text);

/// `appendEscaped` into a new string.
[[nodiscard]] std::string escaped(std::string_view text);

}  // namespace brindlex::host
