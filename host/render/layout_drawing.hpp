#pragma once

#include <optional>
#include <string>

#include "host/layout/layout_result.hpp"
#include "host/svg/color.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/text/text_measurer.hpp"
#include "platform/view/color.hpp"

namespace brindlex::host {

/// The SVG writer's form of a toolkit colour.
[[nodiscard]] Color svgColor(const platform::Color& color) noexcept;

/// How a layout's content reaches assistive technologies.
struct LayoutSpeech {
  /// A link drawn beside the content reads its texts and symbols (`spokenContent`): they are
  /// hidden, so that each is read once.
  bool readByLink = false;
  /// What a live timer counts when no text of the layout says it ("Recording"): its
  /// announcement starts with it.
  std::string timerSubject{};
  /// The part of the result (in its own coordinates) that the picture shows: a hit area, and so
  /// the focus ring drawn on it, is kept inside. None: all of it.
  std::optional<Rect> shown{};
};

/// Draws the result's commands in order at their own coordinates. Each tap target becomes a
/// group around the commands it holds, carrying `data-intent` or `data-url` (and `data-label`
/// when it has an accessibility label), with a transparent rectangle over its frame first so
/// that the group can be hit anywhere in it. Live timers carry `data-timer-*` attributes (a
/// timer cut short to fit carries none: it stands as drawn) and symbols with an effect
/// `data-effect-*` ones. A link drawn beside what it holds reads for it, and those texts and
/// symbols are hidden; separators drawn for the eye ("·") are hidden everywhere; a text drawn
/// cut or with a replacement mark reads whole. The texts come shaped from their layout: drawing
/// measures nothing.
void drawLayout(SvgWriter& svg, const LayoutResult& result, const LayoutSpeech& speech = {});

/// Where a text's ink may reach: each line from its start to its advance, and from the baseline
/// up and down by its fonts' whole ascent and descent and its marks (`TextMetrics::inkAscent`).
[[nodiscard]] Rect textInk(const TextDraw& text, const TextMeasurer& measurer);

/// `clip` grown up and down to hold the ink of every text in `result`, drawn at `origin`:
/// a clip the host adds between neighbours never cuts what the phone would show of a line.
[[nodiscard]] Rect clipHoldingText(Rect clip, const LayoutResult& result, Point origin, const TextMeasurer& measurer);

/// Whether any symbol in the result runs an effect, so the document needs its animation styles.
[[nodiscard]] bool hasSymbolEffects(const LayoutResult& result) noexcept;

}  // namespace brindlex::host
