#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Where a value sits inside a coded document: the keys from the top down.
class CodingPath {
 public:
  CodingPath() = default;
  CodingPath(std::initializer_list<std::string_view> keys);

  [[nodiscard]] const std::vector<std::string>& keys() const noexcept { return keys_; }
  [[nodiscard]] bool empty() const noexcept { return keys_.empty(); }

  void append(std::string_view key) { keys_.emplace_back(key); }
  [[nodiscard]] CodingPath appending(std::string_view key) const&;
  [[nodiscard]] CodingPath appending(std::string_view key) &&;

  /// The keys joined by dots ("aps.content-state.phase"), or "(top level)" for the empty path.
  [[nodiscard]] std::string toString() const;

  friend bool operator==(const CodingPath&, const CodingPath&) = default;

 private:
  std::vector<std::string> keys_;
};

/// One step of a path under construction, kept on the stack while a nested value is coded so that
/// the path costs nothing unless an error needs it.
struct CodingPathLink {
  const CodingPathLink* parent = nullptr;
  std::string_view key;
};

/// `base` followed by the keys of `link` and its parents, outermost first.
[[nodiscard]] CodingPath makeCodingPath(const CodingPath* base, const CodingPathLink* link);

}  // namespace platform
