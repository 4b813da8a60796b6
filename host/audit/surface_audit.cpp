/*
 * Reads a drawn SVG back into a scene and reports what a viewer would find wrong with it, such as
 * clipped ink or low contrast. `auditSurface` parses the drawing and hands it to an `Auditor`,
 * which visits the elements in scene order and runs the checks that fit each kind. Visible texts
 * and symbols are also kept in `drawn_`, which the overlap check compares pair by pair once the
 * visit is over. Findings gather in one list that leaves out repeats.
 */
#include "host/audit/surface_audit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "host/audit/drawn_scene.hpp"
#include "host/layout/layout_result.hpp"
#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

// Gives two decimals at most, with trailing zeros and then a bare point taken off: 43.50 becomes
// "43.5" and 44.00 becomes "44". The point ends the loop, so the zeros of 100 stay.
std::string points(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  while (shown.ends_with('0')) shown.pop_back();
  if (shown.ends_with('.')) shown.pop_back();
  return shown;
}

FontWeight weightOf(int css) noexcept {
  if (css >= 900) return FontWeight::black;
  if (css >= 800) return FontWeight::heavy;
  if (css >= 700) return FontWeight::bold;
  if (css >= 600) return FontWeight::semibold;
  if (css >= 500) return FontWeight::medium;
  return FontWeight::regular;
}

TextFont fontOf(const SceneElement& text) {
  return TextFont{text.fontSize, weightOf(text.fontWeight), text.monospacedDigits};
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The wording also serves `add` and `overlaps` as the element's identity when they look for
// repeats, so two elements described alike count as one. An element with neither role nor name
// that reaches the end is just "control".
std::string describeElement(const SceneElement& element) {
  switch (element.kind) {
    case SceneElement::Kind::text: return (element.role == "timer" ? "timer " : "text ") + quoted(element.text);
    case SceneElement::Kind::symbol: return "symbol " + element.symbol;
    case SceneElement::Kind::target:
    case SceneElement::Kind::image:
    case SceneElement::Kind::shape: break;
  }
  return (element.role.empty() ? std::string("control") : element.role) +
         (element.name.empty() ? std::string() : " " + quoted(element.name));
}

Rect intersection(const Rect& a, const Rect& b) {
  const double left = std::max(a.x, b.x);
  const double top = std::max(a.y, b.y);
  const double right = std::min(a.x + a.width, b.x + b.width);
  const double bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// How far `ink` reaches past `room` on its worst side, and which side that is.
std::pair<double, std::string_view> overflow(const Rect& ink, const Rect& room) {
  // Stays at zero with no side when the ink fits. The comparison is strict, so on a tie the side
  // considered first wins: 2 points past both left and right reads as left.
  std::pair<double, std::string_view> worst{0, ""};
  const auto consider = [&](double by, std::string_view side) {
    if (by > worst.first) worst = {by, side};
  };
  consider(room.x - ink.x, "left");
  consider(room.y - ink.y, "top");
  consider(ink.x + ink.width - (room.x + room.width), "right");
  consider(ink.y + ink.height - (room.y + room.height), "bottom");
  return worst;
}

// Undoes the sRGB transfer curve for a component of 0 to 255, giving linear light of 0 to 1; dark
// values lie on the curve's straight part.
double channel(double value) {
  const double c = value / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(double red, double green, double blue) {
  return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue);
}

// Edges count as inside. A circle takes its radius from the width alone; other shapes are tested
// as their plain box.
bool contains(const SceneElement& shape, Point p) {
  const Rect& b = shape.box;
  if (shape.circle) {
    const double r = b.width / 2;
    const double dx = p.x - (b.x + r);
    const double dy = p.y - (b.y + r);
    return dx * dx + dy * dy <= r * r;
  }
  return p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;
}

bool insideClip(const SceneElement& element, Point p) {
  if (!element.clip) return true;
  const Rect& c = *element.clip;
  return p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height;
}

// Clipping is judged on the ink, while contrast and overlap use the line box, so marks that reach
// past a line don't count as drawn over its neighbour.
struct Ink {
  Rect line;  // the line box: the primary font's ascent and descent
  Rect ink;   // all it may draw
};

// Good for one `run`, which moves the findings out. It holds the scene, place and measurer by
// reference, and `drawn_` points into the scene's elements, so all of these must outlive it.
class Auditor {
 public:
  Auditor(const DrawnScene& scene, const AuditPlace& place, const TextMeasurer& measurer)
      : scene_(scene), place_(place), measurer_(measurer), surface_{0, 0, scene.size.width, scene.size.height} {}

  std::vector<Finding> run() {
    for (const SceneElement& element : scene_.elements) {
      switch (element.kind) {
        case SceneElement::Kind::text: text(element); break;
        case SceneElement::Kind::symbol: symbol(element); break;
        case SceneElement::Kind::target: target(element); break;
        case SceneElement::Kind::image:
        case SceneElement::Kind::shape: break;
      }
    }
    overlaps();
    return std::move(findings_);
  }

 private:
  // Kind, description and figure together make a repeat. The box is not compared, so the first
  // finding's box is the one that stays.
  void add(FindingKind kind, const SceneElement& element, std::string figure, const Rect& box) {
    Finding finding{kind, place_, describeElement(element), std::move(figure), box};
    const bool seen = std::ranges::any_of(findings_, [&](const Finding& f) {
      return f.kind == finding.kind && f.element == finding.element && f.figure == finding.figure;
    });
    if (!seen) findings_.push_back(std::move(finding));
  }

  [[nodiscard]] Rect room(const SceneElement& element) const {
    return element.clip ? intersection(*element.clip, surface_) : surface_;
  }

  // Heights are taken from the baseline: with it at 20, an ink ascent of 18 and a descent of 5,
  // the ink runs from 2 to 25. The overhang applies at both sides, hence twice in the width.
  [[nodiscard]] Ink inkOf(const SceneElement& text) const {
    const TextMetrics metrics = measurer_.measure(text.text, fontOf(text));
    const Rect line{text.box.x, text.baseline - metrics.ascent, text.box.width, metrics.ascent + metrics.descent};
    const Rect ink{text.box.x - metrics.inkOverhang, text.baseline - metrics.inkAscent,
                   text.box.width + 2 * metrics.inkOverhang, metrics.inkAscent + metrics.inkDescent};
    return {line, ink};
  }

  void text(const SceneElement& text) {
    if (text.text.empty() || text.fill.opacity <= 0) return;
    const Ink ink = inkOf(text);
    if (text.cut) {
      const std::string whole = text.name.empty() ? "" : " of " + quoted(text.name);
      add(FindingKind::cutText, text, "shows " + quoted(text.text) + whole, ink.line);
    }
    if (text.text.find("\uFFFD") != std::string::npos) {
      add(FindingKind::replacementCharacter, text, "U+FFFD drawn", ink.line);
    }
    // Only ink the clip or the edge really cuts: a line past both its clip's sides is cut by the
    // width it was given, which cut-text tells.
    const auto [by, side] = overflow(ink.ink, room(text));
    if (by > inkTolerance)
      add(FindingKind::inkClipped, text, "cut " + points(by) + " pt at the " + std::string(side), ink.ink);
    contrast(text, ink.line);
    drawn_.push_back({&text, ink.line});
  }

  // A 24-point glyph centred on a 20-point button reaches 2 points past it on both sides and is
  // reported at the left. The clip check is separate, so one glyph can yield both findings.
  void symbol(const SceneElement& symbol) {
    if (symbol.fill.opacity <= 0) return;
    if (symbol.button) {
      const auto [by, side] = overflow(symbol.box, *symbol.button);
      if (by > inkTolerance) {
        add(FindingKind::inkOutsideFrame, symbol,
            points(by) + " pt past its button at the " + std::string(side) + " (" + points(symbol.box.width) +
                " pt glyph, " + points(symbol.button->width) + " pt button)",
            symbol.box);
      }
    }
    const auto [by, side] = overflow(symbol.box, room(symbol));
    if (by > inkTolerance)
      add(FindingKind::inkClipped, symbol, "cut " + points(by) + " pt at the " + std::string(side), symbol.box);
    if (!symbol.hidden && symbol.role == "img" && symbol.name.empty())
      add(FindingKind::unnamed, symbol, "no name", symbol.box);
    drawn_.push_back({&symbol, symbol.box});
  }

  void target(const SceneElement& target) {
    if (target.name.empty()) add(FindingKind::unnamed, target, "no name", target.box);
    // One short side is enough. The 0.005 slack matches the two decimals shown: 43.996 would print
    // as 44 and passes, while 43.99 is reported.
    if (target.box.width < smallestTapTarget - 0.005 || target.box.height < smallestTapTarget - 0.005) {
      add(FindingKind::smallTapTarget, target,
          points(target.box.width) + " × " + points(target.box.height) + " pt, under 44 × 44", target.box);
    }
  }

  // Builds the backdrop at the centre of the line by painting the shapes beneath it in order,
  // starting from black, then blends the text's own colour over the result. A white shape at half
  // opacity with nothing under it gives 127.5 for each component.
  void contrast(const SceneElement& text, const Rect& line) {
    const Point centre{line.x + line.width / 2, line.y + line.height / 2};
    double red = 0;
    double green = 0;
    double blue = 0;
    for (const SceneElement& shape : scene_.elements) {
      // Stopping here relies on the elements being in ascending `order`; a shape listed after this
      // point would be left out of the backdrop.
      if (shape.order >= text.order) break;
      if (shape.kind != SceneElement::Kind::shape || !contains(shape, centre) || !insideClip(shape, centre)) continue;
      const double a = std::clamp(shape.fill.opacity, 0.0, 1.0);
      red = shape.fill.red * a + red * (1 - a);
      green = shape.fill.green * a + green * (1 - a);
      blue = shape.fill.blue * a + blue * (1 - a);
    }
    const double a = std::clamp(text.fill.opacity, 0.0, 1.0);
    const double ratio = contrastRatio(text.fill.red * a + red * (1 - a), text.fill.green * a + green * (1 - a),
                                       text.fill.blue * a + blue * (1 - a), red, green, blue);
    const bool large = text.fontSize >= 24 || (text.fontWeight >= 700 && text.fontSize >= 18.66);
    const double least = large ? leastLargeTextContrast : leastContrast;
    // The tiny slack keeps rounding error from failing a ratio that sits right on the limit.
    if (ratio < least - 1e-9) {
      add(FindingKind::lowContrast, text, points(ratio) + ":1, needs " + points(least) + ":1", line);
    }
  }

  void overlaps() {
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
      for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
        const Rect both = intersection(drawn_[i].box, drawn_[j].box);
        // Neighbours may share up to a point in either direction: lines spanning 0 to 20 and 19.2
        // to 39 overlap by 0.8 and pass.
        if (both.width <= 1 || both.height <= 1) continue;
        // Only where both show.
        const Rect shown = intersection(both, intersection(room(*drawn_[i].element), room(*drawn_[j].element)));
        if (shown.width <= 1 || shown.height <= 1) continue;
        Finding finding{FindingKind::overlap, place_,
                        describeElement(*drawn_[i].element) + " and " + describeElement(*drawn_[j].element),
                        points(shown.width) + " × " + points(shown.height) + " pt drawn over each other", shown};
        // Unlike `add`, this leaves the figure out: pairs described alike are told once, with the
        // first size found.
        const bool seen = std::ranges::any_of(
            findings_, [&](const Finding& f) { return f.kind == finding.kind && f.element == finding.element; });
        if (!seen) findings_.push_back(std::move(finding));
      }
    }
  }

  struct Drawn {
    const SceneElement* element;
    Rect box;
  };

  const DrawnScene& scene_;
  const AuditPlace& place_;
  const TextMeasurer& measurer_;
  Rect surface_;
  std::vector<Drawn> drawn_;
  std::vector<Finding> findings_;
};

}  // namespace

double contrastRatio(double red1, double green1, double blue1, double red2, double green2, double blue2) noexcept {
  const double a = luminance(red1, green1, blue1);
  const double b = luminance(red2, green2, blue2);
  // Lighter over darker, so the order of the two colours doesn't matter. The 0.05 also keeps the
  // divisor above zero: white on black is 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<Finding> auditSurface(std::string_view svg, const std::optional<LayoutTooDeep>& tooDeep,
                                  const AuditPlace& place, const TextMeasurer& measurer) {
  const DrawnScene scene = readDrawnScene(svg);
  AuditPlace where = place;
  // Filled in before the audit runs, as each finding carries the place. A surface the caller named
  // is kept.
  if (where.surface.empty()) where.surface = scene.surface;
  std::vector<Finding> findings = Auditor(scene, where, measurer).run();
  // First: what else it finds is about a drawing that leaves views out.
  if (tooDeep) {
    findings.insert(findings.begin(), Finding{FindingKind::tooDeep, where, "view tree", describe(*tooDeep),
                                              Rect{0, 0, scene.size.width, scene.size.height}});
  }
  return findings;
}

}  // namespace brindlex::host
