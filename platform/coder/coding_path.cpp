/*
 * Builds and prints the key paths that coding errors carry. While values are coded, a path is only
 * a chain of links; makeCodingPath turns that chain into a CodingPath with its own copies of the
 * keys.
 */
#include "platform/coder/coding_path.hpp"

namespace platform {

CodingPath::CodingPath(std::initializer_list<std::string_view> keys) {
  keys_.reserve(keys.size());
  for (const std::string_view key : keys) keys_.emplace_back(key);
}

CodingPath CodingPath::appending(std::string_view key) const& {
  CodingPath result = *this;
  result.append(key);
  return result;
}

CodingPath CodingPath::appending(std::string_view key) && {
  append(key);
  return std::move(*this);
}

std::string CodingPath::toString() const {
  if (keys_.empty()) return "(top level)";
  std::string text;
  for (const std::string& key : keys_) {
    if (!text.empty()) text.push_back('.');
    text += key;
  }
  return text;
}

CodingPath makeCodingPath(const CodingPath* base, const CodingPathLink* link) {
  // Links run from the innermost key outwards, so one pass counts them and the next fills the tail
  // from its end: for "state" holding "phase", phase goes to index 1, then state to 0.
  std::size_t depth = 0;
  for (const CodingPathLink* step = link; step != nullptr; step = step->parent) ++depth;
  std::vector<std::string_view> tail(depth);
  for (const CodingPathLink* step = link; step != nullptr; step = step->parent) tail[--depth] = step->key;
  CodingPath path = base != nullptr ? *base : CodingPath{};
  for (const std::string_view key : tail) path.append(key);
  return path;
}

}  // namespace platform
