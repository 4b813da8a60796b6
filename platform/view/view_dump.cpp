#include "platform/view/view_dump.hpp"

#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_value_format.hpp"

namespace platform {

namespace {

using namespace dump_format;

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

// The dump text of each type a field may have.

void text(std::string& out, double number) { appendShortestNumber(out, number); }
void text(std::string& out, bool flag) { out += flag ? "true" : "false"; }
void text(std::string& out, const ViewString& string) { appendQuoted(out, string); }
void text(std::string& out, const URL& url) { appendQuoted(out, url.absoluteString()); }
void text(std::string& out, const IntentReference& intent) { out += intent.typeName; }
void text(std::string& out, Font font) { appendFont(out, font); }
void text(std::string& out, const Color& color) { appendColor(out, color); }
void text(std::string& out, const ShapeStyle& style) { appendShapeStyle(out, style); }
void text(std::string& out, Alignment alignment) { appendAlignment(out, alignment); }
void text(std::string& out, EdgeSet edges) { appendEdges(out, edges); }
void text(std::string& out, ButtonStyle style) { out += name(style); }
void text(std::string& out, ContainerBackgroundPlacement placement) { out += name(placement); }
void text(std::string& out, ConditionalBranch branch) { out += name(branch); }
void text(std::string& out, const std::variant<VerticalAlignment, HorizontalAlignment>& alignment) {
  std::visit([&](auto axis) { out += name(axis); }, alignment);
}
void text(std::string& out, Date date) { appendShortestNumber(out, date.secondsSinceReferenceDate); }
void text(std::string& out, const ClosedDateRange& interval) {
  text(out, interval.lowerBound());
  out += "...";
  text(out, interval.upperBound());
}
void text(std::string& out, VariableColorSymbolEffect effect) {
  out += "variableColor.";
  out += name(effect.fill);
  if (effect.reversing) out += ".reversing";
}
void text(std::string& out, SymbolEffectOptions options) { out += options.repeats ? "repeating" : "nonRepeating"; }
void text(std::string& out, FillStyle style) {
  out += style.eoFill ? "eoFill: true" : "eoFill: false";
  out += style.antialiased ? ", antialiased: true" : ", antialiased: false";
}
void text(std::string& out, int number) { out += std::to_string(number); }
template <class T>
void text(std::string& out, const std::optional<T>& value) {
  if (value) {
    text(out, *value);
  } else {
    out += "nil";
  }
}

template <class T>
void fieldTexts(std::string& out, const T& described, bool& first);

// A text's source: its own fields, in its place.
template <class... Sources>
void text(std::string& out, const std::variant<Sources...>& source) requires(requires { Sources::form; } && ...) {
  bool first = true;
  std::visit([&](const auto& alternative) { fieldTexts(out, alternative, first); }, source);
}

template <class T>
bool present(const T&) {
  return true;
}
template <class T>
bool present(const std::optional<T>& value) {
  return value.has_value();
}
template <class T>
const T& shown(const T& value) {
  return value;
}
template <class T>
const T& shown(const std::optional<T>& value) {
  return *value;
}

// One field on the line, after ", " unless it is the first; views go below, not here.
template <class F, class T>
void fieldText(std::string& out, const F& field, const T& value, bool& first) {
  if (field.shown == DumpShown::below) return;
  const bool whenPresent = field.shown == DumpShown::bareWhenPresent || field.shown == DumpShown::labelledWhenPresent;
  if (whenPresent && !present(value)) return;
  if (!first) out += ", ";
  first = false;
  if (field.shown == DumpShown::labelled || field.shown == DumpShown::labelledWhenPresent) {
    out += field.label;
    out += ": ";
  }
  if constexpr (isViewField<T>) {
    // Never reached: views are shown below.
  } else if (whenPresent) {
    text(out, shown(value));
  } else {
    text(out, value);
  }
}

template <class T>
void fieldTexts(std::string& out, const T& described, bool& first) {
  forEachField(described, [&](const auto& field, const auto& value) { fieldText(out, field, value, first); });
}

// "Name(fields)", or the bare name for one without parentheses.
template <class T>
void line(std::string& out, const T& described, DumpName dumpName) {
  out += dumpName.text;
  if (!dumpName.parentheses) return;
  out += '(';
  bool first = true;
  fieldTexts(out, described, first);
  out += ')';
}

// The views a modifier holds (a background, an accessibility label), which go below its line.
void held(std::string& out, const View& view, int depth) { appendDump(out, view, depth); }
void held(std::string&, const auto&, int) {}

template <class M>
void heldViews(std::string& out, const M& modifier, int depth) {
  forEachField(modifier, [&](const auto&, const auto& value) { held(out, value, depth); });
}

}  // namespace

void appendDump(std::string& out, const View& view, int depth) {
  indent(out, depth);
  std::visit([&](const auto& content) { line(out, content, dumpNameOf(content)); }, view.content().value);
  out += '\n';
  for (const View& child : view.children()) appendDump(out, child, depth + 1);
  for (const Modifier& modifier : view.modifiers()) {
    indent(out, depth);
    std::visit(
        [&](const auto& described) {
          using M = std::decay_t<decltype(described)>;
          line(out, described, M::dumpName);
          out += '\n';
          heldViews(out, described, depth + 1);
        },
        modifier.value);
  }
}

std::string dump(const View& view) {
  std::string out;
  appendDump(out, view, 0);
  return out;
}

}  // namespace platform
