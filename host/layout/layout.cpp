#include "host/layout/layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/layout/layout_element.hpp"
#include "host/layout/layout_tree.hpp"
#include "host/layout/line_limit.hpp"
#include "host/layout/text_lines.hpp"

namespace brindlex::host {
namespace {

// What a circle (any shape) takes when the offer says nothing usable.
constexpr double shapeIdealLength = 10;

double along(Axis axis, Size size) { return axis == Axis::horizontal ? size.width : size.height; }
double across(Axis axis, Size size) { return axis == Axis::horizontal ? size.height : size.width; }
ProposedLength along(Axis axis, ProposedSize p) { return axis == Axis::horizontal ? p.width : p.height; }
ProposedLength across(Axis axis, ProposedSize p) { return axis == Axis::horizontal ? p.height : p.width; }

ProposedSize proposal(Axis axis, ProposedLength alongLength, ProposedLength acrossLength) {
  return axis == Axis::horizontal ? ProposedSize{alongLength, acrossLength} : ProposedSize{acrossLength, alongLength};
}

double offset(Placement placement, double room, double length) {
  switch (placement) {
    case Placement::start: return 0;
    case Placement::center: return (room - length) / 2;
    case Placement::end: return room - length;
  }
  return 0;
}

Placement horizontal(platform::Alignment alignment) {
  switch (alignment.horizontal) {
    case platform::HorizontalAlignment::leading: return Placement::start;
    case platform::HorizontalAlignment::center: return Placement::center;
    case platform::HorizontalAlignment::trailing: return Placement::end;
  }
  return Placement::center;
}

Placement vertical(platform::Alignment alignment) {
  switch (alignment.vertical) {
    case platform::VerticalAlignment::top: return Placement::start;
    case platform::VerticalAlignment::bottom: return Placement::end;
    default: return Placement::center;
  }
}

Point aligned(platform::Alignment alignment, Point origin, Size room, Size child) {
  return {origin.x + offset(horizontal(alignment), room.width, child.width),
          origin.y + offset(vertical(alignment), room.height, child.height)};
}

// One axis of a flexible frame: what it offers its child.
ProposedLength flexibleOffer(ProposedLength offered, std::optional<double> min, std::optional<double> ideal,
                             std::optional<double> max) {
  if (!offered.isSpecified()) return ideal ? ProposedLength::finite(*ideal) : ProposedLength::unspecified();
  double length = offered.points();
  if (min) length = std::max(length, *min);
  if (max) length = std::min(length, *max);
  return ProposedLength::finite(length);
}

// One axis of a flexible frame: the length it takes around a child of length `child`.
double flexibleLength(ProposedLength offered, std::optional<double> min, std::optional<double> ideal,
                      std::optional<double> max, double child) {
  if (!min && !max) return !offered.isSpecified() && ideal ? *ideal : child;
  const double lower = min ? *min : std::min(child, max ? *max : child);
  const double upper = max ? *max : std::max(child, min ? *min : child);
  double length = offered.pointsOr(ideal.value_or(child));
  if (!std::isfinite(length) && std::isfinite(upper)) length = upper;
  length = std::min(std::max(length, lower), upper);
  return std::max(length, 0.0);
}

// As many lines as the height holds; a text always shows its first line, even where the
// height has no room for it (the limit sees to that).
LineLimit linesThatFit(ProposedLength height, double leading) {
  if (!height.isBounded() || leading <= 0) return LineLimit::none();
  const double lines = std::floor(height.points() / leading + 1e-9);
  if (lines >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return LineLimit::none();
  return LineLimit::atMost(static_cast<std::int64_t>(std::max(lines, 0.0)));
}

struct ChildPlan {
  ProposedSize proposal;
  Size size;
};

// Answers kept for the length of one layout, per element: a short chain of entries in one
// vector, found by the element's index. An element hears few distinct questions, so a walk
// along its chain beats hashing the question.
template <class Question, class Answer>
class Memo {
 public:
  // Sized once for the tree: growing tables in a monotonic arena would copy them and keep each old copy.
  Memo(LayoutArena& arena, std::size_t elements, std::size_t entries) : heads_(elements, 0, &arena), entries_(&arena) {
    entries_.reserve(entries);
  }

  const Answer* find(std::size_t element, const Question& question) const {
    if (element >= heads_.size()) return nullptr;
    for (std::uint32_t at = heads_[element]; at != 0; at = entries_[at - 1].next) {
      if (entries_[at - 1].question == question) return &entries_[at - 1].answer;
    }
    return nullptr;
  }
  const Answer& insert(std::size_t element, const Question& question, Answer answer) {
    if (element >= heads_.size()) heads_.resize(element + 1, 0);
    entries_.push_back({question, std::move(answer), heads_[element]});
    heads_[element] = static_cast<std::uint32_t>(entries_.size());
    return entries_.back().answer;
  }

 private:
  struct Entry {
    Question question;
    Answer answer;
    std::uint32_t next;  // 1 + the index of the element's entry before it; 0: none
  };
  ArenaVector<std::uint32_t> heads_;  // per element: 1 + the index of its latest entry; 0: none
  ArenaVector<Entry> entries_;
};

// A text's lines as one layout keeps them: in its arena, so that the many answers a layout asks a
// text for cost no heap.
struct KeptLines {
  struct Line {
    std::string_view text;  // as drawn: the measurer's display text, in the tree or the arena
    double width = 0;       // its advance
    TextDirection direction = TextDirection::leftToRight;
  };
  explicit KeptLines(LayoutArena* arena) : lines(arena) {}
  ArenaVector<Line> lines;
  bool truncated = false;

  [[nodiscard]] double width() const noexcept {
    double widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
  }
};

// What a text's lines depend on besides the text.
struct LineQuestion {
  ProposedLength width;
  LineLimit limit = LineLimit::none();
  friend bool operator==(const LineQuestion&, const LineQuestion&) = default;
};

// A text's whole line as a layout shapes it once.
struct WholeLine {
  double width = -1;  // below 0: not shaped yet
  std::span<const FontRun> runs{};
};

class Engine {
 public:
  // An element is asked its size under a few offers, a text for its lines under fewer.
  Engine(const TextMeasurer& measurer, LayoutArena& arena, std::size_t elements)
      : measurer_(measurer),
        arena_(&arena),
        sizes_(arena, elements, 4 * elements),
        lines_(arena, elements, elements),
        plans_(arena, elements, elements),
        wholeLines_(elements, WholeLine{}, arena_),
        ellipsisWidths_(arena_) {}

  // A child is asked for its size under the same offer many times (stacks probe each child at
  // zero and at the whole room, then offer it its share, and ask again while placing).
  Size sizeOf(const Element& element, ProposedSize p) {
    p = asked(element, p);
    if (const Size* found = sizes_.find(element.index, p)) return *found;
    const Size chosen = std::visit([&](const auto& node) { return size(node, element, p); }, element.node);
    sizes_.insert(element.index, p, chosen);
    return chosen;
  }

  void place(const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    p = asked(element, p);
    std::visit([&](const auto& node) { draw(node, element, origin, p, out); }, element.node);
  }

 private:
  // The offer as `element` hears it: what it ignores left unspecified, so that offers differing
  // only there share their answers (most texts show one line whatever the height).
  static ProposedSize asked(const Element& element, ProposedSize p) {
    if (element.ignoresWidth) p.width = ProposedLength::unspecified();
    if (element.ignoresHeight) p.height = ProposedLength::unspecified();
    return p;
  }

  // Text.

  // The lines of `text` in `p`, kept: sizes under many offers and the drawing ask again.
  const KeptLines& lines(const TextElement& text, const Element& element, ProposedSize p) {
    // A clock is one run that the page rewrites whole as it counts: never split over lines.
    const LineLimit limit =
        text.timer ? LineLimit::atMost(1) : text.lineLimit.within(linesThatFit(p.height, text.leading));
    LineQuestion question{p.width, limit};
    std::optional<bool> shownWhole;  // for one line known without fitting it: whether it shows whole
    if (limit == LineLimit::atMost(1) && text.oneLine) {
      // One line in any width it fits, or with no bound, gives the same line: those widths share
      // one answer; so do the widths too narrow for even "…", which show nothing.
      const double whole = wholeWidth(text, element);
      const double room = p.width.isBounded() ? std::max(0.0, p.width.points()) : 0;  // as fitting takes it
      if (!p.width.isBounded() || fitsWidth(whole, room)) {
        question.width = ProposedLength::finite(whole);
        shownWhole = true;
      } else if (!fitsWidth(ellipsisWidth(text.font), room)) {
        question.width = ProposedLength::zero();
        shownWhole = false;
      }
    }
    if (const KeptLines* found = lines_.find(element.index, question)) return *found;
    return lines_.insert(element.index, question,
                         shownWhole ? knownLine(text, element, *shownWhole) : keptLines(text, question.width, limit));
  }

  // The one line a text shows whole or not at all, as fitting it gives, found without fitting it.
  KeptLines knownLine(const TextElement& text, const Element& element, bool whole) {
    KeptLines kept(arena_);
    kept.lines.push_back(
        {whole ? text.text : std::string_view(), whole ? wholeWidth(text, element) : 0, text.direction});
    kept.truncated = !whole;
    return kept;
  }

  // The lines anew. One line that may only be cut (most texts, asked at many widths) is fitted
  // straight into the arena, as `breakDisplayLines` would fit it; others are broken, then kept.
  KeptLines keptLines(const TextElement& text, ProposedLength width, LineLimit limit) {
    KeptLines kept(arena_);
    if (const std::optional<OnlyLine> only = fitOnlyLine(text.text, text.font, measurer_, width, limit)) {
      // Fitted whole, it is the text itself; cut, it is copied from where the measurer keeps it.
      const std::string_view fitted = only->fitted.text;
      kept.lines.push_back(
          {fitted == text.text ? text.text : copiedInto(*arena_, fitted), only->fitted.width, only->direction});
      kept.truncated = only->fitted.truncated;
      return kept;
    }
    const TextLines broken = breakDisplayLines(text.text, text.font, measurer_, width, limit);
    kept.lines.reserve(broken.lines.size());
    for (std::size_t i = 0; i < broken.lines.size(); ++i) {
      kept.lines.push_back({copiedInto(*arena_, broken.lines[i]), broken.widths[i], broken.direction(i)});
    }
    kept.truncated = broken.truncated;
    return kept;
  }

  // The width of "…" in `font`, measured once: a tree's texts come in a few fonts.
  double ellipsisWidth(const TextFont& font) {
    for (const auto& [known, width] : ellipsisWidths_) {
      if (known == font) return width;
    }
    return ellipsisWidths_.emplace_back(font, measurer_.measure(ellipsis, font).width).second;
  }

  // The whole text on one line, shaped once: its advance, and its runs for a line that shows it
  // whole (copied into the arena: the measurer's may not outlast the next text shaped).
  const WholeLine& wholeLine(const TextElement& text, const Element& element) {
    WholeLine& line = wholeLines_[element.index];
    if (line.width < 0) {
      const TextMeasurer::ShapedLine shaped = measurer_.shapedLine(text.text, text.font);
      auto* runs = static_cast<FontRun*>(arena_->allocate(shaped.runs.size_bytes(), alignof(FontRun)));
      std::ranges::uninitialized_copy(shaped.runs, std::span(runs, shaped.runs.size()));
      line = {shaped.width, {runs, shaped.runs.size()}};
    }
    return line;
  }
  double wholeWidth(const TextElement& text, const Element& element) { return wholeLine(text, element).width; }

  Size size(const TextElement& text, const Element& element, ProposedSize p) {
    if (text.blank) return {};
    const KeptLines& broken = lines(text, element, p);
    return {broken.width(), static_cast<double>(broken.lines.size()) * text.leading};
  }

  void draw(const TextElement& text, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    if (text.blank) return;
    // Kept in the memo, read in place: nothing below asks for more lines while it is in use.
    const KeptLines& broken = lines(text, element, p);
    // The line box is the font's alone: measured for no text, it needs no look-up of a shaped line.
    const TextMetrics metrics = measurer_.measure({}, text.font);
    // The line box is centred in the leading.
    const double firstBaseline = (text.leading - (metrics.ascent + metrics.descent)) / 2 + metrics.ascent;
    TextDraw drawn;
    drawn.frame = Rect{origin.x, origin.y, broken.width(), static_cast<double>(broken.lines.size()) * text.leading};
    drawn.style = text.style;
    drawn.font = text.font;
    drawn.color = text.color;
    drawn.truncated = broken.truncated;
    if (broken.truncated || !text.spoken.empty()) drawn.wholeText = text.spoken.empty() ? text.text : text.spoken;
    drawn.fontFamily = measurer_.fontFamily(text.font);
    drawn.lines.reserve(broken.lines.size());
    for (std::size_t i = 0; i < broken.lines.size(); ++i) {
      const KeptLines::Line& line = broken.lines[i];
      // Shaped once, here or with the whole text: the runs travel with the line so that drawing
      // asks the measurer nothing.
      const WholeLine& whole = wholeLines_[element.index];
      const bool showsWhole =
          whole.width >= 0 && line.text.data() == text.text.data() && line.text.size() == text.text.size();
      const std::span<const FontRun> runs = showsWhole ? whole.runs : measurer_.keptFontRuns(line.text, text.font);
      drawn.lines.push_back(TextLine{ResultString(line.text), line.width,
                                     origin.y + firstBaseline + static_cast<double>(i) * text.leading, line.direction,
                                     ResultList<FontRun>(runs.begin(), runs.end())});
    }
    if (text.timer) {
      out.commands.emplace_back(TimerDraw{std::move(drawn), text.timer->start, text.timer->end, text.timer->pauseTime,
                                          text.timer->countsDown, text.timer->showsHours,
                                          p.width.isBounded() ? p.width.points() : 0});
    } else {
      out.commands.emplace_back(std::move(drawn));
    }
  }

  // Leaves.

  Size size(const SymbolElement& symbol, const Element&, ProposedSize) { return symbol.size; }

  void draw(const SymbolElement& symbol, const Element&, Point origin, ProposedSize, LayoutResult& out) {
    out.commands.emplace_back(SymbolDraw{Rect{origin.x, origin.y, symbol.size.width, symbol.size.height},
                                         ResultString(symbol.name), symbol.pointSize, symbol.color, symbol.effect});
  }

  Size size(const CircleElement&, const Element&, ProposedSize p) {
    return {std::max(0.0, p.width.pointsOr(shapeIdealLength)), std::max(0.0, p.height.pointsOr(shapeIdealLength))};
  }

  void draw(const CircleElement& circle, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    const Size s = size(circle, element, p);
    out.commands.emplace_back(CircleDraw{Rect{origin.x, origin.y, s.width, s.height}, circle.fill});
  }

  static double spacerLength(const SpacerElement& spacer, ProposedLength offered) {
    return offered.isBounded() ? std::max(offered.points(), spacer.minLength) : spacer.minLength;
  }

  Size size(const SpacerElement& spacer, const Element&, ProposedSize p) {
    if (!spacer.axis) return {spacerLength(spacer, p.width), spacerLength(spacer, p.height)};
    const double length = spacerLength(spacer, along(*spacer.axis, p));
    return spacer.axis == Axis::horizontal ? Size{length, 0} : Size{0, length};
  }

  void draw(const SpacerElement&, const Element&, Point, ProposedSize, LayoutResult&) {}

  // Stacks.

  // The plan for `p`, kept: sizing the stack makes it, and placing its children reads it again.
  const ArenaVector<ChildPlan>& planned(const StackElement& stack, const Element& element, ProposedSize p) {
    if (const ArenaVector<ChildPlan>* found = plans_.find(element.index, p)) return *found;
    return plans_.insert(element.index, p, plan(stack, element, p));
  }

  ArenaVector<ChildPlan> plan(const StackElement& stack, const Element& element, ProposedSize p) {
    const Axis axis = stack.axis;
    const std::size_t count = element.children.size();
    ArenaVector<ChildPlan> plans(count, arena_);
    const ProposedLength room = along(axis, p);
    const ProposedLength cross = across(axis, p);

    if (!room.isBounded()) {
      for (std::size_t i = 0; i < count; ++i) {
        plans[i].proposal = proposal(axis, room, cross);
        plans[i].size = sizeOf(element.children[i], plans[i].proposal);
      }
      return plans;
    }

    const double spacing = count > 1 ? stack.spacing * static_cast<double>(count - 1) : 0;
    const double available = std::max(0.0, room.points() - spacing);
    double remaining = available;
    // The children other than spacers, with how flexible each is; one list for the stack's plan.
    struct Flexible {
      std::size_t child;
      double flexibility;
    };
    ArenaVector<Flexible> others(arena_);
    others.reserve(count);
    std::size_t spacers = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (const auto* spacer = element.children[i].as<SpacerElement>()) {
        ++spacers;
        remaining -= spacer->minLength;
        continue;
      }
      // Probing at zero and at infinity (rather than at this stack's room) asks every child the
      // same two questions whatever its stack is offered, so the answers are shared.
      const double smallest = along(axis, sizeOf(element.children[i], proposal(axis, ProposedLength::zero(), cross)));
      const double largest =
          along(axis, sizeOf(element.children[i], proposal(axis, ProposedLength::infinite(), cross)));
      double flexibility = largest - smallest;
      if (std::isnan(flexibility)) flexibility = unbounded;
      others.push_back({i, flexibility});
    }
    // Insertion sort, stable: a stack has a handful of children, and std::stable_sort takes a
    // buffer from the heap on every call.
    for (std::size_t sorted = 1; sorted < others.size(); ++sorted) {
      const Flexible moving = others[sorted];
      std::size_t at = sorted;
      for (; at > 0 && moving.flexibility < others[at - 1].flexibility; --at) others[at] = others[at - 1];
      others[at] = moving;
    }

    std::size_t left = others.size();
    for (const Flexible& other : others) {
      const std::size_t i = other.child;
      const double offer = std::max(0.0, remaining / static_cast<double>(left));
      plans[i].proposal = proposal(axis, ProposedLength::finite(offer), cross);
      plans[i].size = sizeOf(element.children[i], plans[i].proposal);
      remaining -= along(axis, plans[i].size);
      --left;
    }

    // The spacers share what is left, in order; `remaining` already counts their minimums as spent.
    left = spacers;
    for (std::size_t i = 0; i < count && left > 0; ++i) {
      const auto* spacer = element.children[i].as<SpacerElement>();
      if (spacer == nullptr) continue;
      const double minimum = spacer->minLength;
      const double offer = std::max(0.0, remaining + minimum * static_cast<double>(left)) / static_cast<double>(left);
      plans[i].proposal = proposal(axis, ProposedLength::finite(offer), cross);
      plans[i].size = sizeOf(element.children[i], plans[i].proposal);
      remaining -= along(axis, plans[i].size) - minimum;
      --left;
    }
    return plans;
  }

  static Size stackSize(const StackElement& stack, std::span<const ChildPlan> plans) {
    double length = 0;
    double thickness = 0;
    for (const ChildPlan& child : plans) {
      length += along(stack.axis, child.size);
      thickness = std::max(thickness, across(stack.axis, child.size));
    }
    if (plans.size() > 1) length += stack.spacing * static_cast<double>(plans.size() - 1);
    return stack.axis == Axis::horizontal ? Size{length, thickness} : Size{thickness, length};
  }

  Size size(const StackElement& stack, const Element& element, ProposedSize p) {
    return stackSize(stack, planned(stack, element, p));
  }

  void draw(const StackElement& stack, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    // Read where the plan was kept: placing the children may keep plans of their own, which can
    // move the list that holds it but not the arena's block its children's plans lie in.
    const std::span<const ChildPlan> plans = planned(stack, element, p);
    const double thickness = across(stack.axis, stackSize(stack, plans));
    double cursor = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
      const double crossOffset = offset(stack.crossPlacement, thickness, across(stack.axis, plans[i].size));
      const Point at = stack.axis == Axis::horizontal ? Point{origin.x + cursor, origin.y + crossOffset}
                                                      : Point{origin.x + crossOffset, origin.y + cursor};
      place(element.children[i], at, plans[i].proposal, out);
      cursor += along(stack.axis, plans[i].size) + stack.spacing;
    }
  }

  Size size(const OverlayElement&, const Element& element, ProposedSize p) {
    Size total;
    for (const Element& child : element.children) {
      const Size s = sizeOf(child, p);
      total = {std::max(total.width, s.width), std::max(total.height, s.height)};
    }
    return total;
  }

  void draw(const OverlayElement& overlay, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    const Size room = size(overlay, element, p);
    for (const Element& child : element.children) {
      place(child, aligned(platform::Alignment::center, origin, room, sizeOf(child, p)), p, out);
    }
  }

  // Wrappers.

  static ProposedSize inner(const PaddingElement& padding, ProposedSize p) {
    return {p.width.inset(padding.leading + padding.trailing), p.height.inset(padding.top + padding.bottom)};
  }

  Size size(const PaddingElement& padding, const Element& element, ProposedSize p) {
    const Size content = sizeOf(element.children[0], inner(padding, p));
    return {content.width + padding.leading + padding.trailing, content.height + padding.top + padding.bottom};
  }

  void draw(const PaddingElement& padding, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    place(element.children[0], Point{origin.x + padding.leading, origin.y + padding.top}, inner(padding, p), out);
  }

  static ProposedSize inner(const FixedFrameElement& frame, ProposedSize p) {
    return {frame.width ? ProposedLength::finite(*frame.width) : p.width,
            frame.height ? ProposedLength::finite(*frame.height) : p.height};
  }

  Size size(const FixedFrameElement& frame, const Element& element, ProposedSize p) {
    if (frame.width && frame.height) return {*frame.width, *frame.height};
    const Size content = sizeOf(element.children[0], inner(frame, p));
    return {frame.width.value_or(content.width), frame.height.value_or(content.height)};
  }

  void draw(const FixedFrameElement& frame, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    const ProposedSize offer = inner(frame, p);
    const Size content = sizeOf(element.children[0], offer);
    const Size room{frame.width.value_or(content.width), frame.height.value_or(content.height)};
    place(element.children[0], aligned(frame.alignment, origin, room, content), offer, out);
  }

  static ProposedSize inner(const FlexibleFrameElement& frame, ProposedSize p) {
    const auto& b = frame.bounds;
    return {flexibleOffer(p.width, b.minWidth, b.idealWidth, b.maxWidth),
            flexibleOffer(p.height, b.minHeight, b.idealHeight, b.maxHeight)};
  }

  static Size outer(const FlexibleFrameElement& frame, ProposedSize p, Size content) {
    const auto& b = frame.bounds;
    return {flexibleLength(p.width, b.minWidth, b.idealWidth, b.maxWidth, content.width),
            flexibleLength(p.height, b.minHeight, b.idealHeight, b.maxHeight, content.height)};
  }

  Size size(const FlexibleFrameElement& frame, const Element& element, ProposedSize p) {
    return outer(frame, p, sizeOf(element.children[0], inner(frame, p)));
  }

  void draw(const FlexibleFrameElement& frame, const Element& element, Point origin, ProposedSize p,
            LayoutResult& out) {
    const ProposedSize offer = inner(frame, p);
    const Size content = sizeOf(element.children[0], offer);
    place(element.children[0], aligned(frame.bounds.alignment, origin, outer(frame, p, content), content), offer, out);
  }

  Size size(const BackgroundElement&, const Element& element, ProposedSize p) { return sizeOf(element.children[0], p); }

  void draw(const BackgroundElement& background, const Element& element, Point origin, ProposedSize p,
            LayoutResult& out) {
    const Size content = sizeOf(element.children[0], p);
    const ProposedSize exactly{ProposedLength::finite(content.width), ProposedLength::finite(content.height)};
    const Element& behind = element.children[1];
    place(behind, aligned(background.alignment, origin, content, sizeOf(behind, exactly)), exactly, out);
    place(element.children[0], origin, p, out);
  }

  Size size(const TapElement&, const Element& element, ProposedSize p) { return sizeOf(element.children[0], p); }

  void draw(const TapElement& tap, const Element& element, Point origin, ProposedSize p, LayoutResult& out) {
    const Size content = sizeOf(element.children[0], p);
    const std::size_t index = out.tapTargets.size();
    out.tapTargets.push_back(TapTarget{tap.kind, ResultString(tap.value),
                                       Rect{origin.x, origin.y, content.width, content.height}, out.commands.size(), 0,
                                       ResultString(tap.accessibilityLabel)});
    place(element.children[0], origin, p, out);
    out.tapTargets[index].endCommand = out.commands.size();
  }

  const TextMeasurer& measurer_;
  LayoutArena* arena_;
  Memo<ProposedSize, Size> sizes_;
  Memo<LineQuestion, KeptLines> lines_;
  Memo<ProposedSize, ArenaVector<ChildPlan>> plans_;
  ArenaVector<WholeLine> wholeLines_;                        // per element
  ArenaVector<std::pair<TextFont, double>> ellipsisWidths_;  // per font
};

}  // namespace

std::string describe(const LayoutTooDeep& error) {
  return "the view tree is deeper than layout follows (" + std::to_string(error.limit) +
         " levels of views and modifiers): the views from depth " + std::to_string(error.viewDepth) +
         " down were left out";
}

LayoutResult layout(const platform::View& view, ProposedSize proposal, const LayoutOptions& options) {
  LayoutResult result;
  SurfaceRequests requests;
  // The tree, the answers kept about it and the stacks' plans come from a buffer on this call's
  // stack: a Live Activity's tree needs no heap at all, a larger one spills over to it.
  std::array<std::byte, 24 * 1024> buffer;
  LayoutArena arena(buffer);
  const std::optional<LayoutTree> tree = resolveLayoutTree(view, options, requests, arena);
  result.backgrounds = std::move(requests.backgrounds);
  result.systemActionForeground = requests.systemActionForeground;
  result.tooDeep = requests.tooDeep;
  if (!tree) return result;
  const Element& root = tree->root;
  // Room for every command and target at once, rather than growing (and moving them) as they come.
  result.commands.reserve(tree->leaves);
  result.tapTargets.reserve(tree->taps);
  Engine engine(options.measurer, arena, tree->elements);
  // Only a probe may learn that a view would grow without bound; a drawing needs finite frames.
  for (ProposedLength* length : {&proposal.width, &proposal.height}) {
    if (length->isInfinite()) *length = ProposedLength::unspecified();
  }
  result.size = engine.sizeOf(root, proposal);
  engine.place(root, Point{}, proposal, result);
  return result;
}

}  // namespace brindlex::host
