#pragma once

#include <string_view>

namespace brindlex::host {

/// The weights a text style or a font modifier can ask for, lightest first.
enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

/// The CSS numeric weight: 100 for ultraLight up to 900 for black.
[[nodiscard]] int cssWeight(FontWeight weight) noexcept;

/// The weight's case name, as in "semibold".
[[nodiscard]] std::string_view name(FontWeight weight) noexcept;

}  // namespace brindlex::host
