#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// The cursor the view-tree JSON writers write through. Kept out of view_json.hpp's readers' way:
// only the writers and `TreeJsonWriter` use it.
namespace platform::json_out {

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
  explicit Out(std::string& text) : text_(text) {}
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
  char* end_ = nullptr;
};

}  // namespace platform::json_out
