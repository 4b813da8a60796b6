/*
 * Compares texts by their NFC forms, trying cheaper tests first. Equal bytes or two ASCII texts
 * settle the matter; otherwise both sides are normalized through ICU and the results compared.
 */
#include "platform/core/text.hpp"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <cstdint>

#include "platform/core/utf8.hpp"

namespace platform {

bool isAscii(std::string_view text) noexcept {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool isValidUtf8(std::string_view text) noexcept { return firstIllFormedUtf8(text) == text.size(); }

std::string canonicalForm(std::string_view text) {
  // Ill-formed text keeps its bytes, so it equals only a text with the same bytes.
  if (isAscii(text) || !isValidUtf8(text)) return std::string(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(text);
  std::string result;
  result.reserve(text.size());
  icu::StringByteSink<std::string> sink(&result);
  nfc->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), sink, nullptr, status);
  // An ICU failure also falls back to the input, dropping whatever reached `result`.
  if (U_FAILURE(status)) return std::string(text);
  return result;
}

bool textEquals(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Two different ASCII texts can't be canonically equivalent.
  if (isAscii(a) && isAscii(b)) return false;
  return canonicalForm(a) == canonicalForm(b);
}

}  // namespace platform
