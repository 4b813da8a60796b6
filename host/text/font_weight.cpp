/*
 * Maps font weights to CSS numbers and to their case names.
 */
#include "host/text/font_weight.hpp"

namespace brindlex::host {

// Relies on the enumerators counting up from 0 without gaps: regular is 3, so (3 + 1) * 100 gives
// 400.
int cssWeight(FontWeight weight) noexcept { return (static_cast<int>(weight) + 1) * 100; }

std::string_view name(FontWeight weight) noexcept {
  switch (weight) {
    case FontWeight::ultraLight: return "ultraLight";
    case FontWeight::thin: return "thin";
    case FontWeight::light: return "light";
    case FontWeight::regular: return "regular";
    case FontWeight::medium: return "medium";
    case FontWeight::semibold: return "semibold";
    case FontWeight::bold: return "bold";
    case FontWeight::heavy: return "heavy";
    case FontWeight::black: return "black";
  }
  // Reached just for a value outside the enumerators.
  return "regular";
}

}  // namespace brindlex::host
