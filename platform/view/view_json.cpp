#include "platform/view/view_json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <variant>

#include "platform/core/text.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_value_format.hpp"

namespace platform {
namespace {

// Room enough for the fixed parts and numbers of any one node's own members or of one
// modifier; texts of any length ask for their own room.
constexpr std::size_t nodeRoom = 1024;

// Writes JSON at a cursor into the output text, which it grows ahead of the writing (keeping
// its size at its capacity meanwhile), so that a node's fixed parts go in with one check of
// the room left rather than one per token. The text gets its true size back at the end.
class Out {
 public:
  explicit Out(std::string& text) : text_(text) { grow(text.size(), nodeRoom * 4); }
  ~Out() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  void room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at_) < bytes) grow(static_cast<std::size_t>(at_ - text_.data()), bytes);
  }
  template <std::size_t N>
  void put(const char (&text)[N]) noexcept {
    std::memcpy(at_, text, N - 1);
    at_ += N - 1;
  }
  void put(std::string_view text) noexcept {
    if (!text.empty()) std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void put(char c) noexcept { *at_++ = c; }
  /// A name known to need no escape ("leading", "plain"), quoted.
  void name(std::string_view text) noexcept {
    put('"');
    put(text);
    put('"');
  }
  void string(std::string_view text) {
    room(jsonStringRoom(text));
    at_ = writeJsonString(at_, text);
  }
  // Within the room of the node being written.
  void number(double value) noexcept {
    if (std::isnan(value)) {
      put("\"nan\"");
    } else if (std::isinf(value)) {
      if (value > 0) {
        put("\"infinity\"");
      } else {
        put("\"-infinity\"");
      }
    } else if (value == 0 && std::signbit(value)) {
      // "-0" reads back as the integer zero, which has no sign; "-0.0" keeps it.
      put("-0.0");
    } else {
      at_ = writeShortestNumber(at_, value);
    }
  }
  void integer(std::int64_t value) noexcept { at_ = std::to_chars(at_, at_ + 24, value).ptr; }

 private:
  void grow(std::size_t used, std::size_t bytes) {
    const std::size_t size = std::max(text_.size() * 2, used + bytes);
    text_.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }

  std::string& text_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

void node(Out& out, const View& view);

// The JSON value of each type a field may have.

void value(Out& out, double number) { out.number(number); }
void value(Out& out, bool flag) {
  if (flag) {
    out.put("true");
  } else {
    out.put("false");
  }
}
void value(Out& out, const std::optional<double>& number) {
  if (number) {
    out.number(*number);
  } else {
    out.put("null");
  }
}
void value(Out& out, const std::optional<int>& number) {
  if (number) {
    out.integer(*number);
  } else {
    out.put("null");
  }
}
void value(Out& out, const std::optional<Date>& date) {
  value(out, date ? std::optional(date->secondsSinceReferenceDate) : std::nullopt);
}
// Outside text, checked here: ill-formed UTF-8 goes out with U+FFFD in place of each bad sequence.
void value(Out& out, std::string_view text) {
  if (isValidUtf8(text)) {
    out.string(text);
  } else {
    out.string(dump_format::repairedUtf8(text));
  }
}
void value(Out& out, const std::string& text) { value(out, std::string_view(text)); }
void value(Out& out, const ViewString& text) { value(out, std::string_view(text)); }
void value(Out& out, const URL& url) { value(out, url.absoluteString()); }
void value(Out& out, const IntentReference& intent) { value(out, intent.typeName); }
void value(Out& out, Font font) {
  out.put("{\"style\":");
  out.name(name(font.style));
  out.put(",\"monospacedDigit\":");
  value(out, font.monospacedDigits);
  out.put('}');
}
void value(Out& out, const Color& color) {
  out.room(color.name.size() + 160);
  out.put("{\"name\":");
  if (color.name.empty()) {
    out.put("null");
  } else {
    out.name(color.name);
  }
  out.put(",\"red\":");
  out.number(color.red);
  out.put(",\"green\":");
  out.number(color.green);
  out.put(",\"blue\":");
  out.number(color.blue);
  out.put(",\"opacity\":");
  out.number(color.opacity);
  out.put('}');
}
void value(Out& out, const std::optional<Color>& color) {
  if (color) {
    value(out, *color);
  } else {
    out.put("null");
  }
}
void value(Out& out, const ShapeStyle& style) {
  if (const Color* color = style.color()) {
    out.put("{\"type\":\"color\",\"color\":");
    value(out, *color);
    out.put('}');
  } else {
    out.put("{\"type\":\"hierarchical\",\"level\":");
    out.name(name(*style.hierarchical()));
    out.put('}');
  }
}
void value(Out& out, Alignment alignment) {
  out.put("{\"horizontal\":");
  out.name(name(alignment.horizontal));
  out.put(",\"vertical\":");
  out.name(name(alignment.vertical));
  out.put('}');
}
void value(Out& out, EdgeSet edges) {
  out.put('[');
  bool first = true;
  for (const auto& [edge, edgeName] : Edge::singles) {
    if (!edges.contains(edge)) continue;
    if (!first) out.put(',');
    first = false;
    out.name(edgeName);
  }
  out.put(']');
}
void value(Out& out, ButtonStyle style) { out.name(name(style)); }
void value(Out& out, ContainerBackgroundPlacement placement) { out.name(name(placement)); }
void value(Out& out, ConditionalBranch branch) { out.name(name(branch)); }
void value(Out& out, const std::variant<VerticalAlignment, HorizontalAlignment>& alignment) {
  std::visit([&](auto axis) { out.name(name(axis)); }, alignment);
}
void value(Out& out, VariableColorSymbolEffect effect) {
  out.put("{\"type\":\"variableColor\",\"fill\":");
  out.name(name(effect.fill));
  out.put(",\"reversing\":");
  value(out, effect.reversing);
  out.put('}');
}
void value(Out& out, SymbolEffectOptions options) {
  out.put("{\"repeating\":");
  value(out, options.repeats);
  out.put('}');
}
void value(Out& out, FillStyle style) {
  out.put("{\"eoFill\":");
  value(out, style.eoFill);
  out.put(",\"antialiased\":");
  value(out, style.antialiased);
  out.put('}');
}
void value(Out& out, const View& view) { node(out, view); }
void value(Out& out, const ViewList& views) {
  out.put('[');
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (i > 0) {
      out.room(1);
      out.put(',');
    }
    node(out, views[i]);
  }
  out.room(1);
  out.put(']');
}

// The members of a described value, each after a comma.
template <class T>
void members(Out& out, const T& described);

template <class T>
void member(Out& out, std::string_view key, const T& field) {
  out.room(key.size() + 4);
  out.put(",\"");
  out.put(key);
  out.put("\":");
  value(out, field);
}
// The interval spreads into two members.
void member(Out& out, std::string_view, const ClosedDateRange& interval) {
  out.put(",\"lowerBound\":");
  out.number(interval.lowerBound().secondsSinceReferenceDate);
  out.put(",\"upperBound\":");
  out.number(interval.upperBound().secondsSinceReferenceDate);
}
// A text's source: "form" names it, its own members follow.
template <class... Sources>
void member(Out& out, std::string_view key,
            const std::variant<Sources...>& source) requires(requires { Sources::form; } && ...) {
  std::visit(
      [&](const auto& alternative) {
        out.room(key.size() + 4);
        out.put(",\"");
        out.put(key);
        out.put("\":");
        out.name(alternative.form);
        members(out, alternative);
      },
      source);
}

template <class T>
void members(Out& out, const T& described) {
  static constexpr auto fields = T::fields();
  std::apply([&](const auto&... each) { (member(out, each.key, described.*(each.member)), ...); }, fields);
}

void node(Out& out, const View& view) {
  out.room(nodeRoom);
  out.put("{\"kind\":");
  out.name(name(view.kind()));
  std::visit([&](const auto& content) { members(out, content); }, view.content().value);
  out.room(nodeRoom);
  out.put(",\"modifiers\":[");
  bool first = true;
  for (const Modifier& modifier : view.modifiers()) {
    out.room(nodeRoom);
    if (!first) out.put(',');
    first = false;
    out.put("{\"kind\":");
    out.name(name(modifier.kind()));
    std::visit([&](const auto& described) { members(out, described); }, modifier.value);
    out.put('}');
  }
  out.room(2);
  out.put("]}");
}

// One value written through `json` as a whole, in place.
template <class T>
void writeInPlace(JsonWriter& json, const T& written) {
  Out out(json.valueInPlace());
  out.room(nodeRoom);
  value(out, written);
}

}  // namespace

namespace json_format {

void writeNumber(JsonWriter& json, double number) { writeInPlace(json, number); }
void writeString(JsonWriter& json, std::string_view text) { writeInPlace(json, text); }
void writeColor(JsonWriter& json, const Color& color) { writeInPlace(json, color); }
void writeShapeStyle(JsonWriter& json, const ShapeStyle& style) { writeInPlace(json, style); }
void writeAlignment(JsonWriter& json, Alignment alignment) { writeInPlace(json, alignment); }
void writeEdges(JsonWriter& json, EdgeSet edges) { writeInPlace(json, edges); }
void writeFont(JsonWriter& json, Font font) { writeInPlace(json, font); }

}  // namespace json_format

void writeJson(JsonWriter& json, const View& view) { writeInPlace(json, view); }

std::string toJson(const View& view) {
  // A Lock Screen tree writes about 4 KB; one buffer of that size avoids regrowing it.
  std::string out;
  out.reserve(4096);
  JsonWriter json(out);
  writeJson(json, view);
  return out;
}

}  // namespace platform
