#pragma once

#include "host/text/font_weight.hpp"

namespace brindlex::host {

/// What a run of text is drawn with.
struct TextFont {
  double pointSize = 17;                    ///< font size in points; the default is body at L
  FontWeight weight = FontWeight::regular;  ///< regular unless a style or modifier says otherwise
  bool monospacedDigits = false;            ///< every digit 0–9 takes the same advance (tabular figures)

  friend bool operator==(const TextFont&, const TextFont&) = default;
};

}  // namespace brindlex::host
