#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/geometry/geometry.hpp"
#include "host/layout/draw_command.hpp"
#include "host/layout/proposed_size.hpp"
#include "host/layout/result_storage.hpp"
#include "platform/view/color.hpp"

namespace brindlex::host {

/// A region that reacts to a tap: a button running an intent, or a widget link.
struct TapTarget {
  enum class Kind { intent, url };
  Kind kind = Kind::url;
  /// The intent's type name ("PauseRecordingIntent") or the address ("brindlex://home").
  ResultString value;
  Rect frame;
  /// The draw commands inside it: indices [firstCommand, endCommand). Targets nest like the
  /// views they come from, so the ranges of two targets are disjoint or one holds the other.
  std::size_t firstCommand = 0;
  std::size_t endCommand = 0;
  /// What assistive technologies read for it, looked up; empty when none is given.
  ResultString accessibilityLabel{};
  friend bool operator==(const TapTarget&, const TapTarget&) = default;
};

/// A background the surface draws behind everything (not laid out with the content).
struct SurfaceBackground {
  enum class Kind {
    activityTint,         ///< a Live Activity's Lock Screen tint
    containerBackground,  ///< a widget's container background
    plainBackground,      ///< a plain background reaching under the safe areas
  };
  Kind kind = Kind::containerBackground;
  platform::Color color;
  friend bool operator==(const SurfaceBackground&, const SurfaceBackground&) = default;
};

/// How deep a tree layout follows: views and the modifiers around them, each a level. Far deeper
/// than any widget's tree, and shallow enough that following it by a call a level (resolving,
/// sizing, placing) stays well inside a thread's stack.
inline constexpr std::size_t maxLayoutDepth = 256;

/// A tree deeper than `maxLayoutDepth`: it was laid out down to that depth, and what lies deeper
/// was left out.
struct LayoutTooDeep {
  std::size_t limit = maxLayoutDepth;
  /// The first view left out: how many views lie above it on its path from the root.
  std::size_t viewDepth = 0;
  friend bool operator==(const LayoutTooDeep&, const LayoutTooDeep&) = default;
};

/// "the view tree is deeper than layout follows (256 levels of views and modifiers): the views
/// from depth 300 down were left out".
[[nodiscard]] std::string describe(const LayoutTooDeep& error);

/// What a layout produced: the root's size, the draw commands at absolute coordinates (the
/// root's top-left corner at 0,0) and the tap targets. It refers to nothing in the view tree nor
/// in the layout's own arena (its lists and strings are its own, in the node blocks: see
/// `ResultList`); its font names are its measurer's, which must outlive it.
struct LayoutResult {
  Size size;
  ResultList<DrawCommand> commands;
  /// In tree order, outer targets before the ones they hold.
  ResultList<TapTarget> tapTargets;
  /// The backgrounds the tree asked the surface for, outermost first.
  ResultList<SurfaceBackground> backgrounds;
  /// The colour for the buttons the system adds to a Live Activity, when set.
  std::optional<platform::Color> systemActionForeground{};
  /// Set when the tree went deeper than layout follows; the rest is laid out as if what lies
  /// deeper were absent.
  std::optional<LayoutTooDeep> tooDeep{};
  friend bool operator==(const LayoutResult&, const LayoutResult&) = default;
};

}  // namespace brindlex::host
