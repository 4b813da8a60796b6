/*
 * Breaks a text into the lines shown for an offered width and a line limit. Characters are first
 * replaced for display; the text is then split at line feeds into paragraphs, and each is broken
 * greedily into spans of the whole text. Breaking stops one line past the limit, which is enough
 * to tell that the last line kept must take in the rest and be cut. A single line of bounded width
 * skips all this and is fitted directly.
 */
#include "host/layout/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace brindlex::host {
namespace {

// Byte offsets, `end` not included.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The direction is found once per paragraph and shared by all the lines it breaks into.
struct Paragraph {
  Span span;
  TextDirection direction = TextDirection::leftToRight;
};

// Greedy: each line takes as many segments between break opportunities as fit.
class ParagraphBreaker {
 public:
  // Keeps the text as a view and the font and measurer as references, so they must outlive the
  // breaker.
  ParagraphBreaker(std::string_view text, const TextFont& font, const TextMeasurer& measurer, double width)
      : text_(text), font_(font), measurer_(measurer), width_(width) {}

  // Stops once `out` holds `enough` lines: the rest can't be shown anyway.
  void lines(Span para, std::vector<Span>& out, std::size_t enough) const {
    const std::string_view paragraph = text_.substr(para.begin, para.end - para.begin);
    if (withoutTrailingSpaces(paragraph).empty()) {
      out.push_back({para.begin, para.begin});  // an empty line keeps its place
      return;
    }
    // Offsets within the paragraph, not the text; `para.begin` is added when a line is recorded.
    // They must ascend, as `next` only moves forward.
    const std::vector<std::size_t> breaks = measurer_.lineBreakOpportunities(paragraph);
    std::size_t next = 1;  // the first opportunity past the line's start
    std::size_t lineBegin = 0;
    while (lineBegin < paragraph.size() && out.size() < enough) {
      while (next < breaks.size() && breaks[next] <= lineBegin) ++next;
      std::size_t lineEnd = lineBegin;
      // With characters 1 wide, a width of 6 and "aa bb cc" breaking at 3, 6 and 8, the line grows
      // to 3, then to 6 (5 wide without its last space), and stops as 8 is too wide.
      while (next < breaks.size() && fits(paragraph.substr(lineBegin, breaks[next] - lineBegin))) {
        lineEnd = breaks[next++];
      }
      if (lineEnd == lineBegin) {
        // A segment wider than a whole line: break it between characters.
        const std::size_t segmentEnd = next < breaks.size() ? breaks[next] : paragraph.size();
        lineEnd = longestFittingPrefix(paragraph, lineBegin, segmentEnd);
      }
      out.push_back({para.begin + lineBegin, para.begin + lineEnd});
      lineBegin = lineEnd;
      // What is left may be nothing but the spaces that hang at the end of this line.
      if (withoutTrailingSpaces(paragraph.substr(lineBegin)).empty()) break;
    }
  }

 private:
  // Trailing spaces aren't counted, so a space after the last word never pushes that word to the
  // next line.
  [[nodiscard]] bool fits(std::string_view line) const {
    return fitsWidth(measurer_.measure(withoutTrailingSpaces(line), font_).width, width_);
  }

  // At least one character, so that breaking always moves on.
  [[nodiscard]] std::size_t longestFittingPrefix(std::string_view paragraph, std::size_t begin, std::size_t end) const {
    const std::string_view segment = paragraph.substr(begin, end - begin);
    const std::vector<std::size_t> bounds = measurer_.characterBoundaries(segment);
    std::size_t low = 1;  // one character, taken even when it doesn't fit
    std::size_t high = bounds.size() - 1;
    while (low < high) {
      // Rounded up, so that `low = middle` always makes progress. From low 1 and high 4 it tries
      // 3; if that fits it tries 4, and if that doesn't, the answer is 3.
      const std::size_t middle = low + (high - low + 1) / 2;
      if (fits(segment.substr(0, bounds[middle]))) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return begin + bounds[low];
  }

  std::string_view text_;
  const TextFont& font_;
  const TextMeasurer& measurer_;
  double width_;
};

// Line feeds (and carriage returns before them) become spaces, for a last line that holds the rest.
std::string onOneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a carriage return right before a line feed is dropped: "a\r\nb" becomes "a b", while a
    // lone one stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

std::vector<Paragraph> paragraphs(std::string_view text) {
  std::vector<Paragraph> found;
  // `<=` lets a text that ends in a line feed have an empty last paragraph: "a\n" gives the spans
  // 0 to 1 and 2 to 2.
  for (std::size_t begin = 0; begin <= text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    Span span{begin, end};
    if (span.end > span.begin && text[span.end - 1] == '\r') --span.end;
    found.push_back({span, paragraphDirection(text.substr(span.begin, span.end - span.begin))});
    begin = end + 1;
  }
  return found;
}

}  // namespace

double TextLines::width() const noexcept {
  double widest = 0;
  for (const double w : widths) widest = std::max(widest, w);
  return widest;
}

TextLines breakLines(std::string_view original, const TextFont& font, const TextMeasurer& measurer,
                     ProposedLength width, LineLimit limit) {
  // Held in a local, as the view passed on points into it until the lines are made.
  const std::optional<std::string> replaced = measurer.replacedForDisplay(original, font);
  return breakDisplayLines(replaced ? std::string_view(*replaced) : original, font, measurer, width, limit);
}

const FittedText& fitDisplayLine(std::string_view text, const TextFont& font, const TextMeasurer& measurer,
                                 double width) {
  // A text without line feeds needs no copy first.
  if (text.find('\n') == std::string_view::npos) return measurer.fit(text, font, width);
  return measurer.fit(onOneLine(text), font, width);
}

// Gives none unless the text has something in it, the width is bounded and the limit is exactly
// one line; callers then break the text the long way. A negative width counts as zero.
std::optional<OnlyLine> fitOnlyLine(std::string_view displayText, const TextFont& font, const TextMeasurer& measurer,
                                    ProposedLength width, LineLimit limit) {
  if (displayText.empty() || !width.isBounded() || limit != LineLimit::atMost(1)) return std::nullopt;
  return OnlyLine{fitDisplayLine(displayText, font, measurer, std::max(0.0, width.points())),
                  paragraphDirection(displayText)};
}

TextLines breakDisplayLines(std::string_view text, const TextFont& font, const TextMeasurer& measurer,
                            ProposedLength width, LineLimit limit) {
  TextLines result;
  if (text.empty()) return result;
  if (const std::optional<OnlyLine> only = fitOnlyLine(text, font, measurer, width, limit)) {
    result.lines.push_back(only->fitted.text);
    result.widths.push_back(only->fitted.width);
    result.truncated = only->fitted.truncated;
    // Directions are stored only when some line runs right to left; an empty list means that all
    // lines run left to right.
    if (only->direction == TextDirection::rightToLeft) result.directions.push_back(TextDirection::rightToLeft);
    return result;
  }
  const bool bounded = width.isBounded();
  // The 0 for an unbounded width is never measured against, as both uses of the width check
  // `bounded` first.
  const double lineWidth = bounded ? std::max(0.0, width.points()) : 0;

  struct Line {
    Span span;
    TextDirection direction;
  };
  std::vector<Line> spans;
  const ParagraphBreaker breaker(text, font, measurer, lineWidth);
  // One line past the limit is enough to know the text doesn't fit.
  const std::size_t enough = limit.isLimited() ? limit.most() + 1 : limit.most();
  std::vector<Span> broken;
  for (const Paragraph& para : paragraphs(text)) {
    if (spans.size() >= enough) break;
    broken.clear();
    if (bounded) {
      breaker.lines(para.span, broken, enough - spans.size());
    } else {
      // With no width to keep to, each paragraph is one line.
      broken.push_back(para.span);
    }
    for (const Span& span : broken) spans.push_back({span, para.direction});
  }

  const std::size_t kept = std::min(spans.size(), limit.most());
  // Looks only at the lines kept, so one that is dropped can't cause directions to be stored. Once
  // stored, there is one for each line.
  const bool anyRightToLeft =
      std::any_of(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(kept),
                  [](const Line& line) { return line.direction == TextDirection::rightToLeft; });
  for (std::size_t i = 0; i < kept; ++i) {
    const Span span = spans[i].span;
    const std::string_view line = withoutTrailingSpaces(text.substr(span.begin, span.end - span.begin));
    if (anyRightToLeft) result.directions.push_back(spans[i].direction);
    const bool last = i + 1 == kept;
    if (last && kept < spans.size()) {
      // The last line kept holds all the rest, cut to fit.
      const std::string rest = onOneLine(text.substr(span.begin));
      FittedText fitted;
      if (bounded) {
        fitted = measurer.fit(rest, font, lineWidth);
      } else {
        // Without a width there is nothing to cut to, so the line itself is kept and the ellipsis
        // stands for the rest.
        fitted.text = std::string(line);
        fitted.text += ellipsis;
        fitted.width = measurer.measure(fitted.text, font).width;
        fitted.truncated = true;
      }
      result.truncated = fitted.truncated;
      result.widths.push_back(fitted.width);
      result.lines.push_back(std::move(fitted.text));
      break;
    }
    result.widths.push_back(measurer.measure(line, font).width);
    result.lines.emplace_back(line);
  }
  return result;
}

}  // namespace brindlex::host
