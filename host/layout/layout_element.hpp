#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/layout/draw_command.hpp"
#include "host/layout/layout_arena.hpp"
#include "host/layout/layout_result.hpp"
#include "host/layout/line_limit.hpp"
#include "host/text/text_direction.hpp"
#include "host/text/text_font.hpp"
#include "platform/core/date.hpp"
#include "platform/view/alignment.hpp"
#include "platform/view/color.hpp"
#include "platform/view/font.hpp"
#include "platform/view/view_modifier.hpp"

namespace brindlex::host {

// The view tree resolved for layout: environment applied, texts looked up, transparent and
// absent views gone, modifiers turned into nodes of their own. Built once per layout call and
// never shared with the caller.

enum class Axis : std::uint8_t { horizontal, vertical };

/// Where a child sits along one axis of the room it has: start (leading or top), centre or end.
enum class Placement : std::uint8_t { start, center, end };

// The texts of elements are read where the view tree holds them, or copied into the layout's
// arena when made here (a looked-up key, a timer's count): a tree costs no string of its own.

struct TextElement {
  std::string_view text;    ///< as the measurer draws it (`TextMeasurer::displayText`)
  std::string_view spoken;  ///< the text as given, when it differs from `text`; empty otherwise
  bool blank = false;       ///< the text given was empty: no size and nothing drawn
  /// Without line feeds, and without the trailing spaces (or carriage return) that an unbounded
  /// line drops and a fitted one keeps: its one line is the same bounded or not.
  bool oneLine = false;
  TextDirection direction = TextDirection::leftToRight;  ///< its one line's, when `oneLine`
  platform::TextStyle style = platform::TextStyle::body;
  TextFont font;
  double leading = 0;  ///< line height in points
  platform::Color color;
  LineLimit lineLimit = LineLimit::none();
  /// Present for a live timer: what it counts over.
  struct Timer {
    platform::Date start;
    platform::Date end;
    std::optional<platform::Date> pauseTime;
    bool countsDown = false;
    bool showsHours = true;
  };
  std::optional<Timer> timer{};
};

struct SymbolElement {
  std::string_view name;
  double pointSize = 17;
  Size size;
  platform::Color color;
  std::optional<SymbolEffectDraw> effect{};
};

struct CircleElement {
  platform::Color fill;
};

struct SpacerElement {
  double minLength = 8;
  std::optional<Axis> axis{};  ///< its stack's axis; none outside a stack
};

struct StackElement {
  Axis axis = Axis::horizontal;
  Placement crossPlacement = Placement::center;
  double spacing = 8;
};

/// Several children overlaid, centred.
struct OverlayElement {};

struct PaddingElement {
  double top = 0;
  double leading = 0;
  double bottom = 0;
  double trailing = 0;
};

struct FixedFrameElement {
  std::optional<double> width{};
  std::optional<double> height{};
  platform::Alignment alignment = platform::Alignment::center;
};

struct FlexibleFrameElement {
  platform::FlexibleFrameModifier bounds;
};

/// children[0] the content, children[1] the view behind it.
struct BackgroundElement {
  platform::Alignment alignment = platform::Alignment::center;
};

struct TapElement {
  TapTarget::Kind kind = TapTarget::Kind::url;
  std::string_view value;
  std::string_view accessibilityLabel;
};

// Elements are moved about while a tree is resolved: each kind is a few bytes to copy, with
// nothing of its own to move or free.
static_assert(std::is_trivially_copyable_v<TextElement> && std::is_trivially_copyable_v<SymbolElement> &&
              std::is_trivially_copyable_v<StackElement> && std::is_trivially_copyable_v<FlexibleFrameElement> &&
              std::is_trivially_copyable_v<TapElement>);

struct Element;
/// Elements live in the layout call's arena: a tree of any shape costs few allocations.
using Elements = ArenaVector<Element>;

struct Element {
  std::variant<TextElement, SymbolElement, CircleElement, SpacerElement, StackElement, OverlayElement, PaddingElement,
               FixedFrameElement, FlexibleFrameElement, BackgroundElement, TapElement>
      node;
  /// Containers: their children in order; wrappers: their content first.
  Elements children{};
  /// Its place in the tree, first to last in depth-first order, set once the tree is resolved:
  /// what a layout's answers about this element are kept under.
  std::size_t index = 0;
  /// Set once the tree is resolved: whether its size and drawing are the same whatever width (or
  /// height) it is offered, so that a layout asks it under one offer where the parent's differ.
  bool ignoresWidth = false;
  bool ignoresHeight = false;

  template <class T>
  [[nodiscard]] const T* as() const noexcept {
    return std::get_if<T>(&node);
  }
};

/// What the tree asked of the surface rather than of the layout.
struct SurfaceRequests {
  ResultList<SurfaceBackground> backgrounds;
  std::optional<platform::Color> systemActionForeground{};
  /// The first place the tree went deeper than layout follows.
  std::optional<LayoutTooDeep> tooDeep{};
};

}  // namespace brindlex::host
