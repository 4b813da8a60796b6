#include "platform/view/view.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/view/node_blocks.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

namespace {

// The views a content holds: its one field that is a view or a list of views, if any.
void addHeld(std::span<const View>& out, const View& view) noexcept { out = {&view, 1}; }
void addHeld(std::span<const View>& out, const ViewList& views) noexcept { out = views.span(); }
void addHeld(std::span<const View>&, const auto&) noexcept {}

template <class C>
std::span<const View> childrenOf(const C& content) noexcept {
  std::span<const View> out;
  std::apply([&](const auto&... fields) { (addHeld(out, content.*(fields.member)), ...); }, C::fields());
  return out;
}

}  // namespace

namespace detail {

const ViewContent& emptyContent() noexcept {
  static const ViewContent content{};
  return content;
}

namespace {

template <class... Types>
void destroyHeld(std::variant<Types...>& value) noexcept;

template <class T>
void destroyContent(T& content) noexcept {
  content.~T();
}

// A text's source is a variant of its own, one alternative of which holds nothing to let go of.
void destroyContent(TextContent& text) noexcept { destroyHeld(text.source); }

// Ends the life of what `value` holds without the variant's table of destructors: alternatives
// with nothing to let go of cost a comparison, most cost nothing at all. The variant itself
// needs no destructor call once its alternative is gone; its storage is given back right after.
template <class... Types, std::size_t... Index>
void destroyHeld(std::variant<Types...>& value, std::index_sequence<Index...>) noexcept {
  const std::size_t held = value.index();
  static_cast<void>(held);
  (
      [&] {
        using T = std::variant_alternative_t<Index, std::variant<Types...>>;
        if constexpr (!std::is_trivially_destructible_v<T>) {
          if (held == Index) destroyContent(*std::get_if<Index>(&value));
        }
      }(),
      ...);
}

template <class... Types>
void destroyHeld(std::variant<Types...>& value) noexcept {
  destroyHeld(value, std::index_sequence_for<Types...>{});
}

}  // namespace

void destroyNode(NodeHeader* header) noexcept {
  auto* node = static_cast<ViewNode*>(header);
  const std::uint32_t capacity = node->modifierCapacity;
  if (node->modifiersToDestroy) {
    Modifier* modifiers = node->modifierData();
    for (std::uint32_t i = 0, count = node->modifierCount; i < count; ++i) destroyHeld(modifiers[i].value);
  }
  destroyHeld(node->content.value);
  node_blocks::give(node, nodeBytes(capacity));
}

}  // namespace detail

View::View(const std::optional<View>& maybe) noexcept {
  if (maybe) *this = *maybe;
}

View::View(std::optional<View>&& maybe) noexcept {
  if (maybe) node_ = std::exchange(maybe->node_, nullptr);
}

View::View(ViewContent&& content) : View(detail::NodeAccess::make(std::move(content))) {}

std::span<const View> View::children() const& noexcept {
  return std::visit([](const auto& content) { return childrenOf(content); }, content().value);
}

bool operator==(const View& a, const View& b) noexcept {
  if (a.node_ == b.node_) return true;
  const std::span<const Modifier> x = a.modifiers();
  const std::span<const Modifier> y = b.modifiers();
  return a.content() == b.content() && std::equal(x.begin(), x.end(), y.begin(), y.end());
}

View View::applying(Modifier&& modifier) && {
  return detail::NodeAccess::append(std::move(*this), std::move(modifier));
}

View View::applying(Modifier&& modifier) const& { return detail::NodeAccess::append(*this, std::move(modifier)); }

View View::accessibilityLabel(Text label) const& {
  return detail::NodeAccess::append(*this, AccessibilityLabelModifier{std::move(label)});
}
View View::accessibilityLabel(Text label) && {
  return detail::NodeAccess::append(std::move(*this), AccessibilityLabelModifier{std::move(label)});
}

}  // namespace platform
