/*
 * Turns a view tree into the element tree a layout works on. A builder walks the views
 * recursively; a view's modifiers can change the environment handed down to what it holds, become
 * elements wrapped around it, or record a request for the surface. Texts, symbols and colours are
 * resolved on the way, so the elements carry their own strings, sizes and colours. A second pass,
 * without recursion, numbers the finished elements and works out, children first, which offers
 * each can ignore. It has to run last, as it keeps pointers into child lists that must no longer
 * change.
 */
#include "host/layout/layout_tree.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "host/layout/timer_text.hpp"
#include "host/symbol_metrics/symbol_metrics.hpp"
#include "host/type_scale/type_scale.hpp"
#include "platform/localization/localized_string.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

namespace brindlex::host {
namespace {

using platform::HierarchicalShapeStyle;

// Depends on its template parameter, so a static_assert on it fails only where its branch is
// instantiated: a type that no earlier branch handles stops the build.
template <class>
constexpr bool alwaysFalse = false;

// What flows down the tree, closest modifier winning.
struct Env {
  std::optional<platform::Font> font{};
  // For texts this goes ahead of `font`, whichever modifier was closer; symbols read only `font`.
  std::optional<platform::Font> textFont{};
  std::optional<platform::Color> foreground{};
  // Kept apart from the colour, so that a level set closer in still dims a colour set further out.
  HierarchicalShapeStyle level = HierarchicalShapeStyle::primary;
  LineLimit lineLimit = LineLimit::none();
  bool monospacedDigit = false;
  std::optional<SymbolEffectDraw> effect{};
  // Taken by the nearest button below, which clears it for its own label.
  std::optional<std::string_view> accessibilityLabel{};  // where the tree or the arena holds it
};

// The dimmer levels as the opacity they give the colour they derive from.
double opacityFactor(HierarchicalShapeStyle level) {
  switch (level) {
    case HierarchicalShapeStyle::primary: return 1;
    case HierarchicalShapeStyle::secondary: return 0.6;
    case HierarchicalShapeStyle::tertiary: return 0.3;
    case HierarchicalShapeStyle::quaternary: return 0.18;
  }
  // Reached only by a value outside the enumerators, which leaves the colour as it is.
  return 1;
}

platform::Color derived(platform::Color base, HierarchicalShapeStyle level) {
  base.opacity *= opacityFactor(level);
  return base;
}

Placement placementOf(platform::HorizontalAlignment alignment) {
  switch (alignment) {
    case platform::HorizontalAlignment::leading: return Placement::start;
    case platform::HorizontalAlignment::center: return Placement::center;
    case platform::HorizontalAlignment::trailing: return Placement::end;
  }
  return Placement::center;
}

// Baselines aren't tracked; a text's baseline sits at a fixed place in its line, so centring
// is the nearest simple stand-in.
Placement placementOf(platform::VerticalAlignment alignment) {
  switch (alignment) {
    case platform::VerticalAlignment::top: return Placement::start;
    case platform::VerticalAlignment::bottom: return Placement::end;
    case platform::VerticalAlignment::center:
    case platform::VerticalAlignment::firstTextBaseline:
    case platform::VerticalAlignment::lastTextBaseline: return Placement::center;
  }
  return Placement::center;
}

// Holds references to the options and requests and a pointer to the arena, so all three must
// outlive it. The depth counters describe the view being built at the moment and return to zero
// once the outermost `build` is done.
class TreeBuilder {
 public:
  TreeBuilder(const LayoutOptions& options, SurfaceRequests& requests, LayoutArena& arena)
      : options_(options), requests_(requests), arena_(&arena) {}

  // Appends what `view` shows to `out`, which may already hold siblings: nothing, one element or
  // several. `env` is taken by value, so what a modifier changes reaches this view and those
  // inside it but not its siblings. `stackAxis` and `inStack` describe the nearest enclosing
  // stack; a button's label and a background start afresh with neither.
  void build(const platform::View& view, Env env, std::optional<Axis> stackAxis, bool inStack, Elements& out) {
    using platform::ViewKind;
    // Leaves before the modifiers are read: a background or surface request on an empty view has
    // no effect.
    if (view.kind() == ViewKind::empty) return;
    // Each modifier may become a level of its own (a padding, a frame), so they count too.
    const std::size_t levels = view.modifiers().size() + 1;
    // Written as a subtraction so that the sum can't overflow; `depth_` never passes the limit, as
    // only levels that fit are added. With a limit of 10 and 8 levels above, a view with two
    // modifiers needs 3 and is refused, since 3 > 2.
    if (levels > maxLayoutDepth - depth_) {
      // Only the first refusal is recorded. The view is left out with all it holds, while the rest
      // of the tree is still built.
      if (!requests_.tooDeep) requests_.tooDeep = LayoutTooDeep{maxLayoutDepth, viewDepth_};
      return;
    }
    // Must come before the modifiers are applied, as a background modifier builds a view of its
    // own, which has to count as deeper than this one.
    const Deeper deeper(*this, levels);

    // Outermost modifier first, so that the closer one wins; wrappers are kept outer to inner.
    Elements wrappers(arena_);
    const auto modifiers = view.modifiers();
    // The list runs from the closest modifier to the outermost, so this goes backwards. With font
    // A applied first and font B after it, B is set and then overwritten by A.
    for (std::size_t i = modifiers.size(); i-- > 0;) apply(modifiers[i], env, wrappers);

    // Most views wrap nothing: what they hold goes straight to `out`, with no list of its own to
    // move it from (a several-child group outside a stack still needs one, to overlay them).
    const bool direct = wrappers.empty() && (inStack || view.kind() != ViewKind::group);
    Elements gathered(arena_);
    Elements& contents = direct ? out : gathered;
    switch (view.kind()) {
      case ViewKind::empty: return;
      case ViewKind::text: contents.push_back(Element{text(*view.as<platform::TextContent>(), env)}); break;
      case ViewKind::image: contents.push_back(Element{symbol(*view.as<platform::ImageContent>(), env)}); break;
      case ViewKind::hStack:
      case ViewKind::vStack: contents.push_back(stack(*view.as<platform::StackContent>(), env)); break;
      case ViewKind::spacer: {
        const auto& spacer = *view.as<platform::SpacerContent>();
        // Outside a stack the axis is empty, which equals neither axis, so findIgnoredOffers then
        // has the spacer depend on both offers.
        contents.push_back(Element{SpacerElement{spacer.minLength.value_or(8), stackAxis}});
        break;
      }
      case ViewKind::group: {
        // Inside a stack the children join the stack's own list, so they are spaced and placed as
        // if the group weren't there. Elsewhere they are laid over each other as one element.
        for (const platform::View& child : view.children()) build(child, env, stackAxis, inStack, contents);
        if (!inStack) overlayIfMany(contents);
        break;
      }
      case ViewKind::circle: {
        const auto& circle = *view.as<platform::CircleContent>();
        contents.push_back(Element{CircleElement{resolve(circle.fill, env)}});
        break;
      }
      case ViewKind::button: {
        const auto& button = *view.as<platform::ButtonContent>();
        TapElement tap{TapTarget::Kind::intent, button.intent.typeName,
                       env.accessibilityLabel.value_or(std::string_view())};
        Env inner = env;
        // The label now belongs to the tap; left in place, it would also be given to a button
        // nested in this one's label.
        inner.accessibilityLabel.reset();
        Elements label(arena_);
        build(button.label, inner, std::nullopt, false, label);
        overlayIfMany(label);
        if (label.empty()) break;  // a button with nothing to show has nothing to tap
        contents.push_back(Element{tap, std::move(label)});
        break;
      }
      case ViewKind::anyView:
      case ViewKind::conditional:
        // These add no element of their own and, unlike a group, don't overlay several children;
        // that is left to whoever gathers the list.
        for (const platform::View& child : view.children()) build(child, env, stackAxis, inStack, contents);
        break;
    }
    // With no wrappers, the contents are in `out` already.
    if (direct) return;

    // Wraps each content separately: padding on a group of three inside a stack gives three padded
    // elements, while outside a stack the group is one overlay by now and is padded once.
    for (std::size_t i = 0; i < contents.size(); ++i) {
      // The last content takes the wrappers themselves; only the ones before it need copies.
      const bool last = i + 1 == contents.size();
      Element wrapped = std::move(contents[i]);
      // From the innermost wrapper outwards: for wrappers [frame, padding] the content goes into
      // the padding, and that into the frame.
      for (auto wrapper = wrappers.rbegin(); wrapper != wrappers.rend(); ++wrapper) {
        Element outer = last ? std::move(*wrapper) : *wrapper;
        // The content goes to the front, because a background wrapper already holds what lies
        // behind it. The content is therefore child 0 of every wrapper, as findIgnoredOffers
        // expects.
        outer.children.insert(outer.children.begin(), std::move(wrapped));
        wrapped = std::move(outer);
      }
      out.push_back(std::move(wrapped));
    }
  }

 private:
  // Called from the outermost modifier to the closest, so a plain assignment to `env` lets the
  // closest win, and `wrappers` grows from outer to inner. Any modifier that needs `env` sees just
  // the modifiers further out than itself.
  void apply(const platform::Modifier& modifier, Env& env, Elements& wrappers) {
    std::visit(
        [&](const auto& m) {
          using M = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<M, platform::FontModifier>) {
            env.font = m.font;
          } else if constexpr (std::is_same_v<M, platform::TextFontModifier>) {
            env.textFont = m.font;
          } else if constexpr (std::is_same_v<M, platform::ForegroundStyleModifier>) {
            if (const platform::Color* color = m.style.color()) {
              env.foreground = *color;
              // A colour set here starts at full strength: an outer secondary level doesn't dim
              // it.
              env.level = HierarchicalShapeStyle::primary;
            } else if (const HierarchicalShapeStyle* level = m.style.hierarchical()) {
              // Replaces the outer level instead of adding to it, and keeps the colour: tertiary
              // inside secondary gives 0.3, not 0.3 * 0.6.
              env.level = *level;
            }
          } else if constexpr (std::is_same_v<M, platform::PaddingModifier>) {
            // Without a length every chosen edge gets 16; edges not chosen get 0.
            const double length = m.length.value_or(16);
            using platform::Edge;
            wrappers.push_back(wrapper(PaddingElement{
                m.edges.contains(Edge::top) ? length : 0, m.edges.contains(Edge::leading) ? length : 0,
                m.edges.contains(Edge::bottom) ? length : 0, m.edges.contains(Edge::trailing) ? length : 0}));
          } else if constexpr (std::is_same_v<M, platform::FixedFrameModifier>) {
            wrappers.push_back(wrapper(FixedFrameElement{m.width, m.height, m.alignment}));
          } else if constexpr (std::is_same_v<M, platform::FlexibleFrameModifier>) {
            wrappers.push_back(wrapper(FlexibleFrameElement{m}));
          } else if constexpr (std::is_same_v<M, platform::LineLimitModifier>) {
            // A modifier without a limit lifts one set further out.
            env.lineLimit = m.limit ? LineLimit::atMost(*m.limit) : LineLimit::none();
          } else if constexpr (std::is_same_v<M, platform::MonospacedDigitModifier>) {
            env.monospacedDigit = true;
          } else if constexpr (std::is_same_v<M, platform::WidgetURLModifier>) {
            wrappers.push_back(wrapper(TapElement{TapTarget::Kind::url, m.url.absoluteString(), {}}));
          } else if constexpr (std::is_same_v<M, platform::BackgroundModifier>) {
            Elements behind(arena_);
            behind.reserve(2);  // room for the content to come before it
            // Built with the environment as it stands here, so a font set closer to the view than
            // the background doesn't reach what lies behind, while one set further out does.
            build(m.content, env, std::nullopt, false, behind);
            overlayIfMany(behind);
            // After the overlay there is at most one element, so the wrapper ends up with exactly
            // two children: the content and what lies behind it. An empty background adds no
            // wrapper.
            if (!behind.empty()) wrappers.push_back(Element{BackgroundElement{m.alignment}, std::move(behind)});
          } else if constexpr (std::is_same_v<M, platform::ContainerBackgroundModifier>) {
            // Goes to the surface rather than the tree. Modifiers are applied before the view's
            // children are built, so requests of outer views come before those of inner ones.
            requests_.backgrounds.push_back({SurfaceBackground::Kind::containerBackground, resolve(m.style, env)});
          } else if constexpr (std::is_same_v<M, platform::BackgroundStyleModifier>) {
            requests_.backgrounds.push_back({SurfaceBackground::Kind::plainBackground, resolve(m.style, env)});
          } else if constexpr (std::is_same_v<M, platform::ActivityBackgroundTintModifier>) {
            if (m.color) requests_.backgrounds.push_back({SurfaceBackground::Kind::activityTint, *m.color});
          } else if constexpr (std::is_same_v<M, platform::ActivitySystemActionForegroundColorModifier>) {
            // The last one visited wins, so an inner view's colour replaces that of a view around
            // it.
            if (m.color) requests_.systemActionForeground = *m.color;
          } else if constexpr (std::is_same_v<M, platform::AccessibilityLabelModifier>) {
            if (const auto* label = m.label.template as<platform::TextContent>()) {
              // Only a label that is itself a text is taken; with any other view, the label from
              // further out stays in force.
              env.accessibilityLabel = sourceText(*label);
            }
          } else if constexpr (std::is_same_v<M, platform::SymbolEffectModifier>) {
            if (m.isActive) {
              env.effect = SymbolEffectDraw{m.effect, m.options.repeats};
            } else {
              // An inactive effect also switches off one set further out.
              env.effect.reset();
            }
          } else if constexpr (std::is_same_v<M, platform::WidgetAccentableModifier> ||
                               std::is_same_v<M, platform::ButtonStyleModifier>) {
            // Accenting and button styles change nothing a plain drawing shows.
          } else {
            static_assert(alwaysFalse<M>, "a modifier needs its meaning to layout here (see view_modifier.hpp)");
          }
        },
        modifier.value);
  }

  // A node that will hold one child, which it takes from the arena.
  template <class Node>
  [[nodiscard]] Element wrapper(Node node) const {
    Element element{std::move(node), Elements(arena_)};
    element.children.reserve(1);  // room for its content now, rather than a move from a first block later
    return element;
  }

  // Leaves the list with at most one element; an empty list stays empty, which callers check for.
  static void overlayIfMany(Elements& elements) {
    if (elements.size() <= 1) return;
    Element overlay{OverlayElement{}, std::move(elements)};
    // A moved-from list is valid but its contents are unspecified, so it is emptied before it is
    // used again.
    elements.clear();
    elements.push_back(std::move(overlay));
  }

  [[nodiscard]] platform::Color foreground(const Env& env) const {
    return derived(env.foreground.value_or(options_.defaultForeground), env.level);
  }

  // A plain colour is used as it is. A level derives from the environment's colour but not from
  // its level, so a secondary fill inside a tertiary foreground gets 0.6. A style without a colour
  // must hold a level.
  [[nodiscard]] platform::Color resolve(const platform::ShapeStyle& style, const Env& env) const {
    if (const platform::Color* color = style.color()) return *color;
    return derived(env.foreground.value_or(options_.defaultForeground), *style.hierarchical());
  }

  // Localized text without a bundle shows its key. A timer's text is worked out for
  // `options_.now`, so it holds for that moment only.
  [[nodiscard]] std::string string(const platform::TextContent& content) const {
    return std::visit(
        [&](const auto& source) -> std::string {
          using S = std::decay_t<decltype(source)>;
          if constexpr (std::is_same_v<S, platform::VerbatimText>) {
            return std::string(source.string);
          } else if constexpr (std::is_same_v<S, platform::LocalizedText>) {
            if (options_.bundle == nullptr) return std::string(source.key);
            return platform::localizedString(source.key, options_.locale, *options_.bundle);
          } else {
            return timerText(source.interval, source.pauseTime, source.countsDown, source.showsHours, options_.now);
          }
        },
        content.source);
  }

  // A verbatim text is read where the view holds it; one made here is kept in the arena.
  [[nodiscard]] std::string_view sourceText(const platform::TextContent& content) const {
    if (const auto* verbatim = std::get_if<platform::VerbatimText>(&content.source)) return verbatim->string;
    return inArena(string(content));
  }

  [[nodiscard]] std::string_view inArena(std::string_view text) const { return copiedInto(*arena_, text); }

  [[nodiscard]] TypeMetrics metrics(platform::TextStyle style) const {
    return widgetTypeMetrics(style, options_.textSize);
  }

  // Works out all of a text that doesn't depend on the offered size: its font, the string to draw,
  // its colour and line limit. Monospaced digits apply if either the font or the environment asks
  // for them.
  [[nodiscard]] TextElement text(const platform::TextContent& content, const Env& env) const {
    const platform::Font font = env.textFont.value_or(env.font.value_or(platform::Font::body));
    const TypeMetrics type = metrics(font.style);
    TextElement element;
    element.style = font.style;
    element.font = TextFont{type.pointSize, type.weight, font.monospacedDigits || env.monospacedDigit};
    const std::string_view source = sourceText(content);
    // Judged on the source, before any replacement for display.
    element.blank = source.empty();
    // Found once here, not at each of the sizes a layout asks the text for.
    const std::optional<std::string> shown = options_.measurer.get().replacedForDisplay(source, element.font);
    if (shown && *shown != source) {
      // `shown` ends with this function, so the element needs a copy that lives in the arena.
      // `spoken` is set only when what is drawn differs from the source.
      element.text = inArena(*shown);
      element.spoken = source;
    } else {
      element.text = source;
    }
    // Found once here, not at each width a layout asks a one-line text for.
    element.oneLine = !element.text.empty() && element.text.find('\n') == std::string_view::npos &&
                      element.text.back() != ' ' && element.text.back() != '\t' && element.text.back() != '\r';
    // Other texts keep the default here; breakDisplayLines finds a direction for each of their
    // paragraphs.
    if (element.oneLine) element.direction = paragraphDirection(element.text);
    element.leading = type.lineHeight;
    element.color = foreground(env);
    element.lineLimit = env.lineLimit;
    if (const auto* timer = std::get_if<platform::TimerIntervalText>(&content.source)) {
      // The text above shows one moment; the timer's own values travel with it. Having a timer
      // also makes findIgnoredOffers treat the text as independent of the offered height.
      element.timer = TextElement::Timer{timer->interval.lowerBound(), timer->interval.upperBound(), timer->pauseTime,
                                         timer->countsDown, timer->showsHours};
    }
    return element;
  }

  // The size follows from the name and the font's point size alone, which is why a symbol ignores
  // both offers.
  [[nodiscard]] SymbolElement symbol(const platform::ImageContent& content, const Env& env) const {
    const platform::Font font = env.font.value_or(platform::Font::body);
    const double pointSize = metrics(font.style).pointSize;
    const SymbolSize size = symbolSize(content.systemName, pointSize);
    return SymbolElement{content.systemName, pointSize, Size{size.width, size.height}, foreground(env), env.effect};
  }

  // Calls back into `build` for each child, with the stack's axis and `inStack` set. Unlike a
  // button, a stack whose children show nothing still gives an element, one without children.
  [[nodiscard]] Element stack(const platform::StackContent& content, const Env& env) {
    StackElement stack;
    stack.axis = content.isHorizontal() ? Axis::horizontal : Axis::vertical;
    // The alignment must be of the kind that matches the axis: std::get throws if it holds the
    // other one.
    stack.crossPlacement = content.isHorizontal()
                               ? placementOf(std::get<platform::VerticalAlignment>(content.alignment))
                               : placementOf(std::get<platform::HorizontalAlignment>(content.alignment));
    stack.spacing = content.spacing.value_or(8);
    Element element{stack, Elements(arena_)};
    // A first guess only: empty views add nothing, and a group may add several.
    element.children.reserve(content.children.size());
    for (const platform::View& child : content.children) build(child, env, stack.axis, true, element.children);
    return element;
  }

  // Counts a view's levels while what it holds is built.
  struct Deeper {
    Deeper(TreeBuilder& builder, std::size_t levels) : builder_(builder), levels_(levels) {
      builder_.depth_ += levels_;
      ++builder_.viewDepth_;
    }
    ~Deeper() {
      builder_.depth_ -= levels_;
      --builder_.viewDepth_;
    }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

   private:
    TreeBuilder& builder_;
    std::size_t levels_;
  };

  const LayoutOptions& options_;
  SurfaceRequests& requests_;
  LayoutArena* arena_;
  // Compared with the limit; a view counts one level plus one for each of its modifiers.
  std::size_t depth_ = 0;      // levels above the view being built
  // Counts views without their modifiers; used only to report where the limit was met.
  std::size_t viewDepth_ = 0;  // views above it
};

// Whether each of an element's children ignores the offer along `axis` (or across it).
bool childrenIgnore(const Element& element, bool width) {
  return std::ranges::all_of(element.children,
                             [&](const Element& child) { return width ? child.ignoresWidth : child.ignoresHeight; });
}

// Which of the offered width and height an element's size and drawing cannot depend on, from its
// children's (found before it).
void findIgnoredOffers(Element& element) {
  const auto both = [&](bool width, bool height) {
    element.ignoresWidth = width;
    element.ignoresHeight = height;
  };
  std::visit(
      [&](const auto& node) {
        using N = std::decay_t<decltype(node)>;
        if constexpr (std::is_same_v<N, TextElement>) {
          // One line whatever the height holds; a blank text has no size at all.
          both(node.blank, node.blank || node.timer || node.lineLimit == LineLimit::atMost(1));
        } else if constexpr (std::is_same_v<N, SymbolElement>) {
          both(true, true);
        } else if constexpr (std::is_same_v<N, CircleElement> || std::is_same_v<N, FlexibleFrameElement>) {
          both(false, false);
        } else if constexpr (std::is_same_v<N, SpacerElement>) {
          // Nothing across its stack's axis.
          both(node.axis == Axis::vertical, node.axis == Axis::horizontal);
        } else if constexpr (std::is_same_v<N, FixedFrameElement>) {
          const Element& content = element.children[0];
          // A fixed dimension settles the matter; an open one is left to the content. A frame with
          // a width but no height around an unlimited text ignores the width but not the height.
          both(node.width || content.ignoresWidth, node.height || content.ignoresHeight);
        } else if constexpr (std::is_same_v<N, BackgroundElement>) {
          // What lies behind is offered the content's size, whatever the offer.
          both(element.children[0].ignoresWidth, element.children[0].ignoresHeight);
        } else if constexpr (std::is_same_v<N, StackElement> || std::is_same_v<N, OverlayElement> ||
                             std::is_same_v<N, PaddingElement> || std::is_same_v<N, TapElement>) {
          // One child that depends on the offer is enough to make the whole element depend on it.
          both(childrenIgnore(element, true), childrenIgnore(element, false));
        } else {
          static_assert(alwaysFalse<N>, "an element needs its rule for the offers it ignores");
        }
      },
      element.node);
}

// Depth-first, without recursion's stack: a tree may be deep. Counts as it goes, then finds what
// each element ignores of its offers, children before their parents.
void numberElements(LayoutTree& tree, LayoutArena& arena) {
  ArenaVector<Element*> pending({&tree.root}, &arena);
  ArenaVector<Element*> inOrder(&arena);
  while (!pending.empty()) {
    Element* element = pending.back();
    pending.pop_back();
    element->index = tree.elements++;
    inOrder.push_back(element);
    if (element->as<TextElement>() || element->as<SymbolElement>() || element->as<CircleElement>()) ++tree.leaves;
    if (element->as<TapElement>()) ++tree.taps;
    // Pushed last to first, so that the first child is taken off the stack first and its whole
    // subtree is numbered before the next sibling.
    for (auto child = element->children.rbegin(); child != element->children.rend(); ++child)
      pending.push_back(&*child);
  }
  for (auto element = inOrder.rbegin(); element != inOrder.rend(); ++element) findIgnoredOffers(**element);
}

}  // namespace

// The copy has no terminating null, so it must be read by its length; it lasts as long as the
// arena keeps its memory.
std::string_view copiedInto(LayoutArena& arena, std::string_view text) {
  if (text.empty()) return {};
  char* copy = static_cast<char*>(arena.allocate(text.size(), 1));
  std::ranges::copy(text, copy);
  return {copy, text.size()};
}

std::optional<LayoutTree> resolveLayoutTree(const platform::View& view, const LayoutOptions& options,
                                            SurfaceRequests& requests, LayoutArena& arena) {
  TreeBuilder builder(options, requests, arena);
  Elements roots(&arena);
  builder.build(view, Env{}, std::nullopt, false, roots);
  // `requests` may have been filled even so, as surface modifiers are read whether or not their
  // view ends up showing anything.
  if (roots.empty()) return std::nullopt;
  // A group at the top has already overlaid its children; several roots can still come from a view
  // that passes its children straight on.
  std::optional<LayoutTree> tree(
      std::in_place,
      LayoutTree{.root = roots.size() == 1 ? std::move(roots.front()) : Element{OverlayElement{}, std::move(roots)}});
  numberElements(*tree, arena);
  return tree;
}

}  // namespace brindlex::host
