#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/date.hpp"
#include "platform/view/closed_date_range.hpp"
#include "platform/view/inline_vector.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/listed_variant.hpp"
#include "platform/view/node_blocks.hpp"
#include "platform/view/view_core.hpp"
#include "platform/view/view_description.hpp"

// Each content type describes itself as the modifiers do (view_description.hpp): its kind, the
// dump's name for it and its fields. The kind of a node is its content's, never stored apart.
namespace platform {

// Every kind of node once, in order, with the content type that holds it: X(kind name, type).
// The enum, the kinds' names and the `ViewContent` variant come from it; kinds that share a type
// (the two stacks, told apart by their alignment's axis) share its one alternative. Adding a
// kind: see the steps at the end of view_modifier.hpp, which hold for kinds too.
#define BRINDLEX_VIEW_KINDS(X) \
  X(empty, EmptyContent)       \
  X(text, TextContent)         \
  X(image, ImageContent)       \
  X(hStack, StackContent)      \
  X(vStack, StackContent)      \
  X(spacer, SpacerContent)     \
  X(group, GroupContent)       \
  X(circle, CircleContent)     \
  X(button, ButtonContent)     \
  X(anyView, AnyViewContent)   \
  X(conditional, ConditionalContent)

/// The kinds of node.
enum class ViewKind : std::uint8_t {
#define BRINDLEX_VIEW_KIND(kind, Type) kind,
  BRINDLEX_VIEW_KINDS(BRINDLEX_VIEW_KIND)
#undef BRINDLEX_VIEW_KIND
};

/// Every kind, in the list's order.
inline constexpr ViewKind viewKinds[] = {
#define BRINDLEX_VIEW_KIND_VALUE(kind, Type) ViewKind::kind,
    BRINDLEX_VIEW_KINDS(BRINDLEX_VIEW_KIND_VALUE)
#undef BRINDLEX_VIEW_KIND_VALUE
};

/// The kind's name as the JSON form spells it ("hStack").
[[nodiscard]] constexpr std::string_view name(ViewKind kind) noexcept {
  constexpr std::string_view names[] = {
#define BRINDLEX_VIEW_KIND_NAME(kind, Type) #kind,
      BRINDLEX_VIEW_KINDS(BRINDLEX_VIEW_KIND_NAME)
#undef BRINDLEX_VIEW_KIND_NAME
  };
  return names[static_cast<std::size_t>(kind)];
}

/// The texts a node holds (a string, a key, a symbol's name): a long one takes its storage
/// from the node blocks, as the node does, not from the heap.
using ViewString = std::basic_string<char, std::char_traits<char>, NodeAllocator<char>>;

[[nodiscard]] inline bool operator==(const ViewString& a, const std::string& b) noexcept {
  return std::string_view(a) == std::string_view(b);
}

/// Shows nothing and takes no space: what an absent optional view is.
struct EmptyContent {
  static constexpr ViewKind kind = ViewKind::empty;
  static constexpr DumpName dumpName{"EmptyView", false};
  static constexpr auto fields() { return std::tuple{}; }
  friend bool operator==(const EmptyContent&, const EmptyContent&) = default;
};

/// A text shown exactly as given, never looked up.
struct VerbatimText {
  ViewString string;
  static constexpr std::string_view form = "verbatim";
  static constexpr auto fields() {
    return std::tuple{field("string", &VerbatimText::string, DumpShown::labelled, "verbatim")};
  }
  friend bool operator==(const VerbatimText&, const VerbatimText&) = default;
};

/// A localization key. The host looks it up for its locale when it draws, and shows the key
/// itself when the table has no entry; the tree only carries the key.
struct LocalizedText {
  ViewString key;
  static constexpr std::string_view form = "localized";
  static constexpr auto fields() { return std::tuple{field("key", &LocalizedText::key, DumpShown::labelled)}; }
  friend bool operator==(const LocalizedText&, const LocalizedText&) = default;
};

/// A clock that the host keeps current by itself, counting over `interval`.
struct TimerIntervalText {
  ClosedDateRange interval;
  /// Where the count stands still; absent means it never pauses.
  std::optional<Date> pauseTime{};
  /// Counting down to the upper bound rather than up from the lower one.
  bool countsDown = true;
  /// Whether a count of an hour or more shows an hours field.
  bool showsHours = true;
  static constexpr std::string_view form = "timer";
  static constexpr auto fields() {
    using T = TimerIntervalText;
    // The interval is two members in JSON ("lowerBound", "upperBound") and one in the dump.
    return std::tuple{field("interval", &T::interval, DumpShown::labelled, "timerInterval"),
                      field("pauseTime", &T::pauseTime, DumpShown::labelled),
                      field("countsDown", &T::countsDown, DumpShown::labelled),
                      field("showsHours", &T::showsHours, DumpShown::labelled)};
  }
  friend bool operator==(const TimerIntervalText&, const TimerIntervalText&) = default;
};

/// A text: one of the sources above, told apart in JSON by "form".
struct TextContent {
  std::variant<VerbatimText, LocalizedText, TimerIntervalText> source;
  static constexpr ViewKind kind = ViewKind::text;
  static constexpr DumpName dumpName{"Text"};
  static constexpr auto fields() { return std::tuple{field("form", &TextContent::source)}; }
  friend bool operator==(const TextContent&, const TextContent&) = default;
};

/// A system symbol, drawn by the host from its name.
struct ImageContent {
  ViewString systemName;
  static constexpr ViewKind kind = ViewKind::image;
  static constexpr DumpName dumpName{"Image"};
  static constexpr auto fields() {
    return std::tuple{field("systemName", &ImageContent::systemName, DumpShown::labelled)};
  }
  friend bool operator==(const ImageContent&, const ImageContent&) = default;
};

/// The children of a stack or group, in order; up to four live inside the node.
using ViewList = InlineVector<View, 4>;

/// Whether a field of type `T` holds views: a child, a list of children, a background.
template <class T>
inline constexpr bool isViewField = std::is_same_v<T, View> || std::is_same_v<T, ViewList>;

/// An `HStack` (children leading to trailing) or a `VStack` (top to bottom); `kind()` tells which.
struct StackContent {
  /// For an `HStack` a vertical alignment, for a `VStack` a horizontal one.
  std::variant<VerticalAlignment, HorizontalAlignment> alignment;
  /// Points between neighbours; absent means the platform's default.
  std::optional<double> spacing{};
  ViewList children;

  [[nodiscard]] bool isHorizontal() const noexcept { return alignment.index() == 0; }
  /// The axis is the alignment's: an `HStack` aligns vertically.
  [[nodiscard]] ViewKind kind() const noexcept { return isHorizontal() ? ViewKind::hStack : ViewKind::vStack; }
  [[nodiscard]] DumpName dumpName() const noexcept { return {isHorizontal() ? "HStack" : "VStack"}; }
  static constexpr auto fields() {
    return std::tuple{field("alignment", &StackContent::alignment, DumpShown::labelled),
                      field("spacing", &StackContent::spacing, DumpShown::labelledWhenPresent),
                      field("children", &StackContent::children, DumpShown::below)};
  }
  friend bool operator==(const StackContent&, const StackContent&) = default;
};

/// Flexible space along the enclosing stack's axis.
struct SpacerContent {
  /// Absent means the platform's default minimum.
  std::optional<double> minLength{};
  static constexpr ViewKind kind = ViewKind::spacer;
  static constexpr DumpName dumpName{"Spacer"};
  static constexpr auto fields() {
    return std::tuple{field("minLength", &SpacerContent::minLength, DumpShown::labelledWhenPresent)};
  }
  friend bool operator==(const SpacerContent&, const SpacerContent&) = default;
};

/// Its children as they are, with the group's modifiers applied to each.
struct GroupContent {
  ViewList children;
  static constexpr ViewKind kind = ViewKind::group;
  static constexpr DumpName dumpName{"Group", false};
  static constexpr auto fields() { return std::tuple{field("children", &GroupContent::children, DumpShown::below)}; }
  friend bool operator==(const GroupContent&, const GroupContent&) = default;
};

/// A circle filling its frame (the largest one centred in it), filled with a style.
struct CircleContent {
  ShapeStyle fill;
  FillStyle fillStyle;
  static constexpr ViewKind kind = ViewKind::circle;
  static constexpr DumpName dumpName{"Circle"};
  static constexpr auto fields() {
    // The fill style shows in the dump as its own two labelled members.
    return std::tuple{field("fill", &CircleContent::fill, DumpShown::labelled),
                      field("fillStyle", &CircleContent::fillStyle)};
  }
  friend bool operator==(const CircleContent&, const CircleContent&) = default;
};

/// A button that runs an intent when tapped, drawn as its label.
struct ButtonContent {
  IntentReference intent;
  View label;
  static constexpr ViewKind kind = ViewKind::button;
  static constexpr DumpName dumpName{"Button"};
  static constexpr auto fields() {
    return std::tuple{field("intent", &ButtonContent::intent, DumpShown::labelled),
                      field("label", &ButtonContent::label, DumpShown::below)};
  }
  friend bool operator==(const ButtonContent&, const ButtonContent&) = default;
};

/// A type-erased wrapper around one view.
struct AnyViewContent {
  View content;
  static constexpr ViewKind kind = ViewKind::anyView;
  static constexpr DumpName dumpName{"AnyView", false};
  static constexpr auto fields() { return std::tuple{field("content", &AnyViewContent::content, DumpShown::below)}; }
  friend bool operator==(const AnyViewContent&, const AnyViewContent&) = default;
};

/// Which branch of a two-way choice was taken.
enum class ConditionalBranch : std::uint8_t { first, second };

[[nodiscard]] constexpr std::string_view name(ConditionalBranch branch) noexcept {
  return branch == ConditionalBranch::first ? "first" : "second";
}

/// A two-way choice, holding the view of the branch taken. A change of branch is a change of
/// view identity for the host, not an update of one view.
struct ConditionalContent {
  ConditionalBranch branch = ConditionalBranch::first;
  View content;
  static constexpr ViewKind kind = ViewKind::conditional;
  static constexpr DumpName dumpName{"Conditional"};
  static constexpr auto fields() {
    return std::tuple{field("branch", &ConditionalContent::branch, DumpShown::labelled),
                      field("content", &ConditionalContent::content, DumpShown::below)};
  }
  friend bool operator==(const ConditionalContent&, const ConditionalContent&) = default;
};

/// The kind of `content`.
template <class C>
[[nodiscard]] ViewKind kindOf(const C& content) noexcept {
  if constexpr (requires { C::kind; }) {
    return C::kind;
  } else {
    return content.kind();
  }
}

/// The dump's name for `content`.
template <class C>
[[nodiscard]] DumpName dumpNameOf(const C& content) noexcept {
  if constexpr (requires { C::dumpName.text; }) {
    return C::dumpName;
  } else {
    return content.dumpName();
  }
}

/// A node's content: one of the kinds above. Its kind follows from what it holds.
struct ViewContent {
#define BRINDLEX_VIEW_KIND_TYPE(kind, Type) , Type
  detail::DistinctVariant<void BRINDLEX_VIEW_KINDS(BRINDLEX_VIEW_KIND_TYPE)> value;
#undef BRINDLEX_VIEW_KIND_TYPE

  /// The empty view's content.
  ViewContent() = default;
  /// One content of a listed kind, or what makes one in place (`detail::built`).
  // Its constraint leaves copies and moves to the constructors below.
  // NOLINTBEGIN(bugprone-forwarding-reference-overload)
  template <detail::MakesAlternativeOf<ViewContent, decltype(value)> C>
  explicit ViewContent(C&& content) : value(std::forward<C>(content)) {}
  // NOLINTEND(bugprone-forwarding-reference-overload)

  // Copied, moved and destroyed in view.cpp alone, and the kind read there: each is a visit
  // over every kind, which, inline, every unit that includes this would compile again.
  ViewContent(const ViewContent& other);
  ViewContent(ViewContent&& other) noexcept;
  ViewContent& operator=(const ViewContent& other);
  ViewContent& operator=(ViewContent&& other) noexcept;
  ~ViewContent();

  [[nodiscard]] ViewKind kind() const noexcept;

  friend bool operator==(const ViewContent&, const ViewContent&) = default;
};

namespace detail {
template <class C, ViewKind listed>
constexpr bool namesItsListedKind() {
  if constexpr (requires { C::kind; }) {
    return C::kind == listed;
  } else {
    return true;  // a kind known only from the value (a stack's axis)
  }
}
// Each content type that names its kind names the one the list gives it.
#define BRINDLEX_VIEW_KIND_CHECK(kindName, Type) \
  static_assert(namesItsListedKind<Type, ViewKind::kindName>(), "a content type names another kind than its entry");
BRINDLEX_VIEW_KINDS(BRINDLEX_VIEW_KIND_CHECK)
#undef BRINDLEX_VIEW_KIND_CHECK
}  // namespace detail

template <class C>
const C* View::as() const& noexcept {
  return std::get_if<C>(&content().value);
}

}  // namespace platform
