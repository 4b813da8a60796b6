#include "host/text/shaped_text_cache.hpp"

#include <xxhash.h>

#include <bit>
#include <cstdint>

namespace brindlex::host {

std::size_t textCacheHash(std::string_view text, const TextFont& font, double width) noexcept {
  // XXH3 takes a short line in a few dozen instructions, a third of what std::hash takes.
  auto hash = static_cast<std::size_t>(XXH3_64bits(text.data(), text.size()));
  const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  // The numbers' bits, not std::hash<double>, which hashes their bytes through a call of its own;
  // -0 is 0, as it compares.
  mix(std::bit_cast<std::uint64_t>(font.pointSize == 0 ? 0.0 : font.pointSize));
  mix(static_cast<std::size_t>(font.weight));
  mix(font.monospacedDigits ? 1 : 0);
  mix(std::bit_cast<std::uint64_t>(width == 0 ? 0.0 : width));
  return hash;
}

}  // namespace brindlex::host
