#include "platform/view/view.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/view/node_blocks.hpp"
#include "platform/view/text.hpp"
#include "platform/view/variant_dispatch.hpp"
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
  forEachField(content, [&](const auto&, const auto& value) { addHeld(out, value); });
  return out;
}

}  // namespace

namespace detail {

const ViewContent& emptyContent() noexcept {
  static const ViewContent content{};
  return content;
}

namespace {

// Whether `test` holds for the type of any, or of every, field that `T` describes.
template <class T, class Test>
constexpr bool anyField(Test test) {
  return std::apply(
      [&](const auto&... fields) {
        return (test.template operator()<typename std::remove_cvref_t<decltype(fields)>::Value>() || ... || false);
      },
      T::fields());
}
template <class T, class Test>
constexpr bool everyField(Test test) {
  return std::apply(
      [&](const auto&... fields) {
        return (test.template operator()<typename std::remove_cvref_t<decltype(fields)>::Value>() && ... && true);
      },
      T::fields());
}

// Whether a content or a modifier of type `T` holds views (a child, a background, a label).
template <class T>
constexpr bool holdsViews = anyField<T>([]<class F>() { return isViewField<F>; });

// Whether it holds nothing to let go of but its views (a button's label, a background): once
// their holds are taken over, it needs no destructor.
template <class T>
constexpr bool holdsOnlyViews = everyField<T>([]<class F>() {
  return std::is_same_v<F, View> || std::is_trivially_destructible_v<F>;
});

// Nodes whose last holder has let go, waiting their turn: a tree is torn down in a loop rather
// than by a call per node, so that no tree is too deep or too wide for the stack. They wait in
// a stack linked through the nodes themselves (`nextDoomed`): waiting takes no room of its own.
class DoomedNodes {
 public:
  explicit DoomedNodes(NodeHeader* first) noexcept { push(first); }

  /// Drops one hold on `node` (none for null); the node joins the list when that was the last.
  void release(NodeHeader* node) noexcept {
    if (node != nullptr && dropHold(node)) push(node);
  }

  /// Releases the views that `holder`'s fields hold and empties them: for a holder destroyed
  /// right after, whose destructor then finds nothing left to release.
  template <class T>
  void releaseViewsEmptyingThem(T& holder) noexcept {
    forEachField(holder, [&](const auto&, auto& value) { releaseEmptying(value); });
  }
  /// Releases the views that `holder`'s fields hold and leaves them as they are: for a holder
  /// that is never destroyed (its storage is simply given back).
  template <class T>
  void releaseViewsKeepingThem(const T& holder) noexcept {
    forEachField(holder, [&](const auto&, const auto& value) { releaseKeeping(value); });
  }

  [[nodiscard]] NodeHeader* next() noexcept {
    NodeHeader* node = top_;
    if (node != nullptr) top_ = node->nextDoomed;
    return node;
  }

 private:
  void push(NodeHeader* node) noexcept {
    node->nextDoomed = top_;
    top_ = node;
  }
  void releaseEmptying(View& view) noexcept { release(NodeAccess::takeNode(view)); }
  void releaseEmptying(ViewList& views) noexcept {
    for (View& view : views) releaseEmptying(view);
  }
  void releaseEmptying(const auto&) noexcept {}
  void releaseKeeping(const View& view) noexcept { release(NodeAccess::heldNode(view)); }
  void releaseKeeping(const auto&) noexcept {}

  NodeHeader* top_ = nullptr;
};

template <class... Types>
void letGo(std::variant<Types...>& value, DoomedNodes& doomed) noexcept;

template <class T>
void destroyContent(T& content, DoomedNodes&) noexcept {
  content.~T();
}

// A text's source is a variant of its own, one alternative of which holds nothing to let go of.
void destroyContent(TextContent& text, DoomedNodes& doomed) noexcept { letGo(text.source, doomed); }

// Ends the life of what `value` holds without the variant's table of destructors, its views'
// nodes handed to `doomed`: alternatives with nothing to let go of cost nothing at all. The
// variant itself needs no destructor call once its alternative is gone; its storage is given
// back right after.
template <class... Types>
void letGo(std::variant<Types...>& value, DoomedNodes& doomed) noexcept {
  byIndex(value, [&](auto, auto& held) {
    using T = std::remove_reference_t<decltype(held)>;
    if constexpr (std::is_trivially_destructible_v<T>) {
      static_cast<void>(held);
    } else if constexpr (holdsOnlyViews<T>) {
      // Its views' holds are all it has to let go of, so it isn't destroyed.
      doomed.releaseViewsKeepingThem(held);
    } else {
      if constexpr (holdsViews<T>) doomed.releaseViewsEmptyingThem(held);
      destroyContent(held, doomed);
    }
  });
}

}  // namespace

void destroyNode(NodeHeader* root) noexcept {
  DoomedNodes doomed(root);
  while (NodeHeader* header = doomed.next()) {
    auto* node = static_cast<ViewNode*>(header);
    const std::uint8_t blockClass = node->blockClass;
    if (node->modifiersToDestroy) {
      Modifier* modifiers = node->modifierData();
      for (std::uint32_t i = 0, count = node->modifierCount; i < count; ++i) letGo(modifiers[i].value, doomed);
    }
    letGo(node->content.value, doomed);
    delete node->json;
    node_blocks::giveOfClass(node, blockClass);
  }
}

ViewNode* NodeAccess::roomForOneMore(View& view) {
  auto* node = static_cast<ViewNode*>(view.node_);
  if (node == nullptr) {
    view = make(EmptyContent{});
  } else if (node->references.load(std::memory_order_acquire) != 1 || node->json != nullptr) {
    view = copied(*node, std::size_t{node->modifierCount} + 1);
  } else if (node->modifierCount == node->modifierCapacity) {
    view.node_ = grown(node);
  }
  return static_cast<ViewNode*>(view.node_);
}

}  // namespace detail

View::View(const std::optional<View>& maybe) noexcept {
  if (maybe) *this = *maybe;
}

View::View(std::optional<View>&& maybe) noexcept {
  if (maybe) node_ = std::exchange(maybe->node_, nullptr);
}

Modifier::Modifier(const Modifier& other) = default;
Modifier::Modifier(Modifier&& other) noexcept = default;
Modifier& Modifier::operator=(const Modifier& other) = default;
Modifier& Modifier::operator=(Modifier&& other) noexcept = default;
Modifier::~Modifier() = default;

ViewContent::ViewContent(const ViewContent& other) = default;
ViewContent::ViewContent(ViewContent&& other) noexcept = default;
ViewContent& ViewContent::operator=(const ViewContent& other) = default;
ViewContent& ViewContent::operator=(ViewContent&& other) noexcept = default;
ViewContent::~ViewContent() = default;

ViewKind ViewContent::kind() const noexcept {
  return std::visit([](const auto& content) { return kindOf(content); }, value);
}

View::View(ViewContent&& content) : View(detail::NodeAccess::make(std::move(content))) {}

std::span<const View> View::children() const& noexcept {
  return std::visit([](const auto& content) { return childrenOf(content); }, content().value);
}

namespace {

// Pairs of views still to compare: a tree is compared in a loop rather than by a call per
// level, so that no tree is too deep for the stack.
using ViewPairs = std::vector<std::pair<const View*, const View*>>;

// Whether two values of one field are equal, the views they hold left to `pending`.
template <class T>
bool sameField(const T& a, const T& b, ViewPairs& pending) {
  if constexpr (std::is_same_v<T, View>) {
    pending.emplace_back(&a, &b);
    return true;
  } else if constexpr (std::is_same_v<T, ViewList>) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) pending.emplace_back(&a[i], &b[i]);
    return true;
  } else {
    return a == b;
  }
}

// Whether two contents or two modifiers (variants of described types) are equal, field by
// field as their descriptions list them, their views left to `pending`.
template <class Variant>
bool sameDescribed(const Variant& a, const Variant& b, ViewPairs& pending) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&]<class T>(const T& x) {
        const T& y = *std::get_if<T>(&b);
        return std::apply(
            [&](const auto&... fields) { return (sameField(x.*(fields.member), y.*(fields.member), pending) && ...); },
            T::fields());
      },
      a);
}

}  // namespace

bool operator==(const View& a, const View& b) noexcept {
  if (a.node_ == b.node_) return true;
  ViewPairs pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x->node_ == y->node_) continue;
    const std::span<const Modifier> xs = x->modifiers();
    const std::span<const Modifier> ys = y->modifiers();
    if (xs.size() != ys.size() || !sameDescribed(x->content().value, y->content().value, pending)) return false;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      if (!sameDescribed(xs[i].value, ys[i].value, pending)) return false;
    }
  }
  return true;
}

View View::applying(Modifier&& modifier) && {
  return detail::NodeAccess::append(std::move(*this), std::move(modifier));
}

View View::applying(Modifier&& modifier) const& { return detail::NodeAccess::append(*this, std::move(modifier)); }

View View::accessibilityLabel(Text label) const& {
  return detail::NodeAccess::append(*this, detail::built([&] { return AccessibilityLabelModifier{std::move(label)}; }));
}
View View::accessibilityLabel(Text label) && {
  return detail::NodeAccess::append(std::move(*this),
                                    detail::built([&] { return AccessibilityLabelModifier{std::move(label)}; }));
}

}  // namespace platform
