#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/view/node_blocks.hpp"

namespace platform {

/// A list that keeps its first `N` elements inside itself and moves them all to the heap
/// together once there are more, so it is always one contiguous span. The node types use it
/// so that a typical node costs one allocation; a longer list takes its storage from the node
/// blocks, not the heap. Unused inline slots are never constructed.
template <class T, std::size_t N>
class InlineVector {
 public:
  static constexpr std::size_t inlineCapacity = N;

  InlineVector() noexcept {}  // NOLINT: the inline slots stay unconstructed
  InlineVector(std::initializer_list<T> values) {
    if (values.size() > N) {
      spilled_.assign(values.begin(), values.end());
      return;
    }
    guarded([&] {
      for (const T& value : values) emplaceInline(value);
    });
  }
  InlineVector(const InlineVector& other) : spilled_(other.spilled_) {
    guarded([&] {
      for (const T& value : other.inlineSpan()) emplaceInline(value);
    });
  }
  InlineVector(InlineVector&& other) noexcept : spilled_(std::move(other.spilled_)) {
    for (T& value : other.inlineSlots()) emplaceInline(std::move(value));
    other.clearInline();
  }
  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) *this = InlineVector(other);
    return *this;
  }
  InlineVector& operator=(InlineVector&& other) noexcept {
    if (this != &other) {
      clearInline();
      spilled_ = std::move(other.spilled_);
      for (T& value : other.inlineSlots()) emplaceInline(std::move(value));
      other.clearInline();
    }
    return *this;
  }
  ~InlineVector() { clearInline(); }

  void push_back(T&& value) {
    if (!spilled_.empty()) {
      spilled_.push_back(std::move(value));
    } else if (count_ < N) {
      emplaceInline(std::move(value));
    } else {
      spilled_.reserve(N * 2);
      for (T& held : inlineSlots()) spilled_.push_back(std::move(held));
      spilled_.push_back(std::move(value));
      clearInline();
    }
  }
  void push_back(const T& value) { push_back(T(value)); }
  /// Replaces the elements with `count` new ones, the `i`th made by `make(i)` where it is kept:
  /// room is made once, not asked for at each element.
  template <class Make>
  void assignMade(std::size_t count, Make&& make) {
    clearInline();
    spilled_.clear();
    if (count > N) {
      spilled_.reserve(count);
      for (std::size_t i = 0; i < count; ++i) spilled_.push_back(make(i));
      return;
    }
    for (std::size_t i = 0; i < count; ++i) emplaceInline(make(i));
  }
  [[nodiscard]] std::size_t size() const noexcept { return spilled_.empty() ? count_ : spilled_.size(); }
  [[nodiscard]] bool empty() const noexcept { return size() == 0; }
  [[nodiscard]] const T* data() const noexcept { return spilled_.empty() ? slots() : spilled_.data(); }
  [[nodiscard]] const T* begin() const noexcept { return data(); }
  [[nodiscard]] const T* end() const noexcept { return data() + size(); }
  [[nodiscard]] const T& operator[](std::size_t index) const noexcept { return data()[index]; }
  [[nodiscard]] std::span<const T> span() const noexcept { return {data(), size()}; }
  // A list held by value may have its elements changed in place (a node's lists are never handed out so).
  [[nodiscard]] T* data() noexcept { return spilled_.empty() ? slots() : spilled_.data(); }
  [[nodiscard]] T* begin() noexcept { return data(); }
  [[nodiscard]] T* end() noexcept { return data() + size(); }
  [[nodiscard]] T& operator[](std::size_t index) noexcept { return data()[index]; }
  operator std::span<const T>() const noexcept { return span(); }  // NOLINT: a view of the same elements

  friend bool operator==(const InlineVector& a, const InlineVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  [[nodiscard]] T* slots() noexcept { return std::launder(reinterpret_cast<T*>(storage_)); }
  [[nodiscard]] const T* slots() const noexcept { return std::launder(reinterpret_cast<const T*>(storage_)); }
  [[nodiscard]] std::span<T> inlineSlots() noexcept { return {slots(), count_}; }
  [[nodiscard]] std::span<const T> inlineSpan() const noexcept { return {slots(), count_}; }

  template <class U>
  void emplaceInline(U&& value) {
    ::new (static_cast<void*>(storage_ + count_ * sizeof(T))) T(std::forward<U>(value));
    ++count_;
  }
  void clearInline() noexcept {
    for (T& value : inlineSlots()) value.~T();
    count_ = 0;
  }
  // A copy that fails part way (out of memory) leaves nothing half-built behind.
  template <class F>
  void guarded(F&& fill) {
    try {
      fill();
    } catch (...) {
      clearInline();
      throw;
    }
  }

  alignas(T) std::byte storage_[N * sizeof(T)];
  std::size_t count_ = 0;
  std::vector<T, NodeAllocator<T>> spilled_;
};

}  // namespace platform
