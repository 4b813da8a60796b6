/*
 * Maps text size settings to their short spellings and back, and raises the small ones for
 * widgets. The parser and the error message both take the spellings from one switch, so a new
 * category needs a case there and an entry in the list of all categories.
 */
#include "host/type_scale/content_size_category.hpp"

#include <algorithm>

namespace brindlex::host {

std::string_view shortName(ContentSizeCategory category) noexcept {
  switch (category) {
    case ContentSizeCategory::extraSmall: return "xS";
    case ContentSizeCategory::small: return "S";
    case ContentSizeCategory::medium: return "M";
    case ContentSizeCategory::large: return "L";
    case ContentSizeCategory::extraLarge: return "xL";
    case ContentSizeCategory::extraExtraLarge: return "xxL";
    case ContentSizeCategory::extraExtraExtraLarge: return "xxxL";
    case ContentSizeCategory::accessibility1: return "AX1";
    case ContentSizeCategory::accessibility2: return "AX2";
    case ContentSizeCategory::accessibility3: return "AX3";
    case ContentSizeCategory::accessibility4: return "AX4";
    case ContentSizeCategory::accessibility5: return "AX5";
  }
  // Reached only by a value that is no enumerator, such as one cast from an integer.
  return "L";
}

std::string TextSizeError::message() const {
  std::string text = "unknown text size \"";
  text += input;
  text += "\" (expected one of";
  for (ContentSizeCategory category : allContentSizeCategories) {
    text += ' ';
    text += shortName(category);
  }
  text += ')';
  return text;
}

std::expected<ContentSizeCategory, TextSizeError> parseContentSizeCategory(std::string_view text) {
  // Empty text matches no short name and so ends as an error.
  const auto* found = std::ranges::find(allContentSizeCategories, text, shortName);
  if (found == allContentSizeCategories.end()) return std::unexpected(TextSizeError{std::string(text)});
  return *found;
}

ContentSizeCategory widgetCategory(ContentSizeCategory category) noexcept {
  // Relies on the enumerators running from smallest to largest: medium (2) becomes large (3),
  // accessibility1 (7) stays.
  return std::max(category, ContentSizeCategory::large);
}

}  // namespace brindlex::host
