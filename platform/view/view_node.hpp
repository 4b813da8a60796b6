#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/view/node_blocks.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

namespace platform {

namespace detail {

/// A value made where it is stored. A node's parts are written one field at a time; copied from
/// a temporary just after, a wide read of a field that narrower writes have only just filled
/// waits many cycles for them. Converted to its value, this runs `make` whose result goes
/// straight into the storage being initialised, so no temporary is made, through each layer
/// (a node's content, a variant inside it) that is initialised from it.
template <class F>
struct Built {
  using Value = std::invoke_result_t<const F&>;
  F make;
  operator Value() const { return make(); }  // NOLINT: implicit, to be built in place
};

template <class F>
[[nodiscard]] constexpr Built<F> built(F make) noexcept {
  return Built<F>{std::move(make)};
}

/// An optional read back by its flag, then its value: each in the width it was written in.
template <class T>
[[nodiscard]] std::optional<T> readBack(const std::optional<T>& value) noexcept {
  return value.has_value() ? std::optional<T>(*value) : std::nullopt;
}
template <class T>
[[nodiscard]] const T& readBack(const T& value) noexcept {
  return value;
}

/// A copy of `value`, which its caller has only just written field by field (a designated
/// initialiser), made field by field: copied whole, wide reads of its narrow flags would wait
/// for the writes. Its description names every field, in order.
template <class M>
[[nodiscard]] M copiedByField(const M& value) {
  return std::apply([&](const auto&... fields) { return M{readBack(value.*(fields.member))...}; }, M::fields());
}

/// The type of what `T` stands for: the value a `Built` makes, or `T` itself.
template <class T>
struct MadeType {
  using type = T;
};
template <class F>
struct MadeType<Built<F>> {
  using type = typename Built<F>::Value;
};
template <class T>
using Made = typename MadeType<std::remove_cvref_t<T>>::type;

}  // namespace detail

/// What a `View` points to: the content, and right after it in the same block the modifiers,
/// first applied first. Shared between copies, changed only by the view that holds it alone.
struct ViewNode : detail::NodeHeader {
  ViewContent content;

  template <class C>
  explicit ViewNode(C&& value) : content{std::forward<C>(value)} {}

  [[nodiscard]] std::span<const Modifier> modifiers() const noexcept {
    if (modifierCount == 0) return {};
    return {std::launder(reinterpret_cast<const Modifier*>(slot(0))), modifierCount};
  }
  [[nodiscard]] Modifier* modifierData() noexcept { return std::launder(reinterpret_cast<Modifier*>(slot(0))); }
  /// The storage of the modifier at `index`, constructed or not.
  [[nodiscard]] void* slot(std::size_t index) const noexcept {
    return const_cast<std::byte*>(reinterpret_cast<const std::byte*>(this)) + sizeof(ViewNode) +
           index * sizeof(Modifier);
  }
};

static_assert(sizeof(ViewNode) % alignof(Modifier) == 0);
static_assert(std::is_nothrow_move_constructible_v<ViewContent> && std::is_nothrow_move_constructible_v<Modifier>);

namespace detail {

/// Modifier room a new node starts with: most nodes get no more than this.
inline constexpr std::size_t initialModifierRoom = 4;

[[nodiscard]] constexpr std::size_t nodeBytes(std::size_t capacity) noexcept {
  return sizeof(ViewNode) + capacity * sizeof(Modifier);
}

/// Builds nodes in their blocks, and gives `View` and the builders the node behind a view.
struct NodeAccess {
  [[nodiscard]] static const ViewNode* node(const View& view) noexcept { return static_cast<ViewNode*>(view.node_); }
  /// The node `view` holds, for a caller that takes its hold over from a view never destroyed.
  [[nodiscard]] static NodeHeader* heldNode(const View& view) noexcept { return view.node_; }
  /// The node `view` holds, now held by the caller; `view` is left empty.
  [[nodiscard]] static NodeHeader* takeNode(View& view) noexcept { return std::exchange(view.node_, nullptr); }

  /// A new node of `content` (moved or copied in once, straight into the node), with room for
  /// at least `room` modifiers.
  template <class C>
  [[nodiscard]] static View make(C&& content, std::size_t room = initialModifierRoom) {
    std::uint32_t capacity = 0;
    void* block = takeBlock(room, capacity);
    ViewNode* node = nullptr;
    try {
      node = ::new (block) ViewNode(std::forward<C>(content));
    } catch (...) {
      node_blocks::give(block, nodeBytes(capacity));
      throw;
    }
    setRoom(*node, capacity);
    return View(node);
  }

  /// The content of a node just made, as `C`, for its builder to fill in before the view is
  /// handed out: the node is not shared yet.
  template <class C>
  [[nodiscard]] static C& fresh(View& view) noexcept {
    return *std::get_if<C>(&static_cast<ViewNode*>(view.node_)->content.value);
  }

  /// `view` with `modifier` applied last: in place when it holds its node alone and there is
  /// room, else in a new node (the content moved when held alone, copied when shared). Inline
  /// and small, so that the modifier is made from what the caller holds straight into its slot.
  template <class M>
  [[nodiscard]] static View append(View&& view, M&& modifier) {
    auto* node = static_cast<ViewNode*>(view.node_);
    if (node == nullptr || node->references.load(std::memory_order_acquire) != 1 ||
        node->modifierCount == node->modifierCapacity || node->json != nullptr) [[unlikely]] {
      node = roomForOneMore(view);
    }
    ::new (node->slot(node->modifierCount)) Modifier{std::forward<M>(modifier)};
    ++node->modifierCount;
    // A modifier of a kind known only now (a `Modifier`) may hold something: assume it does.
    if constexpr (std::is_same_v<Made<M>, Modifier> || !std::is_trivially_destructible_v<Made<M>>) {
      node->modifiersToDestroy = true;
    }
    return std::move(view);
  }

  /// A copy of `view` with `modifier` applied last; `view` is unchanged.
  template <class M>
  [[nodiscard]] static View append(const View& view, M&& modifier) {
    const ViewNode* node = NodeAccess::node(view);
    View out = node == nullptr ? make(EmptyContent{}) : copied(*node, std::size_t{node->modifierCount} + 1);
    return append(std::move(out), std::forward<M>(modifier));
  }

 private:
  // The node's room for modifiers, and the size class of its block that follows from it.
  static void setRoom(ViewNode& node, std::uint32_t capacity) noexcept {
    node.modifierCapacity = capacity;
    node.blockClass = node_blocks::sizeClass(nodeBytes(capacity));
  }

  /// `view`'s node, held alone with room for one more modifier: the empty view's new node, a
  /// copy of a shared node (another view must not see the new modifier) or of one holding its
  /// JSON (which would no longer match), or a full node moved into a bigger block.
  [[nodiscard]] static ViewNode* roomForOneMore(View& view);

  [[nodiscard]] static void* takeBlock(std::size_t room, std::uint32_t& capacity) {
    if (room > UINT32_MAX / 2) throw std::bad_alloc();
    const std::size_t bytes = node_blocks::blockSize(nodeBytes(room));
    capacity = static_cast<std::uint32_t>((bytes - sizeof(ViewNode)) / sizeof(Modifier));
    return node_blocks::take(bytes);
  }

  [[nodiscard]] static View copied(const ViewNode& from, std::size_t room) {
    View out = make(from.content, room);
    auto* node = static_cast<ViewNode*>(out.node_);
    for (const Modifier& modifier : from.modifiers()) {
      ::new (node->slot(node->modifierCount)) Modifier(modifier);
      ++node->modifierCount;
    }
    node->modifiersToDestroy = from.modifiersToDestroy;
    return out;
  }

  // Moves a node held alone into a block with twice the modifier room.
  [[nodiscard]] static ViewNode* grown(ViewNode* from) {
    const std::uint32_t count = from->modifierCount;
    std::uint32_t capacity = 0;
    void* block = takeBlock(std::size_t{count} * 2 + 1, capacity);
    auto* node = ::new (block) ViewNode(std::move(from->content));
    setRoom(*node, capacity);
    Modifier* old = from->modifierData();
    for (std::uint32_t i = 0; i < count; ++i) ::new (node->slot(i)) Modifier(std::move(old[i]));
    node->modifierCount = count;
    node->modifiersToDestroy = from->modifiersToDestroy;
    std::destroy_n(old, count);
    const std::uint8_t oldClass = from->blockClass;
    from->~ViewNode();
    node_blocks::giveOfClass(from, oldClass);
    return node;
  }
};

/// The children of a braced list, moved out of it into `list`.
inline void fill(ViewList& list, std::initializer_list<ListedView> children) {
  list.assignMade(children.size(), [&](std::size_t i) noexcept { return children.begin()[i].take(); });
}

/// `to` holding `text`. A short text is copied without a call: most are names and keys of a
/// few bytes, copied once per node.
inline void assign(ViewString& to, std::string_view text) {
  // The size is the text's, not the one passed back: this library may pass the grown capacity.
  to.resize_and_overwrite(text.size(), [text](char* out, std::size_t) noexcept {
    const char* in = text.data();
    const std::size_t size = text.size();
    if (size > 16) {
      std::memcpy(out, in, size);
    } else if (size >= 8) {
      std::memcpy(out, in, 8);
      std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(out, in, 4);
      std::memcpy(out + size - 4, in + size - 4, 4);
    } else {
      for (std::size_t i = 0; i < size; ++i) out[i] = in[i];
    }
    return size;
  });
}

/// The content of the empty view, which has no node.
[[nodiscard]] const ViewContent& emptyContent() noexcept;

}  // namespace detail

// Reading: inline, as a reader of a tree asks for every node's content and modifiers.

inline const ViewContent& View::content() const& noexcept {
  const ViewNode* node = detail::NodeAccess::node(*this);
  return node != nullptr ? node->content : detail::emptyContent();
}

inline ViewKind View::kind() const noexcept { return content().kind(); }

inline std::span<const Modifier> View::modifiers() const& noexcept {
  const ViewNode* node = detail::NodeAccess::node(*this);
  return node != nullptr ? node->modifiers() : std::span<const Modifier>{};
}

// Each modifier in both forms: from an lvalue it wraps a copy, from an rvalue the original.
// The modifier is built straight into its slot in the node. `head` is a template head, or
// nothing: it can't be parenthesized.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define BRINDLEX_VIEW_MODIFIER_OF(head, signature, make)                                      \
  head inline View View::signature const& {                                                   \
    return detail::NodeAccess::append(*this, detail::built([&] { return make; }));            \
  }                                                                                           \
  head inline View View::signature&& {                                                        \
    return detail::NodeAccess::append(std::move(*this), detail::built([&] { return make; })); \
  }
// NOLINTEND(bugprone-macro-parentheses)
#define BRINDLEX_VIEW_MODIFIER(signature, make) BRINDLEX_VIEW_MODIFIER_OF(, signature, make)

BRINDLEX_VIEW_MODIFIER(font(Font value), FontModifier{value})
BRINDLEX_VIEW_MODIFIER(padding(Edge::Set edges, std::optional<double> length), (PaddingModifier{edges, length}))
BRINDLEX_VIEW_MODIFIER(padding(double length), (PaddingModifier{Edge::all, length}))
BRINDLEX_VIEW_MODIFIER(frame(std::optional<double> width, std::optional<double> height, Alignment alignment),
                       (FixedFrameModifier{width, height, alignment}))
BRINDLEX_VIEW_MODIFIER(frame(const FlexibleFrameModifier& bounds), detail::copiedByField(bounds))
BRINDLEX_VIEW_MODIFIER(lineLimit(std::optional<int> limit), LineLimitModifier{limit})
BRINDLEX_VIEW_MODIFIER(monospacedDigit(), MonospacedDigitModifier{})
BRINDLEX_VIEW_MODIFIER(widgetURL(URL url), WidgetURLModifier{std::move(url)})
BRINDLEX_VIEW_MODIFIER(widgetURL(URLLiteral url), WidgetURLModifier{url.url()})
BRINDLEX_VIEW_MODIFIER(widgetAccentable(bool accentable), WidgetAccentableModifier{accentable})
BRINDLEX_VIEW_MODIFIER(background(View content, Alignment alignment),
                       (BackgroundModifier{std::move(content), alignment}))
BRINDLEX_VIEW_MODIFIER(buttonStyle(ButtonStyle style), ButtonStyleModifier{style})
BRINDLEX_VIEW_MODIFIER(symbolEffect(VariableColorSymbolEffect effect, SymbolEffectOptions options, bool isActive),
                       (SymbolEffectModifier{effect, options, isActive}))
BRINDLEX_VIEW_MODIFIER(activityBackgroundTint(std::optional<Color> color), ActivityBackgroundTintModifier{color})
BRINDLEX_VIEW_MODIFIER(activitySystemActionForegroundColor(std::optional<Color> color),
                       ActivitySystemActionForegroundColorModifier{color})

// The modifiers of a style, made in the slot from the colour or style they are given.
#define BRINDLEX_VIEW_STYLE_MODIFIER(signature, make) \
  BRINDLEX_VIEW_MODIFIER_OF(template <ShapeStyleSource S>, signature, make)

BRINDLEX_VIEW_STYLE_MODIFIER(foregroundStyle(const S& style), ForegroundStyleModifier{style})
BRINDLEX_VIEW_STYLE_MODIFIER(background(const S& style, Edge::Set ignoresSafeAreaEdges),
                             (BackgroundStyleModifier{style, ignoresSafeAreaEdges}))
BRINDLEX_VIEW_STYLE_MODIFIER(containerBackground(const S& style, ContainerBackgroundPlacement placement),
                             (ContainerBackgroundModifier{style, placement}))

#undef BRINDLEX_VIEW_STYLE_MODIFIER
#undef BRINDLEX_VIEW_MODIFIER
#undef BRINDLEX_VIEW_MODIFIER_OF

}  // namespace platform
