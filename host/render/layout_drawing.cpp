#include "host/render/layout_drawing.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/geometry/rounded_number.hpp"
#include "host/render/accessibility_text.hpp"
#include "host/symbols/symbol_glyph.hpp"
#include "host/symbols/symbol_table.hpp"

namespace brindlex::host {
namespace {

// How far past its outlines a glyph's smoothed edge may shade a pixel, in points.
constexpr double edgeSmoothing = 1;

std::string seconds(platform::Date date) { return formatNumber(date.unixSeconds(), 3); }

std::string_view flag(bool value) { return value ? "true" : "false"; }

// The spans of a line drawn with fallback fonts: a run the measurer drew with one names that
// font first, so that a viewer takes the same one (the emoji font for an emoji its primary font
// also has, say); the runs between them in the primary font join into one span.
void fallbackSpans(const TextLine& line, std::string_view fontFamily, std::vector<std::string>& families,
                   std::vector<SvgTextSpan>& spans) {
  families.clear();
  spans.clear();
  for (const FontRun& run : line.runs) {
    if (run.fallback) families.push_back(familyListLeadingWith(run.family, fontFamily));
  }
  std::size_t family = 0;
  for (const FontRun& run : line.runs) {
    const std::string_view part = std::string_view(line.text).substr(run.begin, run.end - run.begin);
    if (run.fallback) {
      spans.push_back({part, families[family++]});
    } else if (!spans.empty() && spans.back().fontFamily.empty()) {
      spans.back().text = std::string_view(spans.back().text.data(), spans.back().text.size() + part.size());
    } else {
      spans.push_back({part});
    }
  }
}

// A text's data attributes: a live timer's seven at most, and the cut mark.
using TextData = DataAttributeList<8>;

// Everything it needs came with the text from its layout: its font list and each line's runs.
void drawText(SvgWriter& svg, const TextDraw& text, TextData data = {}, AccessibilityAttributes accessibility = {}) {
  SvgTextStyle style;
  style.fontFamily = text.fontFamily;
  style.fontSize = text.font.pointSize;
  style.weight = text.font.weight;
  style.fill = svgColor(text.color);
  style.monospacedDigits = text.font.monospacedDigits;
  style.data = data;
  style.accessibility = accessibility;
  std::vector<std::string> families;
  std::vector<SvgTextSpan> spans;
  for (const TextLine& line : text.lines) {
    if (line.text.empty()) continue;
    style.direction = line.direction;
    style.layoutWidth = line.width;
    // The line that ends a text cut short says so, for an audit of the drawing to find it.
    if (text.truncated && &line == &text.lines.back()) {
      data.add({"cut", "true"});
      style.data = data;
    }
    const double x = line.direction == TextDirection::rightToLeft ? text.frame.x + line.width : text.frame.x;
    const auto& runs = line.runs;
    if (!runs.empty() && std::ranges::none_of(runs, &FontRun::fallback)) {
      // Most lines are drawn in the primary font alone: one span, with no lists to build for it.
      std::size_t length = 0;
      for (const FontRun& run : runs) length += run.end - run.begin;
      const SvgTextSpan whole{std::string_view(line.text).substr(runs.front().begin, length)};
      svg.text(Point{x, line.baseline}, std::span(&whole, 1), style);
    } else {
      fallbackSpans(line, style.fontFamily, families, spans);
      svg.text(Point{x, line.baseline}, spans, style);
    }
  }
}

// Who reads a command: inside a button the button's label speaks for it, under a link the
// link's label (its texts and symbols, said once), as in the phone's accessibility tree.
struct Reader {
  bool insideButton = false;
  bool readByLink = false;
  std::string_view timerSubject{};
};

AccessibilityAttributes textAccessibility(const TextDraw& text, const Reader& reader) {
  if (reader.readByLink || spokenText(text).empty()) return {.hidden = true};
  // What is drawn cut or with a replacement mark reads whole.
  if (!text.wholeText.empty()) return {.role = "img", .label = text.wholeText};
  return {};
}

void drawCommand(SvgWriter& svg, const DrawCommand& command, const Reader& reader) {
  std::visit(
      [&](const auto& draw) {
        using D = std::decay_t<decltype(draw)>;
        if constexpr (std::is_same_v<D, RectDraw>) {
          svg.roundedRect(draw.frame, draw.cornerRadius, ShapeStyle::filled(svgColor(draw.fill)));
        } else if constexpr (std::is_same_v<D, CircleDraw>) {
          const double radius = std::min(draw.frame.width, draw.frame.height) / 2;
          svg.circle(Point{draw.frame.x + draw.frame.width / 2, draw.frame.y + draw.frame.height / 2}, radius,
                     ShapeStyle::filled(svgColor(draw.fill)));
        } else if constexpr (std::is_same_v<D, TextDraw>) {
          drawText(svg, draw, {}, textAccessibility(draw, reader));
        } else if constexpr (std::is_same_v<D, TimerDraw>) {
          // The page counts on and cuts each count to the room the clock was laid out in, as it
          // was cut here.
          const std::string start = seconds(draw.start);
          const std::string end = seconds(draw.end);
          const std::string pause = draw.pauseTime ? seconds(*draw.pauseTime) : std::string();
          const std::string room = formatNumber(draw.room, 2);
          TextData data;
          data.add({"timer-start", start});
          data.add({"timer-end", end});
          data.add({"timer-counts-down", flag(draw.countsDown)});
          data.add({"timer-shows-hours", flag(draw.showsHours)});
          if (draw.pauseTime) data.add({"timer-pause", pause});
          if (draw.room > 0) data.add({"timer-room", room});
          if (!reader.timerSubject.empty()) data.add({"timer-subject", reader.timerSubject});
          // A timer is never announced as it ticks; the page announces it now and then. A cut one
          // reads whole.
          drawText(svg, draw.text, data,
                   AccessibilityAttributes{.role = "timer",
                                           .label = draw.text.truncated ? std::string_view(draw.text.wholeText) : ""});
        } else if constexpr (std::is_same_v<D, SymbolDraw>) {
          DataAttributeList<3> data;
          if (draw.effect) {
            data.add({"effect", "variableColor"});
            data.add({"effect-fill", platform::name(draw.effect->effect.fill)});
            data.add({"effect-repeats", flag(draw.effect->repeats)});
          }
          const Point origin{draw.frame.x, draw.frame.y};
          std::string name;
          AccessibilityAttributes image{.hidden = true};
          if (!reader.insideButton && !reader.readByLink) {
            name = symbolAccessibilityName(draw.name);
            image = {.role = "img", .label = name};
          }
          if (const SymbolGlyph* known = knownSymbol(draw.name)) {
            svg.symbol(known->drawing(), origin, draw.pointSize, svgColor(draw.color), data, image);
          } else {
            svg.symbol(symbolGlyph(draw.name).drawing(), origin, draw.pointSize, svgColor(draw.color), data, image);
          }
        }
      },
      command);
}

// What a live timer at `index` counts, for its announcement: the nearest text before it that
// reads as something (its status, "Recording"), else the nearest after it, else `fallback`.
std::string_view timerSubject(const LayoutResult& result, std::size_t index, std::string_view fallback) {
  const auto textAt = [&](std::size_t i) -> std::string_view {
    const auto* text = std::get_if<TextDraw>(&result.commands[i]);
    return text != nullptr ? spokenTextView(*text) : std::string_view();
  };
  for (std::size_t i = index; i-- > 0;) {
    if (const std::string_view found = textAt(i); !found.empty()) return found;
  }
  for (std::size_t i = index + 1; i < result.commands.size(); ++i) {
    if (const std::string_view found = textAt(i); !found.empty()) return found;
  }
  return fallback;
}

// Whether the target is a link around buttons, drawn as a rectangle of its own beside what it holds.
bool linksBeside(const LayoutResult& result, const TapTarget& target) {
  return target.kind == TapTarget::Kind::url && std::ranges::any_of(result.tapTargets, [&](const TapTarget& inner) {
           return &inner != &target && inner.kind == TapTarget::Kind::intent &&
                  inner.firstCommand >= target.firstCommand && inner.endCommand <= target.endCommand;
         });
}

// A button is a focusable control named by its label. A link is one named by what it shows.
// A link around buttons (a Live Activity that opens the app) can't hold them, so its own
// rectangle is the link, beside them, named by what it shows (whole), which it reads for: those
// texts and symbols are hidden, so that each is said once.
Rect within(const Rect& frame, const std::optional<Rect>& shown) {
  if (!shown) return frame;
  const double left = std::max(frame.x, shown->x);
  const double top = std::max(frame.y, shown->y);
  const double right = std::min(frame.x + frame.width, shown->x + shown->width);
  const double bottom = std::min(frame.y + frame.height, shown->y + shown->height);
  return Rect{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

void openTarget(SvgWriter& svg, const LayoutResult& result, const TapTarget& target, const std::optional<Rect>& shown) {
  DataAttributeList<2> data;
  data.add({target.kind == TapTarget::Kind::intent ? "intent" : "url", target.value});
  if (!target.accessibilityLabel.empty()) data.add({"label", target.accessibilityLabel});
  GroupOptions group{.data = data};
  ShapeStyle hitArea = ShapeStyle::filled(Color{0, 0, 0, 0});
  const AccessibilityAttributes control{.role = target.kind == TapTarget::Kind::intent ? "button" : "link",
                                        .label = target.accessibilityLabel,
                                        .focusable = true};
  std::string content;
  if (linksBeside(result, target)) {
    hitArea.accessibility = control;
    if (hitArea.accessibility.label.empty()) {
      content = spokenContent(result, target.firstCommand, target.endCommand);
      hitArea.accessibility.label = content;
    }
  } else {
    group.accessibility = control;
  }
  svg.beginGroup(group);
  // Its ring (the hit area's stroke, on focus) stays inside the picture.
  svg.rect(within(target.frame, shown), hitArea);
}

}  // namespace

Color svgColor(const platform::Color& color) noexcept {
  return Color{color.red, color.green, color.blue, color.opacity};
}

void drawLayout(SvgWriter& svg, const LayoutResult& result, const LayoutSpeech& speech) {
  const auto& targets = result.tapTargets;
  std::size_t next = 0;
  // The targets open around the command being drawn: a few deep, so held on the stack.
  std::array<std::byte, 16 * sizeof(std::size_t)> openRoom;
  std::pmr::monotonic_buffer_resource openArena(openRoom.data(), openRoom.size());
  std::pmr::vector<std::size_t> open(&openArena);
  const auto closeEndingAt = [&](std::size_t index) {
    while (!open.empty() && targets[open.back()].endCommand <= index) {
      svg.endGroup();
      open.pop_back();
    }
  };
  const auto openStartingAt = [&](std::size_t index) {
    while (next < targets.size() && targets[next].firstCommand <= index) {
      closeEndingAt(targets[next].firstCommand);  // a sibling that ended before this one starts
      openTarget(svg, result, targets[next], speech.shown);
      open.push_back(next++);
      closeEndingAt(index);  // one with nothing inside
    }
  };
  const auto insideButton = [&] {
    return std::ranges::any_of(open, [&](std::size_t index) { return targets[index].kind == TapTarget::Kind::intent; });
  };
  const auto besideLink = [&] {
    return std::ranges::any_of(open, [&](std::size_t index) { return linksBeside(result, targets[index]); });
  };
  for (std::size_t i = 0; i < result.commands.size(); ++i) {
    openStartingAt(i);
    Reader reader{.insideButton = insideButton(), .readByLink = speech.readByLink || besideLink()};
    if (std::holds_alternative<TimerDraw>(result.commands[i])) {
      reader.timerSubject = timerSubject(result, i, speech.timerSubject);
    }
    drawCommand(svg, result.commands[i], reader);
    closeEndingAt(i + 1);
  }
  openStartingAt(result.commands.size());
  closeEndingAt(result.commands.size());
}

Rect textInk(const TextDraw& text, const TextMeasurer& measurer) {
  double left = text.frame.x;
  double top = text.frame.y;
  double right = text.frame.x + text.frame.width;
  double bottom = text.frame.y + text.frame.height;
  for (const TextLine& line : text.lines) {
    if (line.text.empty()) continue;
    const TextMetrics metrics = measurer.measure(line.text, text.font);
    left = std::min(left, text.frame.x - metrics.inkOverhang);
    right = std::max(right, text.frame.x + line.width + metrics.inkOverhang);
    top = std::min(top, line.baseline - metrics.inkAscent);
    bottom = std::max(bottom, line.baseline + metrics.inkDescent);
  }
  return Rect{left, top, right - left, bottom - top};
}

Rect clipHoldingText(Rect clip, const LayoutResult& result, Point origin, const TextMeasurer& measurer) {
  double left = clip.x;
  double top = clip.y;
  double right = clip.x + clip.width;
  double bottom = clip.y + clip.height;
  for (const DrawCommand& command : result.commands) {
    const TextDraw* text = std::get_if<TextDraw>(&command);
    if (const auto* timer = std::get_if<TimerDraw>(&command)) text = &timer->text;
    if (text == nullptr) continue;
    const Rect ink = textInk(*text, measurer);
    // Past the ink by a point, for the edge smoothing of its outlines; sideways only by what
    // stands out of the line's own ends, never into a neighbour's room.
    const double inkLeft = origin.x + ink.x - edgeSmoothing;
    const double inkRight = origin.x + ink.x + ink.width + edgeSmoothing;
    if (inkLeft < left && origin.x + text->frame.x >= left) left = inkLeft;
    if (inkRight > right && origin.x + text->frame.x + text->frame.width <= right) right = inkRight;
    if (origin.y + ink.y < top) top = origin.y + ink.y - edgeSmoothing;
    if (origin.y + ink.y + ink.height > bottom) bottom = origin.y + ink.y + ink.height + edgeSmoothing;
  }
  return Rect{left, top, right - left, bottom - top};
}

bool hasSymbolEffects(const LayoutResult& result) noexcept {
  for (const DrawCommand& command : result.commands) {
    if (const auto* symbol = std::get_if<SymbolDraw>(&command); symbol != nullptr && symbol->effect) return true;
  }
  return false;
}

}  // namespace brindlex::host
