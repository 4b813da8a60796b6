#include "extension/live_activity/palette.hpp"

namespace brindlex {

// Each component is the exact quotient of its 0-255 value by 255, never a rounded decimal.
// A function-local static per colour: the language guards its initialisation, so concurrent
// first reads make the colour once and all see the finished value. (Its initialiser is a
// constant, so the compiler may well make it before any read; no reader can tell.)

const platform::Color& backgroundPurple() noexcept {
  static const platform::Color color =
      platform::Color::sRGB(38.0 / 255.0, 0.0 / 255.0, 62.0 / 255.0, 1).named("backgroundPurple");
  return color;
}

const platform::Color& accentCream() noexcept {
  static const platform::Color color =
      platform::Color::sRGB(255.0 / 255.0, 236.0 / 255.0, 176.0 / 255.0, 1).named("accentCream");
  return color;
}

const platform::Color& accentYellow() noexcept {
  static const platform::Color color =
      platform::Color::sRGB(255.0 / 255.0, 232.0 / 255.0, 128.0 / 255.0, 1).named("accentYellow");
  return color;
}

const platform::Color& recordingRed() noexcept {
  static const platform::Color color =
      platform::Color::sRGB(245.0 / 255.0, 63.0 / 255.0, 54.0 / 255.0, 1).named("recordingRed");
  return color;
}

}  // namespace brindlex
