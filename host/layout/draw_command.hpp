#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/geometry/geometry.hpp"
#include "host/layout/result_storage.hpp"
#include "host/text/text_direction.hpp"
#include "host/text/text_font.hpp"
#include "host/text/text_metrics.hpp"
#include "platform/core/date.hpp"
#include "platform/view/color.hpp"
#include "platform/view/font.hpp"
#include "platform/view/symbol_effect.hpp"

namespace brindlex::host {

/// A filled rectangle.
struct RectDraw {
  Rect frame;
  platform::Color fill;
  double cornerRadius = 0;
  friend bool operator==(const RectDraw&, const RectDraw&) = default;
};

/// The largest circle centred in `frame`, filled.
struct CircleDraw {
  Rect frame;
  platform::Color fill;
  friend bool operator==(const CircleDraw&, const CircleDraw&) = default;
};

/// One laid-out line of a text, in logical order; a viewer lays its runs out in `direction`.
struct TextLine {
  ResultString text;
  double width = 0;                                      ///< its advance in points
  double baseline = 0;                                   ///< absolute y of its baseline
  TextDirection direction = TextDirection::leftToRight;  ///< its paragraph's direction
  /// The fonts it is drawn with, as the layout's measurer shaped it: a drawing never measures.
  ResultList<FontRun> runs{};
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

/// A text, already looked up, wrapped and cut; every line starts at `frame.x`.
struct TextDraw {
  Rect frame;
  ResultList<TextLine> lines;
  platform::TextStyle style = platform::TextStyle::body;  ///< the style it was resolved from
  TextFont font;
  platform::Color color;
  bool truncated = false;  ///< whether some of the text was left out
  /// What assistive technologies read: the whole text as given, never cut nor with a replacement
  /// mark, when the lines show something else; empty when they show it all.
  ResultString wholeText{};
  /// The CSS family list of every font its measurer may draw it with, primary first; borrowed
  /// from the measurer (see `TextMeasurer::fontFamily`), so that a text costs no copy of it.
  std::string_view fontFamily{};
  friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

/// A clock the page keeps counting: its text as it stood at the layout's `now`, and what it
/// needs to count on by itself.
struct TimerDraw {
  TextDraw text;
  platform::Date start;                     ///< the interval's lower bound
  platform::Date end;                       ///< the interval's upper bound
  std::optional<platform::Date> pauseTime;  ///< where the count stands still; none: it runs
  bool countsDown = false;
  bool showsHours = true;
  /// The width the clock was laid out in, which each later count is cut to fit; 0: unbounded.
  double room = 0;
  friend bool operator==(const TimerDraw&, const TimerDraw&) = default;
};

/// A running symbol effect.
struct SymbolEffectDraw {
  platform::VariableColorSymbolEffect effect;
  bool repeats = true;
  friend bool operator==(const SymbolEffectDraw&, const SymbolEffectDraw&) = default;
};

/// A system symbol drawn as the host's own glyph, one `pointSize` high.
struct SymbolDraw {
  Rect frame;
  ResultString name;
  double pointSize = 17;
  platform::Color color;
  std::optional<SymbolEffectDraw> effect{};
  friend bool operator==(const SymbolDraw&, const SymbolDraw&) = default;
};

/// One thing to draw, at absolute coordinates, in painting order.
using DrawCommand = std::variant<RectDraw, CircleDraw, TextDraw, TimerDraw, SymbolDraw>;

}  // namespace brindlex::host
