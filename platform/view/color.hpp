#pragma once

#include <string_view>

namespace platform {

/// A colour's own name, kept for reading dumps ("backgroundPurple"). Made only from a text
/// known at compile time, so the name a colour carries can never dangle.
class ColorName {
 public:
  consteval ColorName(const char* text) : text_(text) {}  // NOLINT: implicit from a literal
  [[nodiscard]] constexpr std::string_view text() const noexcept { return text_; }
  friend constexpr bool operator==(ColorName, ColorName) = default;

 private:
  std::string_view text_;
};

/// A colour in the sRGB colour space, components from 0 to 1, with its opacity and, where it
/// has one, the name under which a palette knows it.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;
  /// Empty for a colour that has no name of its own.
  std::string_view name;

  /// The colour of the given sRGB components (0 to 1).
  [[nodiscard]] static constexpr Color sRGB(double red, double green, double blue, double opacity = 1) noexcept {
    return Color{red, green, blue, opacity, {}};
  }
  /// The same colour under a name.
  [[nodiscard]] constexpr Color named(ColorName colorName) const noexcept {
    Color copy = *this;
    copy.name = colorName.text();
    return copy;
  }

  static const Color white;
  static const Color black;
  static const Color clear;

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1, 1, 1, 1, "white"};
inline constexpr Color Color::black{0, 0, 0, 1, "black"};
inline constexpr Color Color::clear{0, 0, 0, 0, "clear"};

}  // namespace platform
