#pragma once

#include <concepts>
#include <type_traits>

#include "platform/widget/tuple_widget.hpp"

namespace platform {

/// The widgets an extension offers: a value made without arguments whose `body()` lists them
/// in a `TupleWidget`, in the order the host offers them.
template <class B>
concept WidgetBundle = std::default_initializable<B> && requires(const B& bundle) {
  bundle.body();
  requires isTupleWidget<std::remove_cvref_t<decltype(bundle.body())>>;
};

}  // namespace platform
