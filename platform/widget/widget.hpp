#pragma once

#include <concepts>
#include <type_traits>

#include "platform/activity/activity_configuration.hpp"
#include "platform/widget/static_configuration.hpp"

namespace platform {

/// Whether `T` is a configuration a widget's body can return.
template <class T>
inline constexpr bool isWidgetConfiguration = false;
template <class Provider>
inline constexpr bool isWidgetConfiguration<StaticConfiguration<Provider>> = true;
template <class Attributes>
inline constexpr bool isWidgetConfiguration<ActivityConfiguration<Attributes>> = true;

/// A widget: a value made without arguments whose `body()` is its configuration, either a
/// `StaticConfiguration` or an `ActivityConfiguration`. The host may ask for the body any
/// number of times.
template <class W>
concept Widget = std::default_initializable<W> && requires(const W& widget) {
  widget.body();
  requires isWidgetConfiguration<std::remove_cvref_t<decltype(widget.body())>>;
};

}  // namespace platform
