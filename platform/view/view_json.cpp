#include "platform/view/view_json.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/byte_words.hpp"
#include "platform/core/text.hpp"
#include "platform/view/json_out.hpp"
#include "platform/view/variant_dispatch.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_node.hpp"
#include "platform/view/view_value_format.hpp"

// The tree is written from the descriptions of its contents and modifiers, expanded while
// compiling: each key goes out fused with the literal text before it as one copy of a fixed
// size, numbers and sets of edges as fixed-size copies from tables, names as short copies
// without a call, and the room left is checked once per node, per modifier and per text rather
// than per token.
namespace platform {
namespace {

using json_out::copyBytes;
using json_out::nodeRoom;
using json_out::Out;

// A text known while compiling, written with one copy of its fixed size.
struct Literal {
  char text[96]{};
  std::size_t size = 0;

  constexpr Literal() = default;
  constexpr Literal(std::string_view part) { *this += part; }  // NOLINT: implicit from text
  constexpr Literal& operator+=(std::string_view part) {
    for (const char c : part) text[size++] = c;
    return *this;
  }
  constexpr Literal& operator+=(const Literal& part) { return *this += std::string_view(part.text, part.size); }
  friend constexpr Literal operator+(Literal a, const Literal& b) { return a += b; }
};

[[gnu::always_inline]] inline char* put(char* at, const Literal& literal) noexcept {
  std::memcpy(at, literal.text, literal.size);
  return at + literal.size;
}

// The names of an enumeration's values, quoted, each in a fixed width with its length in the
// last byte: copied whole, the cursor advanced by the length. Values past the table (none in
// use) are named one at a time.
struct QuotedName {
  char text[23];
  std::uint8_t length;
};
constexpr std::size_t nameSlots = 16;

template <class E>
constexpr std::array<QuotedName, nameSlots> quotedNames = [] {
  std::array<QuotedName, nameSlots> table{};
  for (std::size_t i = 0; i < nameSlots; ++i) {
    const std::string_view text = name(static_cast<E>(i));
    if (text.size() + 2 > sizeof table[i].text) throw "a name too long for its slot";
    table[i].text[0] = '"';
    for (std::size_t j = 0; j < text.size(); ++j) table[i].text[j + 1] = text[j];
    table[i].text[text.size() + 1] = '"';
    table[i].length = static_cast<std::uint8_t>(text.size() + 2);
  }
  return table;
}();

template <class E>
char* quotedName(char* at, E value) noexcept {
  const auto index = static_cast<std::size_t>(value);
  if (index < nameSlots) [[likely]] {
    const QuotedName& entry = quotedNames<E>[index];
    std::memcpy(at, &entry, sizeof entry);
    return at + entry.length;
  }
  *at++ = '"';
  at = copyBytes(at, name(value));
  *at++ = '"';
  return at;
}

// Any number outside the tables: non-finite ones as strings, -0 with a fraction so that its sign
// reads back ("-0" reads back as the integer zero). Such a number recurs in a document (a
// timer's dates, in each presentation): one of the last few written is copied from there.
[[gnu::noinline]] char* otherNumber(Out& out, char* at, double value) noexcept {
  static constexpr Literal nan("\"nan\"");
  static constexpr Literal infinity("\"infinity\"");
  static constexpr Literal minusInfinity("\"-infinity\"");
  static constexpr Literal minusZero("-0.0");
  if (std::isnan(value)) return put(at, nan);
  if (std::isinf(value)) return put(at, value > 0 ? infinity : minusInfinity);
  if (value == 0 && std::signbit(value)) return put(at, minusZero);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (const Out::EarlierNumber* before = out.earlierNumber(bits)) {
    return copyBytes(at, std::string_view(out.bytes(*before), before->length));
  }
  char* const end = writeOtherNumber(at, value);
  out.rememberNumber(bits, at, end);
  return end;
}

// Within the room of the node being written.
inline char* jsonNumber(Out& out, char* at, double value) noexcept {
  if (char* end = writeTabledNumber(at, value)) return end;
  return otherNumber(out, at, value);
}

inline char* integer(char* at, std::int64_t value) noexcept {
  using number_texts::wholeTexts;
  if (value >= 0 && value < static_cast<std::int64_t>(wholeTexts.size())) {
    std::memcpy(at, &wholeTexts[static_cast<std::size_t>(value)], sizeof wholeTexts[0]);
    return at + wholeTexts[static_cast<std::size_t>(value)].length;
  }
  return std::to_chars(at, at + 24, value).ptr;
}

// A text from outside, which leaves the node's room after it: plain ASCII, nearly every text,
// goes in with one pass; anything else is checked as UTF-8 and escaped, ill-formed UTF-8 going
// out with U+FFFD in place of each bad sequence.
char* quotedText(Out& out, char* at, std::string_view text) {
  at = out.room(at, jsonStringRoom(text) + nodeRoom);
  if (char* end = writePlainJsonString<true>(at, text)) [[likely]]
    return end;
  if (isValidUtf8(text)) return writeJsonString(at, text);
  const std::string repaired = dump_format::repairedUtf8(text);
  at = out.room(at, jsonStringRoom(repaired) + nodeRoom);
  return writeJsonString(at, repaired);
}

char* boolean(char* at, bool flag) noexcept {
  std::memcpy(at, flag ? "true\0\0\0" : "false\0\0", 8);
  return at + (flag ? 4 : 5);
}

char* tree(Out& out, char* at, const View& root);

// Writes `Head`'s text, the members of `described` each after its key, and `Tail`'s text.
template <class Head, class T, class Tail>
inline char* described(Out& out, char* at, const T& item);

struct NoTail {
  static constexpr Literal text{};
};

// The text of a text source's "form", whose members follow it.
template <class Source>
struct FormHead {
  static constexpr Literal text = Literal("\"") + Literal(Source::form) + Literal("\"");
};

// The JSON value of each type a field may have.

char* value(Out& out, char* at, double number) { return jsonNumber(out, at, number); }
char* value(Out&, char* at, bool flag) { return boolean(at, flag); }
char* value(Out& out, char* at, const std::optional<double>& number) {
  static constexpr Literal null("null");
  return number ? jsonNumber(out, at, *number) : put(at, null);
}
char* value(Out&, char* at, const std::optional<int>& number) {
  static constexpr Literal null("null");
  return number ? integer(at, *number) : put(at, null);
}
char* value(Out& out, char* at, const std::optional<Date>& date) {
  static constexpr Literal null("null");
  return date ? jsonNumber(out, at, date->secondsSinceReferenceDate) : put(at, null);
}
char* value(Out& out, char* at, std::string_view string) { return quotedText(out, at, string); }
char* value(Out& out, char* at, const ViewString& string) { return quotedText(out, at, string); }
char* value(Out& out, char* at, const URL& url) { return quotedText(out, at, url.absoluteString()); }
char* value(Out& out, char* at, const IntentReference& intent) { return quotedText(out, at, intent.typeName); }
char* value(Out&, char* at, Font font) {
  static constexpr Literal style("{\"style\":");
  static constexpr Literal monospacedDigit(",\"monospacedDigit\":");
  at = quotedName(put(at, style), font.style);
  at = boolean(put(at, monospacedDigit), font.monospacedDigits);
  *at++ = '}';
  return at;
}
// A name longer than this asks for room of its own.
constexpr std::size_t longColorName = 64;
char* value(Out& out, char* at, const Color& color) {
  // A palette's colours recur all over a tree: one written before in this text, under the same
  // name with the same components, is copied from there rather than formatted again.
  const std::array<double, 4> components{color.red, color.green, color.blue, color.opacity};
  if (!color.name.empty() && color.name.size() <= longColorName) {
    if (const Out::Earlier* before = out.earlier(color.name.data(), components)) {
      std::memcpy(at, out.bytes(*before), before->length);
      return at + before->length;
    }
  }
  char* const begin = at;
  static constexpr Literal unnamed("{\"name\":null,\"red\":");
  static constexpr Literal named("{\"name\":\"");
  static constexpr Literal red("\",\"red\":");
  static constexpr Literal green(",\"green\":");
  static constexpr Literal blue(",\"blue\":");
  static constexpr Literal opacity(",\"opacity\":");
  if (color.name.empty()) {
    at = put(at, unnamed);
  } else {
    if (color.name.size() > longColorName) [[unlikely]]
      at = out.room(at, color.name.size() + nodeRoom);
    at = put(copyBytes(put(at, named), color.name), red);
  }
  at = put(jsonNumber(out, at, color.red), green);
  at = put(jsonNumber(out, at, color.green), blue);
  at = put(jsonNumber(out, at, color.blue), opacity);
  at = jsonNumber(out, at, color.opacity);
  *at++ = '}';
  // (A long name may have moved the text, and with it `begin`.)
  if (!color.name.empty() && color.name.size() <= longColorName) out.remember(color.name.data(), components, begin, at);
  return at;
}
char* value(Out& out, char* at, const std::optional<Color>& color) {
  static constexpr Literal null("null");
  return color ? value(out, at, *color) : put(at, null);
}
char* value(Out& out, char* at, const ShapeStyle& style) {
  static constexpr Literal ofColor("{\"type\":\"color\",\"color\":");
  static constexpr Literal hierarchical("{\"type\":\"hierarchical\",\"level\":");
  if (const Color* color = style.color()) {
    at = value(out, put(at, ofColor), *color);
  } else {
    at = quotedName(put(at, hierarchical), *style.hierarchical());
  }
  *at++ = '}';
  return at;
}
char* value(Out&, char* at, Alignment alignment) {
  static constexpr Literal horizontal("{\"horizontal\":");
  static constexpr Literal vertical(",\"vertical\":");
  at = quotedName(put(at, horizontal), alignment.horizontal);
  at = quotedName(put(at, vertical), alignment.vertical);
  *at++ = '}';
  return at;
}
// The sixteen sets of edges, each written whole from a fixed width.
struct EdgesText {
  char text[39];
  std::uint8_t length;
};
constexpr std::array<EdgesText, 16> edgesTexts = [] {
  std::array<EdgesText, 16> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits) {
    Literal text("[");
    for (std::size_t i = 0; i < Edge::singles.size(); ++i) {
      if ((bits & (1U << i)) == 0) continue;
      if (text.size > 1) text += ",";
      text += Literal("\"") + Literal(Edge::singles[i].second) + Literal("\"");
    }
    text += "]";
    for (std::size_t i = 0; i < text.size; ++i) table[bits].text[i] = text.text[i];
    table[bits].length = static_cast<std::uint8_t>(text.size);
  }
  return table;
}();
char* value(Out&, char* at, EdgeSet edges) {
  std::size_t bits = 0;
  for (std::size_t i = 0; i < Edge::singles.size(); ++i)
    bits |= std::size_t{edges.contains(Edge::singles[i].first)} << i;
  std::memcpy(at, &edgesTexts[bits], sizeof(EdgesText));
  return at + edgesTexts[bits].length;
}
char* value(Out&, char* at, ButtonStyle style) { return quotedName(at, style); }
char* value(Out&, char* at, ContainerBackgroundPlacement placement) { return quotedName(at, placement); }
char* value(Out&, char* at, ConditionalBranch branch) { return quotedName(at, branch); }
char* value(Out&, char* at, const std::variant<VerticalAlignment, HorizontalAlignment>& alignment) {
  if (const auto* vertical = std::get_if<VerticalAlignment>(&alignment)) return quotedName(at, *vertical);
  return quotedName(at, *std::get_if<HorizontalAlignment>(&alignment));
}
char* value(Out&, char* at, VariableColorSymbolEffect effect) {
  static constexpr Literal fill("{\"type\":\"variableColor\",\"fill\":");
  static constexpr Literal reversing(",\"reversing\":");
  at = quotedName(put(at, fill), effect.fill);
  at = boolean(put(at, reversing), effect.reversing);
  *at++ = '}';
  return at;
}
char* value(Out&, char* at, SymbolEffectOptions options) {
  static constexpr Literal repeating("{\"repeating\":");
  at = boolean(put(at, repeating), options.repeats);
  *at++ = '}';
  return at;
}
char* value(Out&, char* at, FillStyle style) {
  static constexpr Literal eoFill("{\"eoFill\":");
  static constexpr Literal antialiased(",\"antialiased\":");
  at = boolean(put(at, eoFill), style.eoFill);
  at = boolean(put(at, antialiased), style.antialiased);
  *at++ = '}';
  return at;
}
// The interval spreads into two members; its key is "lowerBound" (see `keyOf`).
char* value(Out& out, char* at, const ClosedDateRange& interval) {
  static constexpr Literal upperBound(",\"upperBound\":");
  at = put(jsonNumber(out, at, interval.lowerBound().secondsSinceReferenceDate), upperBound);
  return jsonNumber(out, at, interval.upperBound().secondsSinceReferenceDate);
}
char* value(Out& out, char* at, const View& view) { return tree(out, at, view); }

// A text's source: its "form" names it, its own members follow.
template <class... Sources>
char* value(Out& out, char* at, const std::variant<Sources...>& source) requires(requires { Sources::form; } && ...) {
  return detail::byIndex(source, [&](auto, const auto& alternative) {
    using Source = std::remove_cvref_t<decltype(alternative)>;
    return described<FormHead<Source>, Source, NoTail>(out, at, alternative);
  });
}

template <class T>
constexpr auto fieldsOf = T::fields();
template <class T>
constexpr std::size_t fieldCount = std::tuple_size_v<decltype(T::fields())>;
template <class T, std::size_t I>
using FieldValue = typename std::tuple_element_t<I, decltype(T::fields())>::Value;

// What goes before field `I` of `T`: its key, or the first key of the members it spreads into.
template <class T, std::size_t I>
constexpr Literal keyOf() {
  if constexpr (std::is_same_v<FieldValue<T, I>, ClosedDateRange>) {
    return Literal(",\"lowerBound\":");
  } else {
    return Literal(",\"") + Literal(std::get<I>(fieldsOf<T>).key) + Literal("\":");
  }
}

// Fields `I` to `End` (not included) of `described`, each but the first after its key.
template <class T, std::size_t I, std::size_t End>
[[gnu::always_inline]] inline char* fieldsFrom(Out& out, char* at, const T& described) {
  if constexpr (I == End) {
    return at;
  } else {
    at = value(out, at, described.*(std::get<I>(fieldsOf<T>).member));
    if constexpr (I + 1 < End) {
      static constexpr Literal key = keyOf<T, I + 1>();
      return fieldsFrom<T, I + 1, End>(out, put(at, key), described);
    } else {
      return at;
    }
  }
}

// Whether `T` holds views (a child, children, a background): in its last field, and no other.
// A tree is written down to a node's views, and on from there once they are written.
template <class T>
constexpr bool holdsViews = [] {
  if constexpr (fieldCount<T> == 0) {
    return false;
  } else {
    return []<std::size_t... I>(std::index_sequence<I...>) {
      static_assert(((!isViewField<FieldValue<T, I>> || I + 1 == sizeof...(I)) && ...),
                    "only the last field of a content or a modifier may hold views");
      return isViewField<FieldValue<T, sizeof...(I) - 1>>;
    }
    (std::make_index_sequence<fieldCount<T>>{});
  }
}();

// The fields of `item` after the first, each after its key, up to its views: for an item that
// holds views, the key of its views ends it.
template <class T>
[[gnu::always_inline]] inline char* fieldsAfterHead(Out& out, char* at, const T& item) {
  if constexpr (!holdsViews<T>) {
    return fieldsFrom<T, 0, fieldCount<T>>(out, at, item);
  } else if constexpr (fieldCount<T> == 1) {
    return at;  // the head holds the views' key
  } else {
    static constexpr Literal key = keyOf<T, fieldCount<T> - 1>();
    return put(fieldsFrom<T, 0, fieldCount<T> - 1>(out, at, item), key);
  }
}

// `Head`'s text, then the members of `item` each after its key, then `Tail`'s text; for an item
// that holds views, only up to their key.
template <class Head, class T, class Tail>
[[gnu::always_inline]] inline char* described(Out& out, char* at, const T& item) {
  if constexpr (fieldCount<T> == 0) {
    static constexpr Literal whole = Head::text + Tail::text;
    return put(at, whole);
  } else {
    static constexpr Literal head = Head::text + keyOf<T, 0>();
    at = fieldsAfterHead(out, put(at, head), item);
    if constexpr (holdsViews<T>) {
      return at;
    } else {
      return put(at, Tail::text);
    }
  }
}

constexpr Literal kindHead(std::string_view kind) { return Literal("{\"kind\":\"") + Literal(kind) + Literal("\""); }

template <class C>
struct ContentHead {
  static constexpr Literal text = kindHead(name(C::kind));
};
template <std::size_t Index>
struct ModifierHead {
  static constexpr Literal text = kindHead(name(static_cast<ModifierKind>(Index)));
};
struct ModifiersOpen {
  static constexpr Literal text{",\"modifiers\":["};
};
struct ObjectClose {
  static constexpr Literal text{"}"};
};

constexpr std::size_t kindCount = std::size(viewKinds);

// A node's content up to its modifiers, or up to its views.
template <class C>
[[gnu::always_inline]] inline char* content(Out& out, char* at, const C& content) {
  if constexpr (requires { C::kind; }) {
    return described<ContentHead<C>, C, ModifiersOpen>(out, at, content);
  } else {
    // A kind known only when writing (a stack's axis): its head and first key from a table of
    // all kinds, copied in the width of the longest.
    static constexpr auto heads = [] {
      std::array<Literal, kindCount> table{};
      for (std::size_t kind = 0; kind < kindCount; ++kind) {
        table[kind] = kindHead(name(static_cast<ViewKind>(kind))) + keyOf<C, 0>();
      }
      return table;
    }();
    static constexpr std::size_t width = std::max_element(heads.begin(), heads.end(), [](const auto& a, const auto& b) {
                                           return a.size < b.size;
                                         })->size;
    const Literal& head = heads[static_cast<std::size_t>(kindOf(content))];
    std::memcpy(at, head.text, width);
    at = fieldsAfterHead(out, at + head.size, content);
    if constexpr (holdsViews<C>) {
      return at;
    } else {
      static constexpr Literal tail = ModifiersOpen::text;
      return put(at, tail);
    }
  }
}

// The views that `holder`'s last field holds.
template <class T>
std::span<const View> heldViews(const T& holder) noexcept {
  if constexpr (!holdsViews<T>) {
    return {};
  } else {
    const auto& views = holder.*(std::get<fieldCount<T> - 1>(fieldsOf<T>).member);
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(views)>, View>) {
      return {&views, 1};
    } else {
      return views.span();
    }
  }
}

// Whether `T` holds one view (a button's label, a background), not a list of them.
template <class T>
constexpr bool holdsOneView = [] {
  if constexpr (holdsViews<T>) {
    return std::is_same_v<FieldValue<T, fieldCount<T> - 1>, View>;
  } else {
    return false;
  }
}();

// A tree is written by recursion while it is shallow, a call a node being the quickest walk,
// and from this depth on by `deepTree`, whose nodes wait in a list on the heap rather than in
// calls on the stack: no tree is too deep to write.
constexpr unsigned recursionDepth = 128;

char* deepTree(Out& out, char* at, const View& root);

// The JSON that `view`'s node holds (`encodedOnce`), or null: to be copied as it stands.
const std::string* heldJson(const Out& out, const View& view) noexcept {
  const detail::NodeHeader* header = detail::NodeAccess::heldNode(view);
  return header != nullptr && out.copiesHeldJson() ? header->json : nullptr;
}

char* copyHeld(Out& out, char* at, const std::string& json) {
  at = out.room(at, json.size() + nodeRoom);
  return at + json.copy(at, json.size());
}

// The node of `view` at `depth`, each view it holds where it belongs in it. Each node leaves
// the room of one after itself.
char* node(Out& out, char* at, const View& view, unsigned depth) {
  if (const std::string* json = heldJson(out, view)) return copyHeld(out, at, *json);
  if (depth == recursionDepth) [[unlikely]]
    return deepTree(out, at, view);
  static constexpr Literal modifiersOpen = ModifiersOpen::text;
  static constexpr Literal end("]}");
  at = out.room(at, nodeRoom);
  at = detail::byIndex(view.content().value, [&](auto, const auto& item) {
    using C = std::remove_cvref_t<decltype(item)>;
    at = content(out, at, item);
    if constexpr (holdsOneView<C>) {
      at = put(node(out, at, heldViews(item).front(), depth + 1), modifiersOpen);
    } else if constexpr (holdsViews<C>) {
      *at++ = '[';
      const std::span<const View> children = heldViews(item);
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) *at++ = ',';
        at = node(out, at, children[i], depth + 1);
      }
      *at++ = ']';
      at = put(at, modifiersOpen);
    }
    return at;
  });
  const std::span<const Modifier> modifiers = view.modifiers();
  for (std::size_t i = 0; i < modifiers.size(); ++i) {
    at = out.room(at, nodeRoom);
    if (i > 0) *at++ = ',';
    at = detail::byIndex(modifiers[i].value, [&](auto index, const auto& modifier) {
      using M = std::remove_cvref_t<decltype(modifier)>;
      at = described<ModifierHead<decltype(index)::value>, M, ObjectClose>(out, at, modifier);
      if constexpr (holdsViews<M>) {
        static_assert(holdsOneView<M>, "a modifier holds one view at most");
        at = node(out, at, heldViews(modifier).front(), depth + 1);
        *at++ = '}';
      }
      return at;
    });
  }
  return out.room(put(at, end), nodeRoom);
}

// A node of a deep tree waiting for a view it holds to be written.
struct Waiting {
  enum class Stage : std::uint8_t {
    content,       // nothing written yet
    children,      // the content's views, from `next` on not written
    modifiers,     // the modifiers, from `next` on not written
    modifierView,  // the view of modifier `next`, written
  };
  const View* view;
  std::uint32_t next;
  Stage stage;
  bool list;  // whether its content's views are a list (in brackets), not one view
};

// Where writing a waiting node stopped: the cursor, and the view to write before going on
// (null once the node is written whole).
struct Stop {
  char* at;
  const View* held;
};

// Writes what `waiting` can write before the next view it holds.
Stop writeUpToAView(Out& out, char* at, Waiting& waiting) {
  using Stage = Waiting::Stage;
  static constexpr Literal modifiersOpen = ModifiersOpen::text;
  const View& view = *waiting.view;
  at = out.room(at, nodeRoom);
  if (waiting.stage == Stage::content) {
    if (const std::string* json = heldJson(out, view)) return {copyHeld(out, at, *json), nullptr};
    waiting.stage = Stage::modifiers;
    at = detail::byIndex(view.content().value, [&](auto, const auto& item) {
      using C = std::remove_cvref_t<decltype(item)>;
      at = content(out, at, item);
      if constexpr (holdsViews<C>) {
        waiting.list = !holdsOneView<C>;
        if (waiting.list) *at++ = '[';
        waiting.stage = Stage::children;
      }
      return at;
    });
  }
  if (waiting.stage == Stage::children) {
    const std::span<const View> children = view.children();
    if (waiting.next < children.size()) {
      if (waiting.next > 0) *at++ = ',';
      return {at, &children[waiting.next++]};
    }
    if (waiting.list) *at++ = ']';
    at = put(at, modifiersOpen);
    waiting.stage = Stage::modifiers;
    waiting.next = 0;
  } else if (waiting.stage == Stage::modifierView) {
    *at++ = '}';
    ++waiting.next;
    waiting.stage = Stage::modifiers;
  }
  const std::span<const Modifier> modifiers = view.modifiers();
  for (std::size_t i = waiting.next; i < modifiers.size(); ++i) {
    at = out.room(at, nodeRoom);
    if (i > 0) *at++ = ',';
    const View* held = nullptr;
    at = detail::byIndex(modifiers[i].value, [&](auto index, const auto& modifier) {
      using M = std::remove_cvref_t<decltype(modifier)>;
      if constexpr (holdsViews<M>) held = &heldViews(modifier).front();
      return described<ModifierHead<decltype(index)::value>, M, ObjectClose>(out, at, modifier);
    });
    if (held != nullptr) {
      waiting.stage = Stage::modifierView;
      waiting.next = static_cast<std::uint32_t>(i);
      return {at, held};
    }
  }
  static constexpr Literal end("]}");
  return {out.room(put(at, end), nodeRoom), nullptr};
}

// The tree from `root` a node at a time, the nodes waiting for their views in a list.
[[gnu::noinline]] char* deepTree(Out& out, char* at, const View& root) {
  std::vector<Waiting> waiting;
  waiting.push_back({&root, 0, Waiting::Stage::content, false});
  while (!waiting.empty()) {
    const Stop stop = writeUpToAView(out, at, waiting.back());
    at = stop.at;
    if (stop.held == nullptr) {
      waiting.pop_back();
    } else {
      waiting.push_back({stop.held, 0, Waiting::Stage::content, false});
    }
  }
  return at;
}

char* tree(Out& out, char* at, const View& root) { return node(out, at, root, 0); }

// One value written through `json` as a whole, in place.
template <class T>
void writeInPlace(JsonWriter& json, const T& written) {
  Out out(json.valueInPlace());
  out.finish(value(out, out.start(), written));
}

// Writes the JSON of each node of the tree under `root` (the nodes nearest the leaves first)
// into the node, as the writer would write it.
void holdJsonInEachNode(const View& root) {
  std::vector<const View*> pending{&root};
  std::vector<const View*> order;
  while (!pending.empty()) {
    const View* view = pending.back();
    pending.pop_back();
    if (detail::NodeAccess::heldNode(*view) == nullptr) continue;
    order.push_back(view);
    for (const View& child : view->children()) pending.push_back(&child);
    for (const Modifier& modifier : view->modifiers()) {
      detail::byIndex(modifier.value, [&](auto, const auto& held) {
        using M = std::remove_cvref_t<decltype(held)>;
        if constexpr (holdsViews<M>) pending.push_back(&heldViews(held).front());
      });
    }
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    detail::NodeHeader* header = detail::NodeAccess::heldNode(**it);
    if (header->json != nullptr) continue;  // a node met twice (shared within the tree)
    header->json = new std::string(toJson(**it));
  }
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

void TreeJsonWriter::view(const View& view) { at_ = value(out_, out_.room(at_, nodeRoom), view); }
void TreeJsonWriter::number(double number) { at_ = value(out_, out_.room(at_, nodeRoom), number); }
void TreeJsonWriter::string(std::string_view text) { at_ = value(out_, out_.room(at_, nodeRoom), text); }
void TreeJsonWriter::color(const Color& color) { at_ = value(out_, out_.room(at_, nodeRoom), color); }

std::string toJson(const View& view) {
  // A Lock Screen tree writes about 4 KB; one buffer of that size avoids regrowing it.
  std::string out;
  out.reserve(4096);
  JsonWriter json(out);
  writeJson(json, view);
  return out;
}

std::string toJsonNodeByNode(const View& view) {
  std::string text;
  Out out(text, Out::HeldJson::ignored);
  out.finish(tree(out, out.start(), view));
  return text;
}

View encodedOnce(View view) {
  holdJsonInEachNode(view);
  return view;
}

}  // namespace platform
