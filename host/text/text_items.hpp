#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// A stretch of text shaped as one: a single bidi level, script and font.
struct TextItem {
  std::size_t begin = 0;   ///< byte offset of its first byte
  std::size_t end = 0;     ///< byte offset one past its last byte
  std::uint8_t level = 0;  ///< bidi embedding level; odd runs right to left
  int script = 0;          ///< ICU's UScriptCode; Common and Inherited take their neighbours'
  std::size_t face = 0;    ///< the font, as an index the caller's chooser gave

  [[nodiscard]] bool rightToLeft() const noexcept { return (level & 1) != 0; }
  friend bool operator==(const TextItem&, const TextItem&) = default;
};

/// Picks the font for one user-perceived character; none for one that draws nothing (a joiner,
/// a lone variation selector), which then goes with its neighbour.
using FaceChooser = std::function<std::optional<std::size_t>(std::string_view cluster)>;

/// Splits one line of text into items, in logical order, covering every byte. `clusters` are its
/// grapheme boundaries (0 and the end included); items break only there. The paragraph's
/// direction comes from its first strong character.
[[nodiscard]] std::vector<TextItem> itemize(std::string_view text, std::span<const std::size_t> clusters,
                                            const FaceChooser& chooseFace);

}  // namespace brindlex::host
