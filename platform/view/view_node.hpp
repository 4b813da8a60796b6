#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

namespace platform {

/// The modifiers of one node, first applied first. The first few live inside the node itself,
/// so a typical node costs no allocation for its modifiers; more move to the heap together,
/// so the list stays one contiguous span. Unused inline slots are never constructed.
class ModifierList {
 public:
  static constexpr std::size_t inlineCapacity = 4;

  ModifierList() noexcept {}  // NOLINT: the inline slots stay unconstructed
  ModifierList(const ModifierList& other) : spilled_(other.spilled_) {
    try {
      for (const Modifier& modifier : other.inlineSpan()) emplaceInline(modifier);
    } catch (...) {  // a failed copy (out of memory) leaves nothing half-built behind
      clearInline();
      throw;
    }
  }
  ModifierList(ModifierList&& other) noexcept : spilled_(std::move(other.spilled_)) {
    for (Modifier& modifier : other.inlineSlots()) emplaceInline(std::move(modifier));
    other.clearInline();
  }
  ModifierList& operator=(const ModifierList& other) {
    if (this != &other) *this = ModifierList(other);
    return *this;
  }
  ModifierList& operator=(ModifierList&& other) noexcept {
    if (this != &other) {
      clearInline();
      spilled_ = std::move(other.spilled_);
      for (Modifier& modifier : other.inlineSlots()) emplaceInline(std::move(modifier));
      other.clearInline();
    }
    return *this;
  }
  ~ModifierList() { clearInline(); }

  void push_back(Modifier&& modifier) {
    if (!spilled_.empty()) {
      spilled_.push_back(std::move(modifier));
    } else if (count_ < inlineCapacity) {
      emplaceInline(std::move(modifier));
    } else {
      spilled_.reserve(inlineCapacity * 2);
      for (Modifier& held : inlineSlots()) spilled_.push_back(std::move(held));
      spilled_.push_back(std::move(modifier));
      clearInline();
    }
  }

  [[nodiscard]] std::span<const Modifier> span() const noexcept {
    if (!spilled_.empty()) return spilled_;
    return inlineSpan();
  }

  friend bool operator==(const ModifierList& a, const ModifierList& b) {
    const auto x = a.span();
    const auto y = b.span();
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
  }

 private:
  [[nodiscard]] Modifier* slots() noexcept { return std::launder(reinterpret_cast<Modifier*>(storage_)); }
  [[nodiscard]] const Modifier* slots() const noexcept {
    return std::launder(reinterpret_cast<const Modifier*>(storage_));
  }
  [[nodiscard]] std::span<Modifier> inlineSlots() noexcept { return {slots(), count_}; }
  [[nodiscard]] std::span<const Modifier> inlineSpan() const noexcept { return {slots(), count_}; }

  template <class M>
  void emplaceInline(M&& modifier) {
    ::new (static_cast<void*>(storage_ + count_ * sizeof(Modifier))) Modifier(std::forward<M>(modifier));
    ++count_;
  }
  void clearInline() noexcept {
    for (Modifier& modifier : inlineSlots()) modifier.~Modifier();
    count_ = 0;
  }

  alignas(Modifier) std::byte storage_[inlineCapacity * sizeof(Modifier)];
  std::size_t count_ = 0;
  std::vector<Modifier> spilled_;
};

/// What a `View` points to: the content and its modifiers. Shared between copies, changed only
/// by the view that owns it alone.
struct ViewNode {
  ViewContent content;
  ModifierList modifiers;

  ViewNode() = default;
  explicit ViewNode(ViewContent&& value) noexcept : content(std::move(value)) {}
};

}  // namespace platform
