#include "host/text/grapheme_breaker.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

#include "platform/core/utf8.hpp"

namespace brindlex::host {

std::vector<std::size_t> graphemeBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries{0};
  if (text.empty()) return boundaries;

  // Should ICU be unusable, falling back to code point boundaries still never splits a code point.
  auto codePointBoundaries = [&] {
    boundaries.assign(1, 0);
    for (std::size_t offset = 0; offset < text.size();) {
      offset += platform::decodeUtf8(text, offset).length;
      boundaries.push_back(offset);
    }
    return boundaries;
  };

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UText, decltype(&utext_close)> utext(
      utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
  if (U_FAILURE(status)) return codePointBoundaries();
  std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
      ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status), &ubrk_close);
  if (U_FAILURE(status)) return codePointBoundaries();
  ubrk_setUText(breaks.get(), utext.get(), &status);
  if (U_FAILURE(status)) return codePointBoundaries();

  for (int32_t next = ubrk_next(breaks.get()); next != UBRK_DONE; next = ubrk_next(breaks.get())) {
    boundaries.push_back(static_cast<std::size_t>(next));
  }
  if (boundaries.back() != text.size()) boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace brindlex::host
