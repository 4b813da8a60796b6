#include "platform/view/view.hpp"

#include "platform/view/node_blocks.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

namespace {

const ViewNode& emptyNode() noexcept {
  static const ViewNode node{};
  return node;
}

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

View::View(const std::optional<View>& maybe) noexcept {
  if (maybe) node_ = maybe->node_;
}

View::View(std::optional<View>&& maybe) noexcept {
  if (maybe) node_ = std::move(maybe->node_);
}

View::View(ViewContent&& content)
    : node_(std::allocate_shared<ViewNode>(NodeAllocator<ViewNode>{}, std::move(content))) {}

ViewKind View::kind() const noexcept { return content().kind(); }

const ViewContent& View::content() const& noexcept { return node_ ? node_->content : emptyNode().content; }

std::span<const Modifier> View::modifiers() const& noexcept {
  return node_ ? node_->modifiers.span() : std::span<const Modifier>{};
}

std::span<const View> View::children() const& noexcept {
  return std::visit([](const auto& content) { return childrenOf(content); }, content().value);
}

bool operator==(const View& a, const View& b) noexcept {
  if (a.node_ == b.node_) return true;
  const ViewNode& x = a.node_ ? *a.node_ : emptyNode();
  const ViewNode& y = b.node_ ? *b.node_ : emptyNode();
  return x.content == y.content && x.modifiers == y.modifiers;
}

View View::applying(Modifier&& modifier) && {
  if (!node_) {
    node_ = std::allocate_shared<ViewNode>(NodeAllocator<ViewNode>{});
  } else if (node_.use_count() != 1) {
    // Shared with another view: that one must not see the new modifier.
    node_ = std::allocate_shared<ViewNode>(NodeAllocator<ViewNode>{}, *node_);
  }
  node_->modifiers.push_back(std::move(modifier));
  return std::move(*this);
}

View View::applying(Modifier&& modifier) const& {
  View copy = *this;
  return std::move(copy).applying(std::move(modifier));
}

// Each modifier in both forms: from an lvalue it wraps a copy, from an rvalue the original.
#define BRINDLEX_VIEW_MODIFIER(signature, make)                    \
  View View::signature const& { return applying(Modifier{make}); } \
  View View::signature&& { return std::move(*this).applying(Modifier{make}); }

BRINDLEX_VIEW_MODIFIER(font(Font value), FontModifier{value})
BRINDLEX_VIEW_MODIFIER(foregroundStyle(ShapeStyle style), ForegroundStyleModifier{style})
BRINDLEX_VIEW_MODIFIER(padding(Edge::Set edges, std::optional<double> length), (PaddingModifier{edges, length}))
BRINDLEX_VIEW_MODIFIER(padding(double length), (PaddingModifier{Edge::all, length}))
BRINDLEX_VIEW_MODIFIER(frame(std::optional<double> width, std::optional<double> height, Alignment alignment),
                       (FixedFrameModifier{width, height, alignment}))
BRINDLEX_VIEW_MODIFIER(frame(const FlexibleFrameModifier& bounds), bounds)
BRINDLEX_VIEW_MODIFIER(lineLimit(std::optional<int> limit), LineLimitModifier{limit})
BRINDLEX_VIEW_MODIFIER(monospacedDigit(), MonospacedDigitModifier{})
BRINDLEX_VIEW_MODIFIER(widgetURL(URL url), WidgetURLModifier{std::move(url)})
BRINDLEX_VIEW_MODIFIER(widgetAccentable(bool accentable), WidgetAccentableModifier{accentable})
BRINDLEX_VIEW_MODIFIER(background(View content, Alignment alignment),
                       (BackgroundModifier{std::move(content), alignment}))
BRINDLEX_VIEW_MODIFIER(background(ShapeStyle style, Edge::Set ignoresSafeAreaEdges),
                       (BackgroundStyleModifier{style, ignoresSafeAreaEdges}))
BRINDLEX_VIEW_MODIFIER(containerBackground(ShapeStyle style, ContainerBackgroundPlacement placement),
                       (ContainerBackgroundModifier{style, placement}))
BRINDLEX_VIEW_MODIFIER(buttonStyle(ButtonStyle style), ButtonStyleModifier{style})
BRINDLEX_VIEW_MODIFIER(accessibilityLabel(const Text& label), AccessibilityLabelModifier{label})
BRINDLEX_VIEW_MODIFIER(symbolEffect(VariableColorSymbolEffect effect, SymbolEffectOptions options, bool isActive),
                       (SymbolEffectModifier{effect, options, isActive}))
BRINDLEX_VIEW_MODIFIER(activityBackgroundTint(std::optional<Color> color), ActivityBackgroundTintModifier{color})
BRINDLEX_VIEW_MODIFIER(activitySystemActionForegroundColor(std::optional<Color> color),
                       ActivitySystemActionForegroundColorModifier{color})

#undef BRINDLEX_VIEW_MODIFIER

}  // namespace platform
