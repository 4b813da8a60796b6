#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/date.hpp"
#include "platform/view/closed_date_range.hpp"
#include "platform/view/inline_vector.hpp"
#include "platform/view/intent_reference.hpp"
#include "platform/view/view.hpp"

namespace platform {

/// The kinds of node, in the order of `ViewContent`'s alternatives.
enum class ViewKind : std::uint8_t {
  empty,
  text,
  image,
  hStack,
  vStack,
  spacer,
  group,
  circle,
  button,
  anyView,
  conditional,
};

/// The kind's name as the JSON form spells it ("hStack").
[[nodiscard]] std::string_view name(ViewKind kind) noexcept;

/// Shows nothing and takes no space: what an absent optional view is.
struct EmptyContent {
  friend bool operator==(const EmptyContent&, const EmptyContent&) = default;
};

/// A text shown exactly as given, never looked up.
struct VerbatimText {
  std::string string;
  friend bool operator==(const VerbatimText&, const VerbatimText&) = default;
};

/// A localization key. The host looks it up for its locale when it draws, and shows the key
/// itself when the table has no entry; the tree only carries the key.
struct LocalizedText {
  std::string key;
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
  friend bool operator==(const TimerIntervalText&, const TimerIntervalText&) = default;
};

struct TextContent {
  std::variant<VerbatimText, LocalizedText, TimerIntervalText> source;
  friend bool operator==(const TextContent&, const TextContent&) = default;
};

/// A system symbol, drawn by the host from its name.
struct ImageContent {
  std::string systemName;
  friend bool operator==(const ImageContent&, const ImageContent&) = default;
};

/// The children of a stack or group, in order; up to four live inside the node.
using ViewList = InlineVector<View, 4>;

/// An `HStack` (children leading to trailing) or a `VStack` (top to bottom); `kind()` tells which.
struct StackContent {
  /// For an `HStack` a vertical alignment, for a `VStack` a horizontal one.
  std::variant<VerticalAlignment, HorizontalAlignment> alignment;
  /// Points between neighbours; absent means the platform's default.
  std::optional<double> spacing{};
  ViewList children;

  [[nodiscard]] bool isHorizontal() const noexcept { return alignment.index() == 0; }
  friend bool operator==(const StackContent&, const StackContent&) = default;
};

/// Flexible space along the enclosing stack's axis.
struct SpacerContent {
  /// Absent means the platform's default minimum.
  std::optional<double> minLength{};
  friend bool operator==(const SpacerContent&, const SpacerContent&) = default;
};

/// Its children as they are, with the group's modifiers applied to each.
struct GroupContent {
  ViewList children;
  friend bool operator==(const GroupContent&, const GroupContent&) = default;
};

/// A circle filling its frame (the largest one centred in it), filled with a style.
struct CircleContent {
  ShapeStyle fill;
  FillStyle fillStyle;
  friend bool operator==(const CircleContent&, const CircleContent&) = default;
};

/// A button that runs an intent when tapped, drawn as its label.
struct ButtonContent {
  IntentReference intent;
  View label;
  friend bool operator==(const ButtonContent&, const ButtonContent&) = default;
};

/// A type-erased wrapper around one view.
struct AnyViewContent {
  View content;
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
  friend bool operator==(const ConditionalContent&, const ConditionalContent&) = default;
};

/// A node's content: one of the kinds above.
struct ViewContent {
  std::variant<EmptyContent, TextContent, ImageContent, StackContent, SpacerContent, GroupContent, CircleContent,
               ButtonContent, AnyViewContent, ConditionalContent>
      value;
  /// `hStack` and `vStack` share one alternative, so the kind is kept apart.
  ViewKind kind = ViewKind::empty;

  friend bool operator==(const ViewContent&, const ViewContent&) = default;
};

template <class C>
const C* View::as() const& noexcept {
  return std::get_if<C>(&content().value);
}

}  // namespace platform
