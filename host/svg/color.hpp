#pragma once

namespace brindlex::host {

/// An sRGB colour, each component from 0 to 1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double opacity = 1;  ///< 1 is opaque

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace brindlex::host
