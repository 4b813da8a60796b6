#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

namespace platform {

/// The modifiers of one node, first applied first. The first few live inside the node itself,
/// so a typical node costs no allocation for its modifiers; more move to the heap together,
/// so the list stays one contiguous span.
class ModifierList {
 public:
  static constexpr std::size_t inlineCapacity = 4;

  ModifierList() = default;
  ModifierList(const ModifierList& other) { copyFrom(other); }
  ModifierList& operator=(const ModifierList& other) {
    if (this != &other) {
      spilled_.clear();
      copyFrom(other);
    }
    return *this;
  }
  ModifierList(ModifierList&&) = default;
  ModifierList& operator=(ModifierList&&) = default;
  ~ModifierList() = default;

  void push_back(Modifier&& modifier) {
    if (!spilled_.empty()) {
      spilled_.push_back(std::move(modifier));
      return;
    }
    if (count_ < inlineCapacity) {
      inline_[count_++] = std::move(modifier);
      return;
    }
    spilled_.reserve(inlineCapacity * 2);
    for (auto& held : inline_) spilled_.push_back(std::move(held));
    spilled_.push_back(std::move(modifier));
    inline_ = {};
    count_ = 0;
  }

  [[nodiscard]] std::span<const Modifier> span() const noexcept {
    if (!spilled_.empty()) return spilled_;
    return std::span<const Modifier>(inline_.data(), count_);
  }

  friend bool operator==(const ModifierList& a, const ModifierList& b) {
    const auto x = a.span();
    const auto y = b.span();
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
  }

 private:
  void copyFrom(const ModifierList& other) {
    if (!other.spilled_.empty()) {
      spilled_ = other.spilled_;
      inline_ = {};
      count_ = 0;
    } else {
      for (std::size_t i = 0; i < other.count_; ++i) inline_[i] = other.inline_[i];
      for (std::size_t i = other.count_; i < inlineCapacity; ++i) inline_[i] = Modifier{};
      count_ = other.count_;
    }
  }

  std::array<Modifier, inlineCapacity> inline_{};
  std::size_t count_ = 0;
  std::vector<Modifier> spilled_;
};

/// What a `View` points to: the content and its modifiers. Shared between copies, changed only
/// by the view that owns it alone.
struct ViewNode {
  ViewContent content;
  ModifierList modifiers;
};

}  // namespace platform
