#include "host/text/grapheme_breaker.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

// In ASCII every byte starts a character of its own, except that CR LF is one: no other rule
// of grapheme clusters concerns ASCII characters.
bool isPlainAscii(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) return false;
  }
  return true;
}

}  // namespace

void GraphemeBreaker::Close::operator()(UBreakIterator* iterator) const noexcept { ubrk_close(iterator); }

std::vector<std::size_t> GraphemeBreaker::boundaries(std::string_view text) {
  std::vector<std::size_t> boundaries;
  if (isPlainAscii(text)) {
    boundaries.resize(text.size() + 1);
    for (std::size_t i = 0; i < boundaries.size(); ++i) boundaries[i] = i;
    return boundaries;
  }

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
  if (!iterator_) {
    iterator_.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    if (U_FAILURE(status)) {
      iterator_.reset();
      return codePointBoundaries();
    }
  }
  // The iterator keeps its own shallow copy of the text's UText, so this one may live on the stack.
  UText utext = UTEXT_INITIALIZER;
  utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_FAILURE(status)) return codePointBoundaries();
  ubrk_setUText(iterator_.get(), &utext, &status);
  if (U_FAILURE(status)) {
    utext_close(&utext);
    return codePointBoundaries();
  }

  boundaries.push_back(0);
  for (int32_t next = ubrk_next(iterator_.get()); next != UBRK_DONE; next = ubrk_next(iterator_.get())) {
    boundaries.push_back(static_cast<std::size_t>(next));
  }
  if (boundaries.back() != text.size()) boundaries.push_back(text.size());
  utext_close(&utext);
  return boundaries;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view text) { return GraphemeBreaker().boundaries(text); }

}  // namespace brindlex::host
