#include "platform/view/view_dump.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_value_format.hpp"

namespace platform {

namespace {

using namespace dump_format;

// Past this many levels a line starts with its level rather than its indentation, so that the
// dump of a deep tree grows with the tree, not with its square.
constexpr int indentedLevels = 32;

void indent(std::string& out, int depth) {
  if (depth <= indentedLevels) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
  } else {
    out += '[';
    out += std::to_string(depth);
    out += "] ";
  }
}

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

// The view a modifier holds (a background, an accessibility label), which goes below its line;
// null for one that holds none.
const View* heldView(const View& view) { return &view; }
const View* heldView(const auto&) { return nullptr; }

template <class M>
const View* heldViewOf(const M& modifier) {
  const View* held = nullptr;
  forEachField(modifier, [&](const auto&, const auto& value) {
    if (const View* view = heldView(value)) held = view;
  });
  return held;
}

// A node whose lines wait for those of a view it holds: its children come first, then its
// modifiers, each with the view it holds.
struct Waiting {
  const View* view;
  int depth;
  std::uint32_t next;  // the first child, or modifier, not written yet
  bool inModifiers;
};

// The node's own line, and the node waiting for what goes below it.
void enter(std::string& out, std::vector<Waiting>& waiting, const View& view, int depth) {
  indent(out, depth);
  std::visit([&](const auto& content) { line(out, content, dumpNameOf(content)); }, view.content().value);
  out += '\n';
  waiting.push_back({&view, depth, 0, false});
}

}  // namespace

// A node at a time, the nodes waiting in a list rather than in calls: no tree is too deep.
void appendDump(std::string& out, const View& root, int depth) {
  std::vector<Waiting> waiting;
  enter(out, waiting, root, depth);
  while (!waiting.empty()) {
    Waiting& last = waiting.back();
    const View& view = *last.view;
    const int level = last.depth;
    if (!last.inModifiers) {
      const std::span<const View> children = view.children();
      if (last.next < children.size()) {
        enter(out, waiting, children[last.next++], level + 1);
        continue;
      }
      last.inModifiers = true;
      last.next = 0;
    }
    const std::span<const Modifier> modifiers = view.modifiers();
    if (last.next == modifiers.size()) {
      waiting.pop_back();
      continue;
    }
    const Modifier& modifier = modifiers[last.next++];
    indent(out, level);
    const View* held = std::visit(
        [&](const auto& described) {
          line(out, described, std::decay_t<decltype(described)>::dumpName);
          return heldViewOf(described);
        },
        modifier.value);
    out += '\n';
    if (held != nullptr) enter(out, waiting, *held, level + 1);
  }
}

std::string dump(const View& view) {
  std::string out;
  appendDump(out, view, 0);
  return out;
}

}  // namespace platform
