#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/widget/widget.hpp"

namespace platform {

/// An ordered list of widgets of fixed types, as a bundle's body gives them.
template <Widget... Widgets>
class TupleWidget {
 public:
  static constexpr std::size_t count = sizeof...(Widgets);

  explicit TupleWidget(Widgets... widgets) : widgets_(std::move(widgets)...) {}

  [[nodiscard]] const std::tuple<Widgets...>& widgets() const noexcept { return widgets_; }

  /// Calls `visit` with each widget, in order.
  template <class Visit>
  void forEach(Visit&& visit) const {
    std::apply([&](const Widgets&... widget) { (visit(widget), ...); }, widgets_);
  }

 private:
  std::tuple<Widgets...> widgets_;
};

/// Whether `T` is a `TupleWidget`.
template <class T>
inline constexpr bool isTupleWidget = false;
template <class... Widgets>
inline constexpr bool isTupleWidget<TupleWidget<Widgets...>> = true;

}  // namespace platform
