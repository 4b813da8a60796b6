/*
 * Turns dotted version text into three numbers and back. The parser walks from dot to dot, and
 * parts left out stay 0, so "16.4" gives 16, 4, 0.
 */
#include "platform/core/system_version.hpp"

#include <array>
#include <charconv>

namespace platform {

std::expected<SystemVersion, std::string> SystemVersion::parse(std::string_view text) {
  std::array<int, 3> parts{0, 0, 0};
  std::size_t count = 0;
  std::size_t position = 0;
  while (true) {
    // Checked before a part is read, so the dot after a third part is already an error, as in
    // "1.2.3.".
    if (count == parts.size()) {
      return std::unexpected("system version \"" + std::string(text) + "\" has more than three parts");
    }
    const std::size_t dot = text.find('.', position);
    const std::string_view part = text.substr(position, dot == std::string_view::npos ? dot : dot - position);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // `from_chars` stops at the first non-digit without an error, so comparing `end` is what
    // refuses "17b"; the length limit keeps values to 9999.
    if (part.empty() || part.size() > 4 || error != std::errc{} || value < 0 || end != part.data() + part.size()) {
      return std::unexpected("system version \"" + std::string(text) + "\" is not of the form major.minor.patch");
    }
    parts[count++] = value;
    if (dot == std::string_view::npos) break;
    position = dot + 1;
  }
  return SystemVersion{parts[0], parts[1], parts[2]};
}

std::string SystemVersion::toString() const {
  std::string text = std::to_string(major) + "." + std::to_string(minor);
  if (patch != 0) text += "." + std::to_string(patch);
  return text;
}

}  // namespace platform
