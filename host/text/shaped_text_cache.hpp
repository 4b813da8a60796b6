#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

/// Shaped lines by (text, font, size), bounded: it keeps two generations of at most `capacity`
/// entries each; when the newer fills up the older is dropped, so what is used often stays and
/// memory never grows past twice the capacity.
class ShapedTextCache {
 public:
  explicit ShapedTextCache(std::size_t capacity = 512) noexcept : capacity_(capacity == 0 ? 1 : capacity) {}

  /// The cached shape of `text` in `font`, or null.
  [[nodiscard]] const ShapedText* find(std::string_view text, const TextFont& font);
  /// Keeps `shaped` for `text` in `font` and returns it as kept.
  const ShapedText& insert(std::string_view text, const TextFont& font, ShapedText shaped);

  [[nodiscard]] std::size_t size() const noexcept { return newer_.size() + older_.size(); }

 private:
  struct Key {
    std::string text;
    TextFont font;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyView {
    std::string_view text;
    TextFont font;
  };
  struct Hash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(const KeyView& key) const noexcept;
    [[nodiscard]] std::size_t operator()(const Key& key) const noexcept { return (*this)(KeyView{key.text, key.font}); }
  };
  struct Equal {
    using is_transparent = void;
    [[nodiscard]] bool operator()(const KeyView& a, const Key& b) const noexcept {
      return a.text == b.text && a.font == b.font;
    }
    [[nodiscard]] bool operator()(const Key& a, const KeyView& b) const noexcept { return (*this)(b, a); }
    [[nodiscard]] bool operator()(const Key& a, const Key& b) const noexcept { return a == b; }
  };
  using Map = std::unordered_map<Key, ShapedText, Hash, Equal>;

  std::size_t capacity_;
  Map newer_;
  Map older_;
};

}  // namespace brindlex::host
