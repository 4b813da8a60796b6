#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/view/view.hpp"

namespace platform {

/// The environment font for everything inside.
struct FontModifier {
  Font font;
  friend bool operator==(const FontModifier&, const FontModifier&) = default;
};

/// A text's own font (`Text::font`), which wins over the environment font.
struct TextFontModifier {
  Font font;
  friend bool operator==(const TextFontModifier&, const TextFontModifier&) = default;
};

struct ForegroundStyleModifier {
  ShapeStyle style;
  friend bool operator==(const ForegroundStyleModifier&, const ForegroundStyleModifier&) = default;
};

struct PaddingModifier {
  Edge::Set edges = Edge::all;
  /// Absent means the platform's default amount.
  std::optional<double> length{};
  friend bool operator==(const PaddingModifier&, const PaddingModifier&) = default;
};

/// A frame of fixed size; an absent dimension is the content's own.
struct FixedFrameModifier {
  std::optional<double> width{};
  std::optional<double> height{};
  Alignment alignment = Alignment::center;
  friend bool operator==(const FixedFrameModifier&, const FixedFrameModifier&) = default;
};

/// A frame whose size follows the offered size within the given bounds; any bound may be
/// absent and a maximum may be infinite (`platform::infinity`).
struct FlexibleFrameModifier {
  std::optional<double> minWidth{};
  std::optional<double> idealWidth{};
  std::optional<double> maxWidth{};
  std::optional<double> minHeight{};
  std::optional<double> idealHeight{};
  std::optional<double> maxHeight{};
  Alignment alignment = Alignment::center;
  friend bool operator==(const FlexibleFrameModifier&, const FlexibleFrameModifier&) = default;
};

/// An unbounded length, for a flexible frame's maximum.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct LineLimitModifier {
  /// Absent means no limit.
  std::optional<int> limit{};
  friend bool operator==(const LineLimitModifier&, const LineLimitModifier&) = default;
};

struct MonospacedDigitModifier {
  friend bool operator==(const MonospacedDigitModifier&, const MonospacedDigitModifier&) = default;
};

struct WidgetURLModifier {
  URL url;
  friend bool operator==(const WidgetURLModifier&, const WidgetURLModifier&) = default;
};

struct WidgetAccentableModifier {
  bool accentable = true;
  friend bool operator==(const WidgetAccentableModifier&, const WidgetAccentableModifier&) = default;
};

/// A view drawn behind, in the frame of the view it modifies.
struct BackgroundModifier {
  View content;
  Alignment alignment = Alignment::center;
  friend bool operator==(const BackgroundModifier&, const BackgroundModifier&) = default;
};

/// The widget's container background (the host draws it behind the whole widget).
struct ContainerBackgroundModifier {
  ShapeStyle style;
  ContainerBackgroundPlacement placement = ContainerBackgroundPlacement::widget;
  friend bool operator==(const ContainerBackgroundModifier&, const ContainerBackgroundModifier&) = default;
};

/// A plain background of a style that extends under the safe areas of the given edges.
struct BackgroundStyleModifier {
  ShapeStyle style;
  Edge::Set ignoresSafeAreaEdges = Edge::all;
  friend bool operator==(const BackgroundStyleModifier&, const BackgroundStyleModifier&) = default;
};

struct ButtonStyleModifier {
  ButtonStyle style = ButtonStyle::plain;
  friend bool operator==(const ButtonStyleModifier&, const ButtonStyleModifier&) = default;
};

/// What assistive technologies read for the view; `label` is a text view.
struct AccessibilityLabelModifier {
  View label;
  friend bool operator==(const AccessibilityLabelModifier&, const AccessibilityLabelModifier&) = default;
};

/// An indefinite symbol effect: it runs for as long as it is active and the view is shown.
struct SymbolEffectModifier {
  VariableColorSymbolEffect effect;
  SymbolEffectOptions options;
  bool isActive = true;
  friend bool operator==(const SymbolEffectModifier&, const SymbolEffectModifier&) = default;
};

struct ActivityBackgroundTintModifier {
  /// Absent means the system's own background.
  std::optional<Color> color{};
  friend bool operator==(const ActivityBackgroundTintModifier&, const ActivityBackgroundTintModifier&) = default;
};

struct ActivitySystemActionForegroundColorModifier {
  /// Absent means the system's own colour.
  std::optional<Color> color{};
  friend bool operator==(const ActivitySystemActionForegroundColorModifier&,
                         const ActivitySystemActionForegroundColorModifier&) = default;
};

/// The kinds of modifier, in the order of `Modifier`'s alternatives.
enum class ModifierKind : std::uint8_t {
  font,
  textFont,
  foregroundStyle,
  padding,
  frame,
  flexibleFrame,
  lineLimit,
  monospacedDigit,
  widgetURL,
  widgetAccentable,
  background,
  containerBackground,
  backgroundStyle,
  buttonStyle,
  accessibilityLabel,
  symbolEffect,
  activityBackgroundTint,
  activitySystemActionForegroundColor,
};

/// The kind's name as the JSON form spells it ("flexibleFrame").
[[nodiscard]] std::string_view name(ModifierKind kind) noexcept;

/// One applied modifier: one of the kinds above, in `ModifierKind`'s order.
struct Modifier {
  std::variant<FontModifier, TextFontModifier, ForegroundStyleModifier, PaddingModifier, FixedFrameModifier,
               FlexibleFrameModifier, LineLimitModifier, MonospacedDigitModifier, WidgetURLModifier,
               WidgetAccentableModifier, BackgroundModifier, ContainerBackgroundModifier, BackgroundStyleModifier,
               ButtonStyleModifier, AccessibilityLabelModifier, SymbolEffectModifier, ActivityBackgroundTintModifier,
               ActivitySystemActionForegroundColorModifier>
      value;

  [[nodiscard]] ModifierKind kind() const noexcept { return static_cast<ModifierKind>(value.index()); }
  /// The modifier as `M`, or null when it is of another kind.
  template <class M>
  [[nodiscard]] const M* as() const noexcept {
    return std::get_if<M>(&value);
  }

  friend bool operator==(const Modifier&, const Modifier&) = default;
};

}  // namespace platform
