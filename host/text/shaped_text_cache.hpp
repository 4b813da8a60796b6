#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/text/text_font.hpp"
#include "host/text/text_metrics.hpp"

namespace brindlex::host {

/// One line of text as shaped: its advance, its font runs in logical order, and how far its fonts
/// and its ink reach above and below the baseline and past its ends.
struct ShapedText {
  double width = 0;
  std::vector<FontRun> runs;
  double inkAscent = 0;
  double inkDescent = 0;
  double inkOverhang = 0;
};

/// The hash of a text cache's key: the text's bytes, the font and a width (0 where none counts).
[[nodiscard]] std::size_t textCacheHash(std::string_view text, const TextFont& font, double width) noexcept;

/// What is known about texts, by (text, font, size) and a width where it counts, bounded: it keeps
/// two generations of at most `capacity` entries each; when the newer fills up the older is
/// dropped, so what is used often stays and memory never grows past twice the capacity.
template <class Value>
class TextCache {
 public:
  explicit TextCache(std::size_t capacity = 512) noexcept : capacity_(capacity == 0 ? 1 : capacity) {}

  /// What is kept for `text` in `font` (at `width`), or null.
  [[nodiscard]] const Value* find(std::string_view text, const TextFont& font, double width = 0) {
    const KeyView key{text, font, width};
    if (auto found = newer_.find(key); found != newer_.end()) return &found->second;
    auto old = older_.find(key);
    if (old == older_.end()) return nullptr;
    // Used again: it moves to the newer generation so that it outlives the next turnover.
    auto node = older_.extract(old);
    return &insert(node.key().text, font, std::move(node.mapped()), width);
  }
  /// Keeps `value` for `text` in `font` (at `width`) and returns it as kept.
  const Value& insert(std::string_view text, const TextFont& font, Value value, double width = 0) {
    if (newer_.size() >= capacity_) {
      older_ = std::move(newer_);
      newer_ = Map();
    }
    return newer_.insert_or_assign(Key{std::string(text), font, width}, std::move(value)).first->second;
  }

  [[nodiscard]] std::size_t size() const noexcept { return newer_.size() + older_.size(); }

 private:
  struct Key {
    std::string text;
    TextFont font;
    double width = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyView {
    std::string_view text;
    TextFont font;
    double width = 0;
  };
  struct Hash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(const KeyView& key) const noexcept {
      return textCacheHash(key.text, key.font, key.width);
    }
    [[nodiscard]] std::size_t operator()(const Key& key) const noexcept {
      return textCacheHash(key.text, key.font, key.width);
    }
  };
  struct Equal {
    using is_transparent = void;
    [[nodiscard]] bool operator()(const KeyView& a, const Key& b) const noexcept {
      return a.text == b.text && a.font == b.font && a.width == b.width;
    }
    [[nodiscard]] bool operator()(const Key& a, const KeyView& b) const noexcept { return (*this)(b, a); }
    [[nodiscard]] bool operator()(const Key& a, const Key& b) const noexcept { return a == b; }
  };
  using Map = std::unordered_map<Key, Value, Hash, Equal>;

  std::size_t capacity_;
  Map newer_;
  Map older_;
};

/// Shaped lines by text and font.
using ShapedTextCache = TextCache<ShapedText>;

}  // namespace brindlex::host
