/*
 * Looks up the size, leading and weights of a text style at a text size in a constant table. The
 * style's enumerator value picks the row and the category's picks the column, so reordering either
 * enum without the table would silently return another entry's figures. The widget lookup only
 * clamps the category and then takes the same path.
 */
#include "host/type_scale/type_scale.hpp"

#include <array>
#include <cstddef>

namespace brindlex::host {
namespace {

// One table cell, both figures in points: {17, 22} is 17-point text with baselines 22 points
// apart.
struct SizeAndLeading {
  double size;
  double leading;
};

// Weights belong to the whole row because they stay the same at every text size; only size and
// leading vary by column.
struct StyleRow {
  FontWeight weight;
  FontWeight emphasized;
  // The length follows the category list, so a category added there without new cells here would
  // leave 0/0 in the last column, with no compile error.
  std::array<SizeAndLeading, allContentSizeCategories.size()> byCategory;  // xS first
};

// Rows in TextStyle order; columns in ContentSizeCategory order. Points, size/leading.
// A table: one row a line, columns aligned.
// clang-format off
constexpr std::array<StyleRow, platform::allTextStyles.size()> rows{{
    {FontWeight::regular, FontWeight::bold, {{{31, 38}, {32, 39}, {33, 40}, {34, 41}, {36, 43}, {38, 46}, {40, 48}, {44, 52}, {48, 57}, {52, 61}, {56, 66}, {60, 70}}}},  // largeTitle
    {FontWeight::regular, FontWeight::bold, {{{25, 31}, {26, 32}, {27, 33}, {28, 34}, {30, 37}, {32, 39}, {34, 41}, {38, 46}, {43, 51}, {48, 57}, {53, 62}, {58, 68}}}},  // title
    {FontWeight::regular, FontWeight::bold, {{{19, 24}, {20, 25}, {21, 26}, {22, 28}, {24, 30}, {26, 32}, {28, 34}, {34, 41}, {39, 47}, {44, 52}, {50, 59}, {56, 66}}}},  // title2
    {FontWeight::regular, FontWeight::semibold, {{{17, 22}, {18, 23}, {19, 24}, {20, 25}, {22, 28}, {24, 30}, {26, 32}, {31, 38}, {37, 44}, {43, 51}, {49, 58}, {55, 65}}}},  // title3
    {FontWeight::semibold, FontWeight::semibold, {{{14, 19}, {15, 20}, {16, 21}, {17, 22}, {19, 24}, {21, 26}, {23, 29}, {28, 34}, {33, 40}, {40, 48}, {47, 56}, {53, 62}}}},  // headline
    {FontWeight::regular, FontWeight::semibold, {{{12, 16}, {13, 18}, {14, 19}, {15, 20}, {17, 22}, {19, 24}, {21, 28}, {25, 31}, {30, 37}, {36, 43}, {42, 50}, {49, 58}}}},  // subheadline
    {FontWeight::regular, FontWeight::semibold, {{{14, 19}, {15, 20}, {16, 21}, {17, 22}, {19, 24}, {21, 26}, {23, 29}, {28, 34}, {33, 40}, {40, 48}, {47, 56}, {53, 62}}}},  // body
    {FontWeight::regular, FontWeight::semibold, {{{13, 18}, {14, 19}, {15, 20}, {16, 21}, {18, 23}, {20, 25}, {22, 28}, {26, 32}, {32, 39}, {38, 46}, {44, 52}, {51, 60}}}},  // callout
    {FontWeight::regular, FontWeight::semibold, {{{12, 16}, {12, 16}, {12, 16}, {13, 18}, {15, 20}, {17, 22}, {19, 24}, {23, 29}, {27, 33}, {33, 40}, {38, 46}, {44, 52}}}},  // footnote
    {FontWeight::regular, FontWeight::semibold, {{{11, 13}, {11, 13}, {11, 13}, {12, 16}, {14, 19}, {16, 21}, {18, 23}, {22, 28}, {26, 32}, {32, 39}, {37, 44}, {43, 51}}}},  // caption
    {FontWeight::regular, FontWeight::semibold, {{{11, 13}, {11, 13}, {11, 13}, {11, 13}, {13, 18}, {15, 20}, {17, 22}, {20, 25}, {24, 30}, {29, 35}, {34, 41}, {40, 48}}}},  // caption2
}};
// clang-format on

}  // namespace

TypeMetrics typeMetrics(TextStyle style, ContentSizeCategory category) noexcept {
  // Both arguments must be declared enumerators, since operator[] does not check the index.
  const StyleRow& row = rows[static_cast<std::size_t>(style)];
  // In the row marked body, extraSmall (column 0) gives 14/19 and large (column 3) gives 17/22.
  const SizeAndLeading cell = row.byCategory[static_cast<std::size_t>(category)];
  return {cell.size, cell.leading, row.weight, row.emphasized};
}

TypeMetrics widgetTypeMetrics(TextStyle style, ContentSizeCategory category) noexcept {
  // For xS, S and M this reads the large column, so their smaller figures are reached only through
  // typeMetrics.
  return typeMetrics(style, widgetCategory(category));
}

}  // namespace brindlex::host
