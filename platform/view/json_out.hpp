#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/byte_words.hpp"

// The cursor the view-tree JSON writers write through. Kept out of view_json.hpp's readers' way:
// only the writers and `TreeJsonWriter` use it.
namespace platform::json_out {

/// Copies `bytes` to `at` and returns their end: a short run without a call, in two or three
/// stores that may overlap. For bytes known to need no escape (a colour's name).
inline char* copyBytes(char* at, std::string_view bytes) noexcept {
  const char* from = bytes.data();
  const std::size_t size = bytes.size();
  if (size >= 8) {
    if (size <= 16) {
      const std::uint64_t first = byte_words::load(from);
      const std::uint64_t last = byte_words::load(from + size - 8);
      std::memcpy(at, &first, 8);
      std::memcpy(at + size - 8, &last, 8);
    } else {
      std::memcpy(at, from, size);
    }
  } else if (size >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + size - 4, 4);
    std::memcpy(at, &first, 4);
    std::memcpy(at + size - 4, &last, 4);
  } else if (size > 0) {
    at[0] = from[0];
    at[size / 2] = from[size / 2];
    at[size - 1] = from[size - 1];
  }
  return at + size;
}

// Room the writer makes sure of at each node, each modifier and after each text: more than the
// fixed parts (keys, names, numbers) of any one node's content or of one modifier, twice over.
// Texts and child nodes, of any length, ask for their own.
constexpr std::size_t nodeRoom = 1024;

// The output text, grown ahead of the writing (its size kept at its capacity meanwhile) and
// given its true size at the end. The cursor is passed to each writer and returned rather than
// kept here, so that it stays in a register: every byte written through a char pointer might
// otherwise change a cursor kept in memory, and would make the writer read it back.
class Out {
 public:
  /// Whether a node's own JSON (`encodedOnce`) is copied, or the node written anew.
  enum class HeldJson : std::uint8_t { copied, ignored };

  explicit Out(std::string& text, HeldJson held = HeldJson::copied) : text_(text), held_(held) {}
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  [[nodiscard]] char* start() { return grow(text_.size(), nodeRoom * 4); }
  /// The cursor, with at least `bytes` free after it.
  [[nodiscard]] char* room(char* at, std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - at) < bytes) [[unlikely]] {
      return grow(static_cast<std::size_t>(at - text_.data()), bytes);
    }
    return at;
  }
  void finish(const char* at) { text_.resize(static_cast<std::size_t>(at - text_.data())); }
  [[nodiscard]] bool copiesHeldJson() const noexcept { return held_ == HeldJson::copied; }

  /// A value this text holds already, known by a key and four numbers its writer chooses (a
  /// named colour: its name and components), to be copied from there rather than formatted again.
  struct Earlier {
    const void* key = nullptr;
    std::array<double, 4> numbers{};
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  /// Where the value of `key` and `numbers` was written, or null.
  [[nodiscard]] const Earlier* earlier(const void* key, const std::array<double, 4>& numbers) const {
    for (std::size_t i = 0; i < earlierCount_; ++i) {
      if (earlier_[i].key == key && earlier_[i].numbers == numbers) return &earlier_[i];
    }
    return nullptr;
  }
  /// Keeps where the value of `key` and `numbers` stands, from `begin` to `end` in the text;
  /// the first few distinct ones only.
  void remember(const void* key, const std::array<double, 4>& numbers, const char* begin, const char* end) {
    if (earlierCount_ == earlier_.size()) return;
    earlier_[earlierCount_++] = {key, numbers, static_cast<std::size_t>(begin - text_.data()),
                                 static_cast<std::size_t>(end - begin)};
  }
  /// The bytes of an earlier value.
  [[nodiscard]] const char* bytes(const Earlier& value) const { return text_.data() + value.offset; }

  /// A number this text holds already, written the long way, known by its bits.
  struct EarlierNumber {
    std::uint64_t bits = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  /// Where the number of `bits` was written among the last few so remembered, or null.
  [[nodiscard]] const EarlierNumber* earlierNumber(std::uint64_t bits) const noexcept {
    for (std::size_t i = 0; i < numberCount_; ++i) {
      if (numbers_[i].bits == bits) return &numbers_[i];
    }
    return nullptr;
  }
  /// Keeps where the number of `bits` stands, from `begin` to `end`, in place of the oldest.
  void rememberNumber(std::uint64_t bits, const char* begin, const char* end) noexcept {
    const auto offset = static_cast<std::size_t>(begin - text_.data());
    if (offset > UINT32_MAX) return;
    numbers_[nextNumber_] = {bits, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(end - begin)};
    nextNumber_ = (nextNumber_ + 1) % numbers_.size();
    if (numberCount_ < numbers_.size()) ++numberCount_;
  }
  [[nodiscard]] const char* bytes(const EarlierNumber& value) const { return text_.data() + value.offset; }

 private:
  // The whole capacity when that is enough, as it is in a buffer reused from one document to
  // the next; otherwise at least twice it.
  [[gnu::noinline]] char* grow(std::size_t used, std::size_t bytes) {
    const std::size_t needed = used + bytes;
    const std::size_t size = needed <= text_.capacity() ? text_.capacity() : std::max(text_.capacity() * 2, needed);
    text_.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
    end_ = text_.data() + text_.size();
    return text_.data() + used;
  }

  std::string& text_;
  HeldJson held_;
  char* end_ = nullptr;
  std::array<Earlier, 8> earlier_{};
  std::size_t earlierCount_ = 0;
  std::array<EarlierNumber, 4> numbers_;
  std::size_t numberCount_ = 0;
  std::size_t nextNumber_ = 0;
};

}  // namespace platform::json_out
