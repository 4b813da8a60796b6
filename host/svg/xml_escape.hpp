#pragma once

#include <string>
#include <string_view>

namespace brindlex::host {

/// Appends `text` so that it reads back as itself in XML character data or a quoted attribute:
/// & < > " ' become references, and what XML cannot carry at all (ill-formed UTF-8, control
/// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF) becomes U+FFFD.
void appendEscaped(std::string& out, std::string_view text);

/// `appendEscaped` into a new string.
[[nodiscard]] std::string escaped(std::string_view text);

}  // namespace brindlex::host
