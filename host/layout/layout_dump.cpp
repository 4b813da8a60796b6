/*
 * Writes a layout result as text by visiting the draw commands in their stored order and then the
 * tap targets, appending everything to one string. The small helpers hold the format shared
 * between kinds, so texts and timers read alike. The result's size, surface backgrounds, system
 * action colour and depth report are not written, so two results that differ only there give the
 * same text.
 */
#include "host/layout/layout_dump.hpp"

#include <type_traits>
#include <variant>

#include "host/geometry/rounded_number.hpp"
#include "platform/view/view_value_format.hpp"

namespace brindlex::host {
namespace {

void appendFrame(std::string& out, const Rect& frame) {
  appendRoundedNumber(out, frame.x);
  out += ',';
  appendRoundedNumber(out, frame.y);
  out += ' ';
  appendRoundedNumber(out, frame.width);
  out += 'x';
  appendRoundedNumber(out, frame.height);
}

// The one text form of a colour, the view dump's ("cream sRGB(255, 236, 176)").
void appendColor(std::string& out, const platform::Color& color) { platform::dump_format::appendColor(out, color); }

void appendText(std::string& out, const TextDraw& text) {
  appendFrame(out, text.frame);
  // Each line gets its own quotes, so a text wrapped in two reads "Hello" "world".
  for (const TextLine& line : text.lines) {
    out += " \"";
    out += line.text;
    out += '"';
    // The mark follows the closing quote without a space; left-to-right lines carry none.
    if (line.direction == TextDirection::rightToLeft) out += "rtl";
  }
  out += ' ';
  out += platform::name(text.style);
  if (text.font.monospacedDigits) out += " monospacedDigits";
  out += ' ';
  appendColor(out, text.color);
}

}  // namespace

std::string dump(const LayoutResult& result) {
  std::string out;
  for (const DrawCommand& command : result.commands) {
    // The branches have no final else: a command kind without its own would still compile and
    // leave only a blank line.
    std::visit(
        [&](const auto& draw) {
          using D = std::decay_t<decltype(draw)>;
          if constexpr (std::is_same_v<D, RectDraw>) {
            out += "Rect ";
            appendFrame(out, draw.frame);
            out += ' ';
            appendColor(out, draw.fill);
          } else if constexpr (std::is_same_v<D, CircleDraw>) {
            out += "Circle ";
            appendFrame(out, draw.frame);
            out += ' ';
            appendColor(out, draw.fill);
          } else if constexpr (std::is_same_v<D, TextDraw>) {
            out += "Text ";
            appendText(out, draw);
          } else if constexpr (std::is_same_v<D, TimerDraw>) {
            out += "Timer ";
            appendText(out, draw.text);
            out += " start=";
            appendRoundedNumber(out, draw.start.unixSeconds());
          } else if constexpr (std::is_same_v<D, SymbolDraw>) {
            out += "Symbol ";
            appendFrame(out, draw.frame);
            out += ' ';
            out += draw.name;
            out += ' ';
            appendColor(out, draw.color);
            // Only the presence of an effect shows, not its values.
            if (draw.effect) out += " variableColor";
          }
          out += '\n';
        },
        command);
  }
  // Targets come after every command, and the range of commands each one holds is left out.
  for (const TapTarget& target : result.tapTargets) {
    out += "Tap ";
    appendFrame(out, target.frame);
    out += target.kind == TapTarget::Kind::intent ? " intent=" : " url=";
    out += target.value;
    out += '\n';
  }
  return out;
}

}  // namespace brindlex::host
