#pragma once

#include <utility>

#include "platform/view/inline_vector.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

namespace platform {

/// The modifiers of one node, first applied first; the first four live inside the node.
using ModifierList = InlineVector<Modifier, 4>;

/// What a `View` points to: the content and its modifiers. Shared between copies, changed only
/// by the view that owns it alone.
struct ViewNode {
  ViewContent content;
  ModifierList modifiers;

  ViewNode() = default;
  explicit ViewNode(ViewContent&& value) noexcept : content(std::move(value)) {}
};

}  // namespace platform
