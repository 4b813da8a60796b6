#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/view/listed_variant.hpp"
#include "platform/view/view_core.hpp"
#include "platform/view/view_description.hpp"

// Each modifier is a value type that describes itself: the dump's name for it and its fields,
// each with its JSON key and dump form (see view_description.hpp). The list at the end names
// them all once; the kinds, their names and the `Modifier` variant come from it.
namespace platform {

/// The environment font for everything inside.
struct FontModifier {
  Font font;
  static constexpr DumpName dumpName{".font"};
  static constexpr auto fields() { return std::tuple{field("font", &FontModifier::font)}; }
  friend bool operator==(const FontModifier&, const FontModifier&) = default;
};

/// A text's own font (`Text::font`), which wins over the environment font.
struct TextFontModifier {
  Font font;
  static constexpr DumpName dumpName{".textFont"};
  static constexpr auto fields() { return std::tuple{field("font", &TextFontModifier::font)}; }
  friend bool operator==(const TextFontModifier&, const TextFontModifier&) = default;
};

struct ForegroundStyleModifier {
  ShapeStyle style;
  static constexpr DumpName dumpName{".foregroundStyle"};
  static constexpr auto fields() { return std::tuple{field("style", &ForegroundStyleModifier::style)}; }
  friend bool operator==(const ForegroundStyleModifier&, const ForegroundStyleModifier&) = default;
};

struct PaddingModifier {
  Edge::Set edges = Edge::all;
  /// Absent means the platform's default amount.
  std::optional<double> length{};
  static constexpr DumpName dumpName{".padding"};
  static constexpr auto fields() {
    return std::tuple{field("edges", &PaddingModifier::edges),
                      field("length", &PaddingModifier::length, DumpShown::bareWhenPresent)};
  }
  friend bool operator==(const PaddingModifier&, const PaddingModifier&) = default;
};

/// A frame of fixed size; an absent dimension is the content's own.
struct FixedFrameModifier {
  std::optional<double> width{};
  std::optional<double> height{};
  Alignment alignment = Alignment::center;
  static constexpr DumpName dumpName{".frame"};
  static constexpr auto fields() {
    return std::tuple{field("width", &FixedFrameModifier::width, DumpShown::labelled),
                      field("height", &FixedFrameModifier::height, DumpShown::labelled),
                      field("alignment", &FixedFrameModifier::alignment, DumpShown::labelled)};
  }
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
  static constexpr DumpName dumpName{".frame"};
  static constexpr auto fields() {
    using M = FlexibleFrameModifier;
    constexpr DumpShown bound = DumpShown::labelledWhenPresent;
    return std::tuple{field("minWidth", &M::minWidth, bound),
                      field("idealWidth", &M::idealWidth, bound),
                      field("maxWidth", &M::maxWidth, bound),
                      field("minHeight", &M::minHeight, bound),
                      field("idealHeight", &M::idealHeight, bound),
                      field("maxHeight", &M::maxHeight, bound),
                      field("alignment", &M::alignment, DumpShown::labelled)};
  }
  friend bool operator==(const FlexibleFrameModifier&, const FlexibleFrameModifier&) = default;
};

/// An unbounded length, for a flexible frame's maximum.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct LineLimitModifier {
  /// Absent means no limit.
  std::optional<int> limit{};
  static constexpr DumpName dumpName{".lineLimit"};
  static constexpr auto fields() { return std::tuple{field("limit", &LineLimitModifier::limit)}; }
  friend bool operator==(const LineLimitModifier&, const LineLimitModifier&) = default;
};

struct MonospacedDigitModifier {
  static constexpr DumpName dumpName{".monospacedDigit"};
  static constexpr auto fields() { return std::tuple{}; }
  friend bool operator==(const MonospacedDigitModifier&, const MonospacedDigitModifier&) = default;
};

struct WidgetURLModifier {
  URL url;
  static constexpr DumpName dumpName{".widgetURL"};
  static constexpr auto fields() { return std::tuple{field("url", &WidgetURLModifier::url)}; }
  friend bool operator==(const WidgetURLModifier&, const WidgetURLModifier&) = default;
};

struct WidgetAccentableModifier {
  bool accentable = true;
  static constexpr DumpName dumpName{".widgetAccentable"};
  static constexpr auto fields() { return std::tuple{field("accentable", &WidgetAccentableModifier::accentable)}; }
  friend bool operator==(const WidgetAccentableModifier&, const WidgetAccentableModifier&) = default;
};

/// A view drawn behind, in the frame of the view it modifies.
struct BackgroundModifier {
  View content;
  Alignment alignment = Alignment::center;
  static constexpr DumpName dumpName{".background"};
  static constexpr auto fields() {
    return std::tuple{field("alignment", &BackgroundModifier::alignment, DumpShown::labelled),
                      field("content", &BackgroundModifier::content, DumpShown::below)};
  }
  friend bool operator==(const BackgroundModifier&, const BackgroundModifier&) = default;
};

/// The widget's container background (the host draws it behind the whole widget).
struct ContainerBackgroundModifier {
  ShapeStyle style;
  ContainerBackgroundPlacement placement = ContainerBackgroundPlacement::widget;
  static constexpr DumpName dumpName{".containerBackground"};
  static constexpr auto fields() {
    return std::tuple{field("style", &ContainerBackgroundModifier::style),
                      field("placement", &ContainerBackgroundModifier::placement, DumpShown::labelled, "for")};
  }
  friend bool operator==(const ContainerBackgroundModifier&, const ContainerBackgroundModifier&) = default;
};

/// A plain background of a style that extends under the safe areas of the given edges.
struct BackgroundStyleModifier {
  ShapeStyle style;
  Edge::Set ignoresSafeAreaEdges = Edge::all;
  static constexpr DumpName dumpName{".background"};
  static constexpr auto fields() {
    return std::tuple{
        field("style", &BackgroundStyleModifier::style),
        field("ignoresSafeAreaEdges", &BackgroundStyleModifier::ignoresSafeAreaEdges, DumpShown::labelled)};
  }
  friend bool operator==(const BackgroundStyleModifier&, const BackgroundStyleModifier&) = default;
};

struct ButtonStyleModifier {
  ButtonStyle style = ButtonStyle::plain;
  static constexpr DumpName dumpName{".buttonStyle"};
  static constexpr auto fields() { return std::tuple{field("style", &ButtonStyleModifier::style)}; }
  friend bool operator==(const ButtonStyleModifier&, const ButtonStyleModifier&) = default;
};

/// What assistive technologies read for the view; `label` is a text view.
struct AccessibilityLabelModifier {
  View label;
  static constexpr DumpName dumpName{".accessibilityLabel", false};
  static constexpr auto fields() {
    return std::tuple{field("label", &AccessibilityLabelModifier::label, DumpShown::below)};
  }
  friend bool operator==(const AccessibilityLabelModifier&, const AccessibilityLabelModifier&) = default;
};

/// An indefinite symbol effect: it runs for as long as it is active and the view is shown.
struct SymbolEffectModifier {
  VariableColorSymbolEffect effect;
  SymbolEffectOptions options;
  bool isActive = true;
  static constexpr DumpName dumpName{".symbolEffect"};
  static constexpr auto fields() {
    return std::tuple{field("effect", &SymbolEffectModifier::effect),
                      field("options", &SymbolEffectModifier::options, DumpShown::labelled),
                      field("isActive", &SymbolEffectModifier::isActive, DumpShown::labelled)};
  }
  friend bool operator==(const SymbolEffectModifier&, const SymbolEffectModifier&) = default;
};

struct ActivityBackgroundTintModifier {
  /// Absent means the system's own background.
  std::optional<Color> color{};
  static constexpr DumpName dumpName{".activityBackgroundTint"};
  static constexpr auto fields() { return std::tuple{field("color", &ActivityBackgroundTintModifier::color)}; }
  friend bool operator==(const ActivityBackgroundTintModifier&, const ActivityBackgroundTintModifier&) = default;
};

struct ActivitySystemActionForegroundColorModifier {
  /// Absent means the system's own colour.
  std::optional<Color> color{};
  static constexpr DumpName dumpName{".activitySystemActionForegroundColor"};
  static constexpr auto fields() {
    return std::tuple{field("color", &ActivitySystemActionForegroundColorModifier::color)};
  }
  friend bool operator==(const ActivitySystemActionForegroundColorModifier&,
                         const ActivitySystemActionForegroundColorModifier&) = default;
};

// Every modifier once, in its JSON kind name's order: X(kind name, type). The kinds, their
// names and the `Modifier` variant come from it, and the JSON form and the dump from the type's
// description. Adding a modifier (a kind of view likewise, from view_content.hpp's list) takes:
//  - its type above, describing itself, and its entry here (a kind: its content type and entry
//    in view_content.hpp);
//  - its fluent method, declared on `View` in view_core.hpp and defined in view_node.hpp (a
//    kind: its builder, in view_builders.hpp or a header of its own);
//  - what it means to layout, in host/layout/layout_tree.cpp: the build stops without it (a
//    kind: `TreeBuilder::build`'s switch, which -Werror=switch holds to the list);
//  - its dump line and its JSON fields in docs/view-tree-format.md, and a sample with what it
//    changes in tests/host/layout/view_kinds_coverage_test.cpp: that test fails without them.
#define BRINDLEX_VIEW_MODIFIERS(X)                          \
  X(font, FontModifier)                                     \
  X(textFont, TextFontModifier)                             \
  X(foregroundStyle, ForegroundStyleModifier)               \
  X(padding, PaddingModifier)                               \
  X(frame, FixedFrameModifier)                              \
  X(flexibleFrame, FlexibleFrameModifier)                   \
  X(lineLimit, LineLimitModifier)                           \
  X(monospacedDigit, MonospacedDigitModifier)               \
  X(widgetURL, WidgetURLModifier)                           \
  X(widgetAccentable, WidgetAccentableModifier)             \
  X(background, BackgroundModifier)                         \
  X(containerBackground, ContainerBackgroundModifier)       \
  X(backgroundStyle, BackgroundStyleModifier)               \
  X(buttonStyle, ButtonStyleModifier)                       \
  X(accessibilityLabel, AccessibilityLabelModifier)         \
  X(symbolEffect, SymbolEffectModifier)                     \
  X(activityBackgroundTint, ActivityBackgroundTintModifier) \
  X(activitySystemActionForegroundColor, ActivitySystemActionForegroundColorModifier)

/// The kinds of modifier, in the list's order.
enum class ModifierKind : std::uint8_t {
#define BRINDLEX_MODIFIER_KIND(kind, Type) kind,
  BRINDLEX_VIEW_MODIFIERS(BRINDLEX_MODIFIER_KIND)
#undef BRINDLEX_MODIFIER_KIND
};

/// Every kind, in the list's order.
inline constexpr ModifierKind modifierKinds[] = {
#define BRINDLEX_MODIFIER_VALUE(kind, Type) ModifierKind::kind,
    BRINDLEX_VIEW_MODIFIERS(BRINDLEX_MODIFIER_VALUE)
#undef BRINDLEX_MODIFIER_VALUE
};

/// The kind's name as the JSON form spells it ("flexibleFrame").
[[nodiscard]] constexpr std::string_view name(ModifierKind kind) noexcept {
  constexpr std::string_view names[] = {
#define BRINDLEX_MODIFIER_NAME(kind, Type) #kind,
      BRINDLEX_VIEW_MODIFIERS(BRINDLEX_MODIFIER_NAME)
#undef BRINDLEX_MODIFIER_NAME
  };
  return names[static_cast<std::size_t>(kind)];
}

/// One applied modifier: one of the kinds above.
struct Modifier {
#define BRINDLEX_MODIFIER_TYPE(kind, Type) , Type
  detail::DistinctVariant<void BRINDLEX_VIEW_MODIFIERS(BRINDLEX_MODIFIER_TYPE)> value;
#undef BRINDLEX_MODIFIER_TYPE

  /// One modifier of a listed kind, or what makes one in place (`detail::built`).
  // Its constraint leaves copies and moves to the constructors below.
  // NOLINTBEGIN(bugprone-forwarding-reference-overload)
  template <detail::MakesAlternativeOf<Modifier, decltype(value)> M>
  explicit Modifier(M&& modifier) : value(std::forward<M>(modifier)) {}
  // NOLINTEND(bugprone-forwarding-reference-overload)

  // Copied, moved and destroyed in view.cpp alone: each is a visit over every kind, which,
  // inline, every unit that includes this would compile again.
  Modifier(const Modifier& other);
  Modifier(Modifier&& other) noexcept;
  Modifier& operator=(const Modifier& other);
  Modifier& operator=(Modifier&& other) noexcept;
  ~Modifier();

  [[nodiscard]] ModifierKind kind() const noexcept { return static_cast<ModifierKind>(value.index()); }
  /// The modifier as `M`, or null when it is of another kind.
  template <class M>
  [[nodiscard]] const M* as() const noexcept {
    return std::get_if<M>(&value);
  }

  friend bool operator==(const Modifier&, const Modifier&) = default;
};

}  // namespace platform
