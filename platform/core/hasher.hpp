#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// A streaming hasher with typed feeding, on XXH3 with a seed chosen at random once per process,
/// so that no one can rely on particular hash values.
///
/// Every feed is unambiguous: a text ends with a terminator byte that UTF-8 never contains, so
/// "ab" then "c" feeds differently from "a" then "bc".
class Hasher {
 public:
  Hasher() noexcept;
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;
  ~Hasher() = default;

  void combine(std::uint8_t byte) noexcept;
  void combine(std::uint64_t value) noexcept;
  /// A double feeds its IEEE 754 bit pattern, except that +0.0 and -0.0 both feed 0.
  void combine(double value) noexcept;
  /// Feeds a text by its canonical (NFC) form, so canonically equivalent texts feed alike.
  void combine(std::string_view text);

  /// The hash of everything fed so far. Feeding may go on afterwards.
  [[nodiscard]] std::uint64_t finalize() const noexcept;

  /// The process's seed; the same for every hasher in this process.
  [[nodiscard]] static std::uint64_t processSeed() noexcept;

 private:
  void feedRaw(const void* data, std::size_t size) noexcept;
  alignas(64) unsigned char state_[640];
};

/// Hashes one value through a fresh hasher, using the value's `hashInto(Hasher&, const T&)`.
template <class T>
[[nodiscard]] std::uint64_t hashValue(const T& value) {
  Hasher hasher;
  hashInto(hasher, value);
  return hasher.finalize();
}

}  // namespace platform
