/*
 * Finds the byte offsets where text may be cut, by ICU's rules or at plain code point boundaries.
 * The ICU iterator is opened by the first call and kept, so later calls only point it at their own
 * text. An ICU failure comes back as an empty optional, leaving the choice of a substitute to the
 * caller.
 */
#include "host/text/icu_break_iterator.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/core/utf8.hpp"

namespace brindlex::host {

void IcuBreakIterator::Close::operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }

std::optional<std::vector<std::size_t>> IcuBreakIterator::boundaries(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  if (!iterator_) {
    iterator_.reset(ubrk_open(kind_ == Kind::line ? UBRK_LINE : UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_FAILURE(status)) {
      // Left empty, so the next call tries to open it again.
      iterator_.reset();
      return std::nullopt;
    }
  }
  // The iterator keeps its own shallow copy of the text's UText, so this one may live on the stack.
  UText utext = UTEXT_INITIALIZER;
  // Over a UTF-8 UText ICU counts in bytes, so its boundaries need no conversion.
  utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  ubrk_setUText(iterator_.get(), &utext, &status);
  if (U_FAILURE(status)) {
    utext_close(&utext);
    return std::nullopt;
  }
  std::vector<std::size_t> found{0};
  for (int32_t next = ubrk_next(iterator_.get()); next != UBRK_DONE; next = ubrk_next(iterator_.get())) {
    // 0 is in the list from the start; taking only larger offsets keeps the list strictly rising.
    if (static_cast<std::size_t>(next) > found.back()) found.push_back(static_cast<std::size_t>(next));
  }
  if (found.back() != text.size()) found.push_back(text.size());
  utext_close(&utext);
  return found;
}

std::vector<std::size_t> codePointBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries{0};
  for (std::size_t offset = 0; offset < text.size();) {
    offset += platform::decodeUtf8(text, offset).length;
    boundaries.push_back(offset);
  }
  return boundaries;
}

}  // namespace brindlex::host
