/*
 * Defines the guides that place content along each axis, pairs them into a two-dimensional
 * Alignment, and turns both forms into text. The nine constants cover each horizontal guide with
 * top, center and bottom, so a pair using a text baseline has to be built from its two fields. The
 * single-axis name overloads switch over the enumerators, while the overload for a pair searches a
 * table of those constants by equality.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class HorizontalAlignment : std::uint8_t { leading, center, trailing };
enum class VerticalAlignment : std::uint8_t { top, center, bottom, firstTextBaseline, lastTextBaseline };

[[nodiscard]] constexpr std::string_view name(HorizontalAlignment alignment) noexcept {
  switch (alignment) {
    case HorizontalAlignment::leading: return "leading";
    case HorizontalAlignment::center: return "center";
    case HorizontalAlignment::trailing: return "trailing";
  }
  // Reached only by a value outside the enumerators, such as 3 cast to the enum. With no default
  // label, a compiler can warn when a new enumerator lacks a case.
  return "center";
}

[[nodiscard]] constexpr std::string_view name(VerticalAlignment alignment) noexcept {
  switch (alignment) {
    case VerticalAlignment::top: return "top";
    case VerticalAlignment::center: return "center";
    case VerticalAlignment::bottom: return "bottom";
    case VerticalAlignment::firstTextBaseline: return "firstTextBaseline";
    case VerticalAlignment::lastTextBaseline: return "lastTextBaseline";
  }
  return "center";
}

/// A point of alignment in two dimensions: one of the nine combinations of a horizontal and a
/// vertical guide (`leading` is leading horizontally and centred vertically).
struct Alignment {
  // With both defaults, Alignment{} equals Alignment::center.
  HorizontalAlignment horizontal = HorizontalAlignment::center;
  VerticalAlignment vertical = VerticalAlignment::center;

  // Only declared here, because Alignment is still incomplete inside its own body; the constexpr
  // values follow the struct.
  static const Alignment topLeading;
  static const Alignment top;
  static const Alignment topTrailing;
  static const Alignment leading;
  static const Alignment center;
  static const Alignment trailing;
  static const Alignment bottomLeading;
  static const Alignment bottom;
  static const Alignment bottomTrailing;

  friend constexpr bool operator==(Alignment, Alignment) = default;
};

inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};

/// The alignment's name ("topLeading", "center"); none for a combination with a text
/// baseline, which has no name of its own.
[[nodiscard]] constexpr std::optional<std::string_view> name(Alignment alignment) noexcept {
  // A new constant needs a row here too, or its name comes back as nullopt.
  constexpr struct {
    Alignment value;
    std::string_view name;
  } named[] = {
      {Alignment::topLeading, "topLeading"},
      {Alignment::top, "top"},
      {Alignment::topTrailing, "topTrailing"},
      {Alignment::leading, "leading"},
      {Alignment::center, "center"},
      {Alignment::trailing, "trailing"},
      {Alignment::bottomLeading, "bottomLeading"},
      {Alignment::bottom, "bottom"},
      {Alignment::bottomTrailing, "bottomTrailing"},
  };
  // {trailing, bottom} matches the ninth row and gives "bottomTrailing"; {leading,
  // firstTextBaseline} matches no row and leaves the loop.
  for (const auto& entry : named) {
    if (entry.value == alignment) return entry.name;
  }
  return std::nullopt;
}

}  // namespace platform
