#include "host/text/shaped_text_cache.hpp"

#include <xxhash.h>

#include <bit>
#include <cstdint>
#include <utility>

namespace brindlex::host {

std::size_t ShapedTextCache::Hash::operator()(const KeyView& key) const noexcept {
  // XXH3 takes a short line in a few dozen instructions, a third of what std::hash takes.
  auto hash = static_cast<std::size_t>(XXH3_64bits(key.text.data(), key.text.size()));
  const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  // The size's bits, not std::hash<double>, which hashes its bytes through a call of its own.
  mix(std::bit_cast<std::uint64_t>(key.font.pointSize == 0 ? 0.0 : key.font.pointSize));
  mix(static_cast<std::size_t>(key.font.weight));
  mix(key.font.monospacedDigits ? 1 : 0);
  return hash;
}

const ShapedText* ShapedTextCache::find(std::string_view text, const TextFont& font) {
  const KeyView key{text, font};
  if (auto found = newer_.find(key); found != newer_.end()) return &found->second;
  auto old = older_.find(key);
  if (old == older_.end()) return nullptr;
  // Used again: it moves to the newer generation so that it outlives the next turnover.
  auto node = older_.extract(old);
  return &insert(node.key().text, font, std::move(node.mapped()));
}

const ShapedText& ShapedTextCache::insert(std::string_view text, const TextFont& font, ShapedText shaped) {
  if (newer_.size() >= capacity_) {
    older_ = std::move(newer_);
    newer_ = Map();
  }
  return newer_.insert_or_assign(Key{std::string(text), font}, std::move(shaped)).first->second;
}

}  // namespace brindlex::host
