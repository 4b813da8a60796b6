/*
 * Runs an XXH3 streaming hash whose state lives in the hasher's own byte array, so it needs no
 * separate allocation. The constructor builds and seeds that state, the typed overloads reduce
 * their values to bytes for feedRaw, and finalize digests without changing the state.
 */
#include "platform/core/hasher.hpp"

#define XXH_STATIC_LINKING_ONLY  // the state type is complete only in this mode
#include <xxhash.h>

#include <bit>
#include <cstring>
#include <new>
#include <random>

#include "platform/core/text.hpp"

namespace platform {
namespace {

// The header reserves these bytes without including xxhash; a larger state would make the
// constructor write past the array.
static_assert(sizeof(XXH3_state_t) <= 640 && alignof(XXH3_state_t) <= 64);

// A byte that never occurs in UTF-8 ends every text, so adjacent texts can't run together.
constexpr std::uint8_t textTerminator = 0xFF;

XXH3_state_t* state(unsigned char* storage) noexcept { return std::launder(reinterpret_cast<XXH3_state_t*>(storage)); }
const XXH3_state_t* state(const unsigned char* storage) noexcept {
  return std::launder(reinterpret_cast<const XXH3_state_t*>(storage));
}

}  // namespace

std::uint64_t Hasher::processSeed() noexcept {
  static const std::uint64_t seed = [] {
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ std::uint64_t{device()};
  }();
  return seed;
}

Hasher::Hasher() noexcept {
  auto* s = new (state_) XXH3_state_t;
  XXH3_64bits_reset_withSeed(s, processSeed());
}

void Hasher::feedRaw(const void* data, std::size_t size) noexcept { XXH3_64bits_update(state(state_), data, size); }

void Hasher::combine(std::uint8_t byte) noexcept { feedRaw(&byte, 1); }

void Hasher::combine(std::uint64_t value) noexcept { feedRaw(&value, sizeof value); }

void Hasher::combine(double value) noexcept {
  // The two zeros compare equal but differ in their sign bit, so raw bits would give equal values
  // different hashes.
  combine(value == 0.0 ? std::uint64_t{0} : std::bit_cast<std::uint64_t>(value));
}

void Hasher::combine(std::string_view text) {
  // ASCII text is already in NFC, so it is fed directly without building a string.
  if (isAscii(text)) {
    feedRaw(text.data(), text.size());
  } else {
    const std::string canonical = canonicalForm(text);
    feedRaw(canonical.data(), canonical.size());
  }
  combine(textTerminator);
}

std::uint64_t Hasher::finalize() const noexcept { return XXH3_64bits_digest(state(state_)); }

}  // namespace platform
