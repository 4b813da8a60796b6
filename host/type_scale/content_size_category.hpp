#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>

namespace brindlex::host {

/// The user's text size setting, smallest first; `large` is the default.
enum class ContentSizeCategory {
  extraSmall,
  small,
  medium,
  large,
  extraLarge,
  extraExtraLarge,
  extraExtraExtraLarge,
  accessibility1,
  accessibility2,
  accessibility3,
  accessibility4,
  accessibility5,
};

/// Every category, smallest first.
inline constexpr std::array allContentSizeCategories{
    ContentSizeCategory::extraSmall,
    ContentSizeCategory::small,
    ContentSizeCategory::medium,
    ContentSizeCategory::large,
    ContentSizeCategory::extraLarge,
    ContentSizeCategory::extraExtraLarge,
    ContentSizeCategory::extraExtraExtraLarge,
    ContentSizeCategory::accessibility1,
    ContentSizeCategory::accessibility2,
    ContentSizeCategory::accessibility3,
    ContentSizeCategory::accessibility4,
    ContentSizeCategory::accessibility5,
};

/// Why a text size setting could not be read.
struct TextSizeError {
  std::string input;  ///< the text as given
  /// A one-line explanation naming the input and the accepted spellings.
  [[nodiscard]] std::string message() const;
};

/// The short spelling used on the command line and in the type tables: "xS" … "xxxL", "AX1" … "AX5".
[[nodiscard]] std::string_view shortName(ContentSizeCategory category) noexcept;

/// Reads a short spelling, letter case exact ("xxL", not "XXL").
[[nodiscard]] std::expected<ContentSizeCategory, TextSizeError> parseContentSizeCategory(std::string_view text);

/// The category widgets and Live Activities draw with: they never go below the default, so
/// xS, S and M draw as L; L and larger are kept.
[[nodiscard]] ContentSizeCategory widgetCategory(ContentSizeCategory category) noexcept;

}  // namespace brindlex::host
