#include "host/text/text_measurer.hpp"

#include <cstddef>
#include <utility>

namespace brindlex::host {

std::string_view withoutTrailingSpaces(std::string_view text) noexcept {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string familyListLeadingWith(std::string_view family, std::string_view families) {
  std::string list(family);
  while (!families.empty()) {
    const std::size_t comma = families.find(',');
    std::string_view name = families.substr(0, comma);
    families = comma == std::string_view::npos ? std::string_view() : families.substr(comma + 1);
    while (name.starts_with(' ')) name.remove_prefix(1);
    while (name.ends_with(' ')) name.remove_suffix(1);
    if (name.empty() || name == family) continue;
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

std::span<const FontRun> TextMeasurer::keptFontRuns(std::string_view text, const TextFont& font) const {
  keptRuns_ = fontRuns(text, font);
  return keptRuns_;
}

TextMeasurer::ShapedLine TextMeasurer::shapedLine(std::string_view text, const TextFont& font) const {
  const double width = measure(text, font).width;
  return {width, keptFontRuns(text, font)};
}

std::optional<std::string> TextMeasurer::replacedForDisplay(std::string_view, const TextFont&) const {
  return std::nullopt;
}

const FittedText& TextMeasurer::fit(std::string_view text, const TextFont& font, double maxWidth) const {
  // Layouts fit the same texts to the same widths drawing after drawing, each with a search over
  // its prefixes: the answers are kept.
  if (const FittedText* known = fits_.find(text, font, maxWidth)) return *known;
  return fits_.insert(text, font, fitAnew(text, font, maxWidth), maxWidth);
}

FittedText TextMeasurer::fitAnew(std::string_view text, const TextFont& font, double maxWidth) const {
  const double fullWidth = measure(text, font).width;
  if (fitsWidth(fullWidth, maxWidth)) return {std::string(text), fullWidth, false};

  const double ellipsisWidth = measure(ellipsis, font).width;
  if (!fitsWidth(ellipsisWidth, maxWidth)) return {std::string(), 0, !text.empty()};

  // Each candidate is written into the one string, which keeps its room from one to the next.
  std::string cut;
  auto candidate = [&](std::size_t end) -> const std::string& {
    cut.assign(withoutTrailingSpaces(text.substr(0, end)));
    cut += ellipsis;
    return cut;
  };

  // Prefix widths grow with their length, so the longest fitting prefix is found by bisection
  // over the character boundaries. boundaries[0] (nothing but "…") is known to fit.
  const std::vector<std::size_t> boundaries = characterBoundaries(text);
  std::size_t low = 0;
  std::size_t high = boundaries.size() - 1;  // the whole text, known not to fit
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    if (fitsWidth(measure(candidate(boundaries[middle]), font).width, maxWidth)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  candidate(boundaries[low]);
  const double width = measure(cut, font).width;
  return {std::move(cut), width, true};
}

}  // namespace brindlex::host
