/*
 * Rebuilds a flat list of drawn elements from an SVG text in one forward pass, without a document
 * tree. Each tag is parsed, gets a frame derived from its parent's on a stack, and may add
 * elements whose boxes are already in document coordinates. Later tags go on to fill in earlier
 * elements: text pieces, a control's hit area and name, a symbol's ink. Those are therefore
 * remembered by index, which stays good while the vector grows. Clip paths have to come before the
 * elements that use them.
 */
#include "host/audit/drawn_scene.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

// The name is a view into the SVG text, which must outlive it; the value is owned because
// unescaping may change it.
struct Attribute {
  std::string_view name;
  std::string value;  // unescaped
};

// Entities the writer uses, and numeric ones.
std::string unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    // An ampersand with no semicolon after it begins no entity, so the rest is kept as it stands.
    if (end == std::string_view::npos) {
      out += text.substr(i);
      break;
    }
    const std::string_view entity = text.substr(i + 1, end - i - 1);
    if (entity == "amp") {
      out += '&';
    } else if (entity == "lt") {
      out += '<';
    } else if (entity == "gt") {
      out += '>';
    } else if (entity == "quot") {
      out += '"';
    } else if (entity == "apos") {
      out += '\'';
    } else if (entity.starts_with('#')) {
      const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
      const std::string digits(entity.substr(hex ? 2 : 1));
      // "&#65;" and "&#x41;" both append "A".
      platform::appendUtf8(out, static_cast<char32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10)));
    }
    // Goes to the semicolon, which the loop then steps over. An entity that no branch knows adds
    // nothing.
    i = end;
  }
  return out;
}

struct Tag {
  std::string_view name;
  std::vector<Attribute> attributes;
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name/>

  // Null means the attribute is absent, which callers tell apart from an empty value. The pointer
  // is good only as long as the tag.
  [[nodiscard]] const std::string* attribute(std::string_view key) const {
    for (const Attribute& a : attributes) {
      if (a.name == key) return &a.value;
    }
    return nullptr;
  }
  [[nodiscard]] double number(std::string_view key, double otherwise = 0) const {
    const std::string* value = attribute(key);
    if (value == nullptr) return otherwise;
    double parsed = otherwise;
    // `from_chars` leaves `parsed` alone when it fails, so unreadable text gives `otherwise`;
    // trailing text is ignored, and "12px" gives 12.
    std::from_chars(value->data(), value->data() + value->size(), parsed);
    return parsed;
  }
};

// Takes what stands between "<" and ">". The slashes are dealt with first so that they end up
// neither in the name nor in an attribute.
Tag parseTag(std::string_view inside) {
  Tag tag;
  std::size_t i = 0;
  if (!inside.empty() && inside[0] == '/') {
    tag.closing = true;
    i = 1;
  }
  if (!inside.empty() && inside.back() == '/') {
    tag.selfClosing = true;
    inside.remove_suffix(1);
  }
  const std::size_t nameEnd = std::min(inside.find(' ', i), inside.size());
  tag.name = inside.substr(i, nameEnd - i);
  i = nameEnd;
  while (i < inside.size()) {
    while (i < inside.size() && inside[i] == ' ') ++i;
    // Each turn reads one name="value" pair; the first piece that doesn't have this form ends the
    // reading and keeps the attributes found so far.
    const std::size_t equals = inside.find("=\"", i);
    if (equals == std::string_view::npos) break;
    const std::size_t close = inside.find('"', equals + 2);
    if (close == std::string_view::npos) break;
    tag.attributes.push_back({inside.substr(i, equals - i), unescaped(inside.substr(equals + 2, close - equals - 2))});
    i = close + 1;
  }
  return tag;
}

// A translate followed by a uniform scale, the only transforms the renderer writes.
struct Placement {
  double x = 0;
  double y = 0;
  double scale = 1;

  // Scales first, then moves, so x and y are in the outer coordinates.
  [[nodiscard]] Point apply(Point p) const { return {x + scale * p.x, y + scale * p.y}; }
  [[nodiscard]] Rect apply(const Rect& r) const {
    const Point corner = apply(Point{r.x, r.y});
    return {corner.x, corner.y, r.width * scale, r.height * scale};
  }
  // The result applies `inner` first and this one after it. With x 10 and scale 2 here, an inner x
  // of 3 gives 10 + 2 × 3 = 16.
  [[nodiscard]] Placement then(const Placement& inner) const {
    return {x + scale * inner.x, y + scale * inner.y, scale * inner.scale};
  }
};

// Functions combine from left to right, as SVG has it: "translate(10 20) scale(2)" gives 10, 20
// and scale 2, while "scale(2) translate(10 20)" gives 20, 40 and scale 2.
Placement parseTransform(std::string_view text) {
  Placement placement;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('(', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find(')', open);
    if (close == std::string_view::npos) break;
    std::string_view function = text.substr(i, open - i);
    while (!function.empty() && function.front() == ' ') function.remove_prefix(1);
    const std::string arguments(text.substr(open + 1, close - open - 1));
    char* end = nullptr;
    const double first = std::strtod(arguments.c_str(), &end);
    // With a single argument this reads 0, which is right for a translate and not used by a scale.
    const double second = std::strtod(end, nullptr);
    if (function == "translate") {
      placement = placement.then(Placement{first, second, 1});
    } else if (function == "scale") {
      placement = placement.then(Placement{0, 0, first});
    }
    i = close + 1;
  }
  return placement;
}

// The box of a path of the symbols' drawings: moves, lines and circular arcs, absolute; an arc
// counts its whole circle's box, which holds the arc.
std::optional<Rect> pathBox(std::string_view path) {
  std::vector<double> numbers;
  char command = 0;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool any = false;
  Point at{};
  const auto take = [&](double x, double y) {
    // The first point sets all four edges; starting from the zeros would pull the origin into
    // every box.
    if (!any) {
      left = right = x;
      top = bottom = y;
      any = true;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  // Works off the numbers gathered for the current command. One letter may be followed by several
  // sets of numbers, and an incomplete last set is left out.
  const auto flush = [&] {
    if (command == 'M' || command == 'L') {
      for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        at = {numbers[i], numbers[i + 1]};
        take(at.x, at.y);
      }
    } else if (command == 'A') {
      // An arc has seven numbers: two radii, a rotation, the large-arc and sweep flags, and the
      // end point. The circle is taken from the first radius.
      for (std::size_t i = 0; i + 6 < numbers.size(); i += 7) {
        const Point to{numbers[i + 5], numbers[i + 6]};
        const double half = std::hypot(to.x - at.x, to.y - at.y) / 2;
        // A radius too short to span the two points grows to half their distance, as SVG
        // prescribes.
        const double r = std::max(numbers[i], half);
        // An arc that ends where it starts draws nothing, and its zero distance would be divided
        // by below.
        if (half > 0) {
          const double d = std::sqrt(std::max(0.0, r * r - half * half));
          // The flags choose between the two possible centres. From (0, 0) to (6, 0) with radius
          // 5, `half` is 3, `d` is 4 and the normal is (0, 1); with large-arc 0 and sweep 1 the
          // centre is (3, 4), and the box runs from (-2, -1) to (8, 9).
          const double sign = (numbers[i + 3] != 0) != (numbers[i + 4] != 0) ? 1 : -1;
          const Point mid{(at.x + to.x) / 2, (at.y + to.y) / 2};
          const Point normal{-(to.y - at.y) / (2 * half), (to.x - at.x) / (2 * half)};
          const Point centre{mid.x + sign * d * normal.x, mid.y + sign * d * normal.y};
          take(centre.x - r, centre.y - r);
          take(centre.x + r, centre.y + r);
        }
        // The next arc or set of numbers starts from this end point.
        at = to;
        take(at.x, at.y);
      }
    }
    numbers.clear();
  };
  for (std::size_t i = 0; i < path.size();) {
    const char c = path[i];
    if (c == 'M' || c == 'L' || c == 'A' || c == 'Z') {
      // A new letter completes the command before it, so the numbers must be worked off before
      // `command` changes.
      flush();
      command = c;
      ++i;
    } else if (c == ' ' || c == ',') {
      ++i;
    } else {
      // Copied because `strtod` needs a terminated string. The copy may run past the number, as in
      // "3,4"; `end` tells how much was really read.
      const std::string token(path.substr(i, std::min(path.find(' ', i), path.size()) - i));
      char* end = nullptr;
      numbers.push_back(std::strtod(token.c_str(), &end));
      // Moves by at least one character, so the loop ends even where no number can be read.
      i += std::max<std::size_t>(1, static_cast<std::size_t>(end - token.c_str()));
    }
  }
  flush();
  if (!any) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

// `fill` and `opacity` are attribute names, not values. A colour that is missing or not written as
// "rgb(" comes back with opacity 0, which callers take as not painted.
SceneColor parseColor(const Tag& tag, std::string_view fill, std::string_view opacity, double groupOpacity) {
  SceneColor color;
  color.opacity = groupOpacity;
  const std::string* value = tag.attribute(fill);
  if (value == nullptr || !value->starts_with("rgb(")) {
    color.opacity = 0;
    return color;
  }
  const char* at = value->c_str() + 4;
  char* end = nullptr;
  color.red = std::strtod(at, &end);
  // Steps over the one separator after the number before.
  color.green = std::strtod(end + 1, &end);
  color.blue = std::strtod(end + 1, &end);
  // Opacities multiply: a group at 0.5 and a fill at 0.4 give 0.2.
  color.opacity *= tag.number(opacity, 1);
  return color;
}

// No clip yet means no limit, so `b` is taken whole. Clips that don't meet give a box of zero
// size, not none: 0…10 and 20…30 give left 20 and width 0, and all inside stays cut off.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const double left = std::max(a->x, b.x);
  const double top = std::max(a->y, b.y);
  const double right = std::min(a->x + a->width, b.x + b.width);
  const double bottom = std::min(a->y + a->height, b.y + b.height);
  return Rect{left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// What the reader knows about one open element. Placement, clip, opacity, hidden and button pass
// on to its children; the control and symbol fields belong to this element alone.
struct Frame {
  std::string_view name;
  Placement placement;
  std::optional<Rect> clip;
  double opacity = 1;
  bool hidden = false;
  std::optional<std::size_t> control;  // the target element this group is
  std::optional<Rect> button;          // inside a button: its hit area
  bool firstRectPending = false;       // a control group's hit area is its first rectangle
  bool nameFromContent = false;        // a control group named by what it holds
  std::optional<std::size_t> symbol;   // a symbol's group: the element its paths ink
  bool symbolInked = false;            // a path of it has given the symbol its box
};

}  // namespace

DrawnScene readDrawnScene(std::string_view svg) {
  DrawnScene scene;
  // Kept in the clip path's own coordinates and placed only where used. The transparent comparison
  // allows a lookup by view.
  std::map<std::string, Rect, std::less<>> clips;
  // The bottom frame stands for the document and is never popped, so there is always a parent.
  std::vector<Frame> stack{Frame{}};
  std::optional<std::string> clipBeingDefined;
  std::optional<std::size_t> openText;
  bool textNamesControls = false;
  std::size_t order = 0;
  // A control without a label of its own is named by what it shows, in order.
  const auto nameControls = [&](const std::string& part) {
    if (part.empty()) return;
    // Every open control without a label gets the part, joined with a space: "Stop" and then
    // "12:00" give "Stop 12:00".
    for (const Frame& open : stack) {
      if (!open.control || !open.nameFromContent) continue;
      std::string& name = scene.elements[*open.control].name;
      if (!name.empty()) name += ' ';
      name += part;
    }
  };

  for (std::size_t i = svg.find('<'); i != std::string_view::npos;) {
    // The first ">" ends the tag, so one inside an attribute value has to be written as an entity.
    const std::size_t close = svg.find('>', i);
    if (close == std::string_view::npos) break;
    const Tag tag = parseTag(svg.substr(i + 1, close - i - 1));
    const std::size_t next = svg.find('<', close);
    const std::string_view between =
        svg.substr(close + 1, (next == std::string_view::npos ? svg.size() : next) - close - 1);
    i = next;

    if (tag.closing) {
      if (tag.name == "text" && openText) {
        const SceneElement& text = scene.elements[*openText];
        // Only at the closing tag is the line complete with its spans. Its label, if it has one,
        // goes before the drawn text.
        if (textNamesControls) nameControls(text.name.empty() ? text.text : text.name);
        openText.reset();
      }
      if (tag.name == "clipPath") clipBeingDefined.reset();
      if (stack.size() > 1 && stack.back().name == tag.name) stack.pop_back();
      // Text behind a closing span still belongs to the open line; after the line's own closing
      // tag `openText` is already empty.
      if (openText && !between.empty()) scene.elements[*openText].text += unescaped(between);
      continue;
    }

    // A reference into the stack, good only until the push at the end of this turn.
    const Frame& parent = stack.back();
    Frame frame{tag.name,      parent.placement, parent.clip,   parent.opacity,
                parent.hidden, std::nullopt,     parent.button, false,
                false,         std::nullopt,     false};
    if (const std::string* transform = tag.attribute("transform")) {
      frame.placement = parent.placement.then(parseTransform(*transform));
    }
    if (const std::string* hidden = tag.attribute("aria-hidden"); hidden != nullptr && *hidden == "true") {
      frame.hidden = true;
    }
    frame.opacity *= tag.number("opacity", 1);
    if (const std::string* clip = tag.attribute("clip-path"); clip != nullptr && clip->starts_with("url(#")) {
      // Cuts off "url(#" and the closing bracket: "url(#c1)" has 8 characters, and 2 from position
      // 5 give "c1".
      const auto found = clips.find(std::string_view(*clip).substr(5, clip->size() - 6));
      // The clip is placed with the element's own transform included, then narrowed by the clips
      // around it. An unknown name changes nothing.
      if (found != clips.end()) frame.clip = intersect(frame.clip, frame.placement.apply(found->second));
    }
    const std::string* role = tag.attribute("role");
    const std::string* label = tag.attribute("aria-label");
    const bool focusable = tag.attribute("tabindex") != nullptr;

    if (tag.name == "svg") {
      scene.size = {tag.number("width"), tag.number("height")};
      if (const std::string* surface = tag.attribute("data-surface")) scene.surface = *surface;
    } else if (tag.name == "clipPath") {
      if (const std::string* id = tag.attribute("id")) clipBeingDefined = *id;
    } else if (tag.name == "rect" && clipBeingDefined) {
      // A rectangle in a clip path only defines the clip and draws nothing, so this branch must
      // come before the one for shapes.
      clips[*clipBeingDefined] = Rect{tag.number("x"), tag.number("y"), tag.number("width"), tag.number("height")};
    } else if (tag.name == "rect" || tag.name == "circle") {
      SceneElement shape;
      shape.order = order++;
      shape.clip = frame.clip;
      shape.hidden = frame.hidden;
      if (tag.name == "rect") {
        shape.box =
            frame.placement.apply(Rect{tag.number("x"), tag.number("y"), tag.number("width"), tag.number("height")});
      } else {
        const double r = tag.number("r");
        shape.box = frame.placement.apply(Rect{tag.number("cx") - r, tag.number("cy") - r, 2 * r, 2 * r});
        shape.circle = true;
      }
      shape.fill = parseColor(tag, "fill", "fill-opacity", frame.opacity);
      // The new frame isn't pushed yet, so the top of the stack is still the group around this
      // shape.
      Frame& owner = stack.back();
      if (owner.firstRectPending && owner.control) {
        // The hit area of the control group that holds it.
        owner.firstRectPending = false;
        scene.elements[*owner.control].box = shape.box;
        // Stored in the group's own frame, so that the children read after this rectangle inherit
        // it.
        if (scene.elements[*owner.control].role == "button") owner.button = shape.box;
      } else if (focusable) {
        // A focusable shape can yield two elements with the same order: the control, and the shape
        // if it is painted.
        SceneElement target = shape;
        target.kind = SceneElement::Kind::target;
        target.role = role != nullptr ? *role : "";
        target.name = label != nullptr ? *label : "";
        scene.elements.push_back(std::move(target));
      }
      // A shape without paint hides nothing behind it, so it isn't kept; its number in the order
      // stays used.
      if (shape.fill.opacity > 0) scene.elements.push_back(std::move(shape));
    } else if (tag.name == "text") {
      SceneElement text;
      text.kind = SceneElement::Kind::text;
      text.order = order++;
      text.clip = frame.clip;
      text.hidden = frame.hidden;
      text.fill = parseColor(tag, "fill", "fill-opacity", frame.opacity);
      text.fontSize = tag.number("font-size") * frame.placement.scale;
      text.fontWeight = static_cast<int>(tag.number("font-weight", 400));
      const std::string* style = tag.attribute("style");
      text.monospacedDigits = style != nullptr && style->find("tabular-nums") != std::string::npos;
      const std::string* direction = tag.attribute("direction");
      text.rightToLeft = direction != nullptr && *direction == "rtl";
      const double width = tag.number("data-width");
      const Point at = frame.placement.apply(Point{tag.number("x"), tag.number("y")});
      const double scaledWidth = width * frame.placement.scale;
      // A right-to-left line starts at its right end: x 100 and width 40 give a box from 60 to
      // 100. The height stays 0, with the box's y on the baseline.
      text.box = Rect{text.rightToLeft ? at.x - scaledWidth : at.x, at.y, scaledWidth, 0};
      text.baseline = at.y;
      text.cut = tag.attribute("data-cut") != nullptr;
      text.role = role != nullptr ? *role : "";
      text.name = label != nullptr ? *label : "";
      text.text = unescaped(between);
      text.button = frame.button;
      openText = scene.elements.size();
      scene.elements.push_back(std::move(text));
      // A hidden line doesn't add to the name of the control around it.
      textNamesControls = !frame.hidden;
    } else if (tag.name == "g") {
      if (const std::string* symbol = tag.attribute("data-symbol")) {
        SceneElement glyph;
        glyph.kind = SceneElement::Kind::symbol;
        glyph.order = order++;
        glyph.clip = frame.clip;
        glyph.hidden = frame.hidden;
        glyph.symbol = *symbol;
        // The unit square under the group's transform: a scale of 20 gives 20 × 20. It stays the
        // box if no path gives a better one.
        glyph.box = frame.placement.apply(Rect{0, 0, 1, 1});
        glyph.fill = parseColor(tag, "fill", "fill-opacity", frame.opacity);
        glyph.role = role != nullptr ? *role : "";
        glyph.name = label != nullptr ? *label : "";
        glyph.button = frame.button;
        if (!frame.hidden) nameControls(glyph.name);
        frame.symbol = scene.elements.size();
        scene.elements.push_back(std::move(glyph));
      } else if (focusable) {
        SceneElement target;
        target.kind = SceneElement::Kind::target;
        target.order = order++;
        target.clip = frame.clip;
        target.role = role != nullptr ? *role : "";
        target.name = label != nullptr ? *label : "";
        frame.control = scene.elements.size();
        // The control has no box yet; the first rectangle directly inside the group supplies it.
        frame.firstRectPending = true;
        frame.nameFromContent = label == nullptr || label->empty();
        scene.elements.push_back(std::move(target));
      }
    } else if (tag.name == "path" && parent.symbol) {
      // The glyph's ink: its drawing's own box, not the square it is set in.
      if (const std::string* d = tag.attribute("d")) {
        if (const std::optional<Rect> box = pathBox(*d)) {
          SceneElement& glyph = scene.elements[*parent.symbol];
          const Rect ink = frame.placement.apply(*box);
          // The first path replaces the square, and later ones widen the box to hold them all.
          if (!parent.symbolInked) {
            glyph.box = ink;
          } else {
            const double l = std::min(glyph.box.x, ink.x);
            const double t = std::min(glyph.box.y, ink.y);
            const double r = std::max(glyph.box.x + glyph.box.width, ink.x + ink.width);
            const double b = std::max(glyph.box.y + glyph.box.height, ink.y + ink.height);
            glyph.box = Rect{l, t, r - l, b - t};
          }
          // Set on the group's frame in the stack, since this path's own frame is gone before the
          // next path is read.
          stack.back().symbolInked = true;
        }
      }
    } else if (openText && tag.name == "tspan") {
      scene.elements[*openText].text += unescaped(between);
    }
    // A self-closing tag has no closing tag to pop its frame, so it must not be pushed.
    if (!tag.selfClosing) stack.push_back(frame);
  }
  return scene;
}

}  // namespace brindlex::host
