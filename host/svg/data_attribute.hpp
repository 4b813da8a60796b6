#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <string_view>

namespace brindlex::host {

/// A `data-` attribute a page's script reads, such as `data-timer-start` on a live timer. It
/// borrows its texts: they outlive the writer's call that writes it.
struct DataAttribute {
  std::string_view name{};   ///< without the "data-" prefix; characters other than A–Z a–z 0–9 - _ . become -
  std::string_view value{};  ///< any text; escaped on output

  friend bool operator==(const DataAttribute&, const DataAttribute&) = default;
};

/// Up to `capacity` data attributes held in place, for a list made while drawing: an element's
/// attributes are a handful that its code adds, so they cost no allocation. Adding more than
/// `capacity` is a fault of that code (checked in debug builds; left out otherwise).
template <std::size_t capacity>
class DataAttributeList {
 public:
  DataAttributeList() = default;
  DataAttributeList(std::span<const DataAttribute> items) {  // NOLINT: implicit, a list of its own kind
    for (const DataAttribute& item : items) add(item);
  }

  void add(DataAttribute item) noexcept {
    assert(size_ < capacity);
    if (size_ < capacity) items_[size_++] = item;
  }

  [[nodiscard]] std::span<const DataAttribute> items() const noexcept { return {items_.data(), size_}; }
  operator std::span<const DataAttribute>() const noexcept { return items(); }  // NOLINT: implicit, a view

 private:
  std::array<DataAttribute, capacity> items_{};
  std::size_t size_ = 0;
};

}  // namespace brindlex::host
