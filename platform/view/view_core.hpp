#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/view/alignment.hpp"
#include "platform/view/color.hpp"
#include "platform/view/edge.hpp"
#include "platform/view/font.hpp"
#include "platform/view/shape_style.hpp"
#include "platform/view/symbol_effect.hpp"
#include "platform/view/url.hpp"
#include "platform/view/view_styles.hpp"

namespace platform {

struct ViewNode;
struct ViewContent;
struct Modifier;
enum class ViewKind : std::uint8_t;
class Text;
struct FlexibleFrameModifier;
class View;

namespace detail {

/// The start of every node, all a view needs to copy and drop one without knowing the rest.
struct NodeHeader {
  /// Views holding the node. One holder alone may change it; it is never changed once shared.
  mutable std::atomic<std::uint32_t> references{1};
  std::uint32_t modifierCount = 0;
  std::uint32_t modifierCapacity = 0;
  /// Whether a modifier holds something to let go of (a view, an address); when none does,
  /// destroying the node skips them.
  bool modifiersToDestroy = false;
  /// The size class of the node's block, to give it back by.
  std::uint8_t blockClass = 0;
  /// Once no view holds the node: the next node waiting to be torn down after it.
  NodeHeader* nextDoomed = nullptr;
  /// The node's JSON, written once and owned by the node, for a node made to be put in many
  /// trees (`encodedOnce`): writers copy it instead of writing the node again. A node holding
  /// it is never changed in place. Null for every other node.
  const std::string* json = nullptr;
};

/// Destroys a node no view holds any more and gives its block back.
void destroyNode(NodeHeader* node) noexcept;

/// Drops one hold on `node`: whether it was the last. A holder that sees itself the only one
/// is: nobody else can take a new hold without holding one already.
[[nodiscard]] inline bool dropHold(NodeHeader* node) noexcept {
  return node->references.load(std::memory_order_acquire) == 1 ||
         node->references.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

/// Drops one holder of `node`; the last one destroys it.
inline void release(NodeHeader* node) noexcept {
  if (dropHold(node)) destroyNode(node);
}

struct NodeAccess;

}  // namespace detail

/// An immutable description of what the host draws: one content node (a text, a stack, a
/// button…) and the modifiers applied to it, innermost first.
///
/// A View is a value. Copies share their node, so copying costs one reference count. Applying
/// a modifier to an lvalue returns a new view (the original is unchanged); applied to an rvalue
/// that owns its node alone, it appends in place. Either way the modifiers keep the order in
/// which they were applied, so `padding` then `frame` differs from `frame` then `padding`.
///
/// Reading a tree (for a layout engine or a dump):
///   - `kind()` and `content()` (or `as<TextContent>()`) give the node and its fields;
///   - `children()` gives the views the node contains, in order (a stack's or group's
///     children; the single content of `AnyView`, a conditional or a button's label);
///   - `modifiers()` gives the modifiers, innermost (first applied) first; the views a
///     modifier holds (a background, an accessibility label) are fields of that modifier.
/// The default view is the empty view: it shows nothing and takes no space.
class View {
 public:
  /// The empty view.
  View() noexcept = default;
  View(const View& other) noexcept : node_(other.node_) {
    if (node_ != nullptr) node_->references.fetch_add(1, std::memory_order_relaxed);
  }
  View(View&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  View& operator=(const View& other) noexcept {
    View(other).swap(*this);
    return *this;
  }
  View& operator=(View&& other) noexcept {
    View(std::move(other)).swap(*this);
    return *this;
  }
  ~View() {
    if (node_ != nullptr) detail::release(node_);
  }
  /// The view, or the empty view for an absent one: an optional view that shows nothing.
  View(const std::optional<View>& maybe) noexcept;  // NOLINT: implicit, like an optional view
  View(std::optional<View>&& maybe) noexcept;       // NOLINT: implicit, like an optional view

  // Reading.

  // What these return lives in the node, which a temporary view may be the last to hold; so
  // they are for views held in a variable, and refused on temporaries.

  [[nodiscard]] inline ViewKind kind() const noexcept;
  [[nodiscard]] inline const ViewContent& content() const& noexcept;
  const ViewContent& content() const&& = delete;
  /// The content as `C` (`TextContent`, `StackContent`, …), or null when it is of another kind.
  template <class C>
  [[nodiscard]] const C* as() const& noexcept;
  template <class C>
  const C* as() const&& = delete;
  /// The views this node contains, in order; empty for a leaf.
  [[nodiscard]] std::span<const View> children() const& noexcept;
  std::span<const View> children() const&& = delete;
  /// The modifiers, first applied first.
  [[nodiscard]] inline std::span<const Modifier> modifiers() const& noexcept;
  std::span<const Modifier> modifiers() const&& = delete;
  /// Whether both are the same node (a copy of one another, neither modified since).
  [[nodiscard]] bool sharesNodeWith(const View& other) const noexcept { return node_ == other.node_; }

  /// Same node, or same content and modifiers.
  friend bool operator==(const View& a, const View& b) noexcept;

  // Modifiers. Each wraps the view as it stands. Most are defined with the node (view_node.hpp,
  // which view.hpp includes), so that the modifier is built straight into its slot where it is
  // applied rather than handed over through a call.

  /// The font set in the environment for everything inside.
  [[nodiscard]] inline View font(Font value) const&;
  [[nodiscard]] inline View font(Font value) &&;
  template <ShapeStyleSource S>
  [[nodiscard]] View foregroundStyle(const S& style) const&;
  template <ShapeStyleSource S>
  [[nodiscard]] View foregroundStyle(const S& style) &&;
  /// Padding on `edges`: `length` points, or the platform's default amount when absent.
  [[nodiscard]] inline View padding(Edge::Set edges = Edge::all, std::optional<double> length = std::nullopt) const&;
  [[nodiscard]] inline View padding(Edge::Set edges = Edge::all, std::optional<double> length = std::nullopt) &&;
  /// Padding of `length` points on all edges.
  [[nodiscard]] inline View padding(double length) const&;
  [[nodiscard]] inline View padding(double length) &&;
  /// A fixed frame; an absent dimension is the content's own.
  [[nodiscard]] inline View frame(std::optional<double> width, std::optional<double> height,
                                  Alignment alignment = Alignment::center) const&;
  [[nodiscard]] inline View frame(std::optional<double> width, std::optional<double> height,
                                  Alignment alignment = Alignment::center) &&;
  /// A flexible frame: `.frame({.maxWidth = 56, .alignment = Alignment::center})`.
  [[nodiscard]] inline View frame(const FlexibleFrameModifier& bounds) const&;
  [[nodiscard]] inline View frame(const FlexibleFrameModifier& bounds) &&;
  /// At most `limit` lines of text; absent means no limit.
  [[nodiscard]] inline View lineLimit(std::optional<int> limit) const&;
  [[nodiscard]] inline View lineLimit(std::optional<int> limit) &&;
  /// All digits of the texts inside take one width.
  [[nodiscard]] inline View monospacedDigit() const&;
  [[nodiscard]] inline View monospacedDigit() &&;
  /// The address the host opens when the widget is tapped outside its buttons.
  [[nodiscard]] inline View widgetURL(URL url) const&;
  [[nodiscard]] inline View widgetURL(URL url) &&;
  /// A literal address, checked while compiling: `.widgetURL("brindlex://home")`.
  [[nodiscard]] inline View widgetURL(URLLiteral url) const&;
  [[nodiscard]] inline View widgetURL(URLLiteral url) &&;
  [[nodiscard]] inline View widgetAccentable(bool accentable = true) const&;
  [[nodiscard]] inline View widgetAccentable(bool accentable = true) &&;
  /// `content` drawn behind this view, sized to it.
  [[nodiscard]] inline View background(View content, Alignment alignment = Alignment::center) const&;
  [[nodiscard]] inline View background(View content, Alignment alignment = Alignment::center) &&;
  /// A plain background of `style` that extends under the safe areas of `ignoresSafeAreaEdges`.
  template <ShapeStyleSource S>
  [[nodiscard]] View background(const S& style, Edge::Set ignoresSafeAreaEdges) const&;
  template <ShapeStyleSource S>
  [[nodiscard]] View background(const S& style, Edge::Set ignoresSafeAreaEdges) &&;
  template <ShapeStyleSource S>
  [[nodiscard]] View containerBackground(const S& style, ContainerBackgroundPlacement placement) const&;
  template <ShapeStyleSource S>
  [[nodiscard]] View containerBackground(const S& style, ContainerBackgroundPlacement placement) &&;
  [[nodiscard]] inline View buttonStyle(ButtonStyle style) const&;
  [[nodiscard]] inline View buttonStyle(ButtonStyle style) &&;
  [[nodiscard]] View accessibilityLabel(Text label) const&;
  [[nodiscard]] View accessibilityLabel(Text label) &&;
  /// An indefinite symbol effect on the symbols inside, running while `isActive`.
  [[nodiscard]] inline View symbolEffect(VariableColorSymbolEffect effect, SymbolEffectOptions options = {},
                                         bool isActive = true) const&;
  [[nodiscard]] inline View symbolEffect(VariableColorSymbolEffect effect, SymbolEffectOptions options = {},
                                         bool isActive = true) &&;
  /// The Live Activity's Lock Screen background colour.
  [[nodiscard]] inline View activityBackgroundTint(std::optional<Color> color) const&;
  [[nodiscard]] inline View activityBackgroundTint(std::optional<Color> color) &&;
  /// The colour of the buttons the system adds to a Live Activity.
  [[nodiscard]] inline View activitySystemActionForegroundColor(std::optional<Color> color) const&;
  [[nodiscard]] inline View activitySystemActionForegroundColor(std::optional<Color> color) &&;

  /// A new node holding `content`, with no modifier. The named constructors (`Text`, `HStack`, …)
  /// are the usual way; this one is for code that rebuilds a tree it has read.
  explicit View(ViewContent&& content);

 protected:
  /// This view with `modifier` applied last (in place when this view owns its node alone).
  [[nodiscard]] View applying(Modifier&& modifier) &&;
  [[nodiscard]] View applying(Modifier&& modifier) const&;

 private:
  friend struct detail::NodeAccess;
  explicit View(detail::NodeHeader* node) noexcept : node_(node) {}
  void swap(View& other) noexcept { std::swap(node_, other.node_); }

  detail::NodeHeader* node_ = nullptr;
};

/// One element of a braced list. A braced list's elements can only be read, so a list of `T`
/// would copy each one (for a view, a count taken and given back, both atomic); this one holds
/// its element to be moved out, once, where the list is used.
template <class T>
class Listed {
 public:
  Listed(T value) noexcept : value_(std::move(value)) {}  // NOLINT: implicit, as an element

  /// The element, moved out: taken once.
  [[nodiscard]] T take() const noexcept { return std::move(value_); }

 private:
  mutable T value_;
};

/// One view of a braced list of children (`HStack({a, b})`), moved out into the node.
class ListedView : public Listed<View> {
 public:
  ListedView(View view) noexcept : Listed(std::move(view)) {}                 // NOLINT: implicit, as a child
  ListedView(std::optional<View> view) noexcept : Listed(std::move(view)) {}  // NOLINT: implicit, as a child
};

}  // namespace platform
