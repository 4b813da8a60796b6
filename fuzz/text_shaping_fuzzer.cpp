// Arbitrary bytes as a title through the shaped measurer and line breaking: nothing crashes, the
// display text is well-formed and control-free, font runs cover the text in order and add up to
// its width, a cut text fits, and every wrapped line fits unless it is one character.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "host/layout/text_lines.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/core/utf8.hpp"

namespace {

using brindlex::host::FreeTypeMeasurer;
using brindlex::host::TextFont;

const FreeTypeMeasurer* measurer() {
  static const std::optional<FreeTypeMeasurer> opened = [] {
    auto result = FreeTypeMeasurer::open();
    return result ? std::optional<FreeTypeMeasurer>(std::move(*result)) : std::nullopt;
  }();
  return opened ? &*opened : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FreeTypeMeasurer* fonts = measurer();
  if (fonts == nullptr || size < 1) return 0;
  // The first byte picks the width and the weight; the rest is the text.
  const double width = 10.0 + (data[0] & 0x7F) * 2;
  const TextFont font{
      .pointSize = 15,
      .weight = (data[0] & 0x80) != 0 ? brindlex::host::FontWeight::semibold : brindlex::host::FontWeight::regular};
  const std::string_view text = fuzz::textOf(data + 1, size - 1);

  const std::string shown = fonts->displayText(text, font);
  fuzz::check(platform::firstIllFormedUtf8(shown) == shown.size(), "display text is well-formed UTF-8");
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    fuzz::check(byte >= 0x20 || c == '\n' || c == '\r', "display text holds no control characters");
  }

  const double full = fonts->measure(shown, font).width;
  fuzz::check(std::isfinite(full) && full >= 0, "a width is finite and not negative");
  double sum = 0;
  std::size_t end = 0;
  for (const auto& run : fonts->fontRuns(shown, font)) {
    fuzz::check(run.begin == end && run.end > run.begin, "font runs cover the text in order");
    end = run.end;
    sum += run.width;
  }
  fuzz::check(end == shown.size(), "font runs cover the whole text");
  fuzz::check(std::abs(sum - full) < 1e-6 * (1 + full), "font runs add up to the width");

  const auto fitted = fonts->fit(shown, font, width);
  fuzz::check(!fitted.truncated || brindlex::host::fitsWidth(fitted.width, width), "a cut text fits");

  const auto lines = brindlex::host::breakLines(text, font, *fonts, brindlex::host::ProposedLength::finite(width),
                                                brindlex::host::LineLimit::atMost(3));
  fuzz::check(lines.lines.size() <= 3, "no more lines than allowed");
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    const bool oneCharacter = fonts->characterBoundaries(lines.lines[i]).size() <= 2;
    fuzz::check(oneCharacter || brindlex::host::fitsWidth(lines.widths[i], width), "a wrapped line fits",
                lines.lines[i]);
  }
  return 0;
}
