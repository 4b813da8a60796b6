#pragma once

#include <string>
#include <string_view>

#include "platform/view/alignment.hpp"
#include "platform/view/color.hpp"
#include "platform/view/edge.hpp"
#include "platform/view/font.hpp"
#include "platform/view/shape_style.hpp"

// The text forms of the values in a view tree, shared by every dump (views, Dynamic Island).
namespace platform::dump_format {

/// A whole number without a fraction ("12"), otherwise the shortest form that reads back the
/// same ("0.5"); "infinity", "-infinity" and "nan" for the non-finite ones.
void appendShortestNumber(std::string& out, double value);

/// A quoted string with JSON's escapes, so a text never breaks its line; ill-formed UTF-8 is
/// shown with U+FFFD in place of each bad sequence.
void appendQuoted(std::string& out, std::string_view text);

/// "accentCream sRGB(255, 236, 176)": the name (if any), then the components on the 0–255
/// scale, then the opacity when it isn't 1 ("clear sRGB(0, 0, 0, opacity: 0)").
void appendColor(std::string& out, const Color& color);

/// A colour as above, or the hierarchical style's name ("secondary").
void appendShapeStyle(std::string& out, const ShapeStyle& style);

/// "center", "topLeading"; "(leading, firstTextBaseline)" for an alignment without a name.
void appendAlignment(std::string& out, Alignment alignment);

/// "all", "horizontal", "leading"; "[top, trailing]" for a set without a name, "[]" for none.
void appendEdges(std::string& out, EdgeSet edges);

/// "headline", "headline.monospacedDigit()".
void appendFont(std::string& out, Font font);

/// The text with each ill-formed UTF-8 sequence replaced by U+FFFD (unchanged when well formed).
[[nodiscard]] std::string repairedUtf8(std::string_view text);

}  // namespace platform::dump_format
