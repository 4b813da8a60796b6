#pragma once

namespace platform {

/// What the host hands a Live Activity's presentations at each render: the attributes the
/// activity was started with and its current content state. A value: each presentation may
/// keep its own copy.
template <class Attributes>
struct ActivityViewContext {
  Attributes attributes;
  typename Attributes::ContentState state;
};

}  // namespace platform
