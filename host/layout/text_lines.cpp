#include "host/layout/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace brindlex::host {
namespace {

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

class LineBreaker {
 public:
  LineBreaker(std::string_view text, const TextFont& font, const TextMeasurer& measurer, double width)
      : text_(text), font_(font), measurer_(measurer), width_(width) {}

  // Greedy: each line takes as many whole words as fit.
  // Stops once `out` holds `enough` lines (0: never): the rest can't be shown anyway.
  void paragraph(Span para, std::vector<Span>& out, std::size_t enough) const {
    const auto full = [&] { return enough != 0 && out.size() >= enough; };
    std::size_t lineBegin = para.begin;
    std::size_t lineEnd = para.begin;
    bool lineEmpty = true;
    std::size_t cursor = para.begin;
    while (cursor < para.end) {
      std::size_t wordBegin = cursor;
      while (wordBegin < para.end && isSpace(text_[wordBegin])) ++wordBegin;
      if (wordBegin == para.end) break;  // trailing spaces end the paragraph
      std::size_t wordEnd = wordBegin;
      while (wordEnd < para.end && !isSpace(text_[wordEnd])) ++wordEnd;

      if (lineEmpty && lineBegin != para.begin) lineBegin = wordBegin;  // wrapped lines drop leading spaces
      if (fits(Span{lineBegin, wordEnd})) {
        lineEnd = wordEnd;
        lineEmpty = false;
        cursor = wordEnd;
        continue;
      }
      if (!lineEmpty) {
        out.push_back({lineBegin, lineEnd});
        if (full()) return;
        lineBegin = wordBegin;
        lineEnd = wordBegin;
        lineEmpty = true;
        cursor = wordBegin;
        continue;
      }
      // A word wider than a whole line: break it between characters.
      const std::size_t cut = longestFittingPrefix(Span{lineBegin, wordEnd});
      out.push_back({lineBegin, cut});
      if (full()) return;
      lineBegin = cut;
      lineEnd = cut;
      cursor = cut;
    }
    if (!lineEmpty || out.empty() || lineBegin == para.begin) {
      if (lineEmpty) lineEnd = lineBegin;
      out.push_back({lineBegin, lineEnd});
    }
  }

 private:
  [[nodiscard]] bool fits(Span span) const {
    return fitsWidth(measurer_.measure(text_.substr(span.begin, span.end - span.begin), font_).width, width_);
  }

  // At least one character, so that breaking always moves on.
  [[nodiscard]] std::size_t longestFittingPrefix(Span span) const {
    const std::vector<std::size_t> bounds =
        measurer_.characterBoundaries(text_.substr(span.begin, span.end - span.begin));
    std::size_t low = 1;  // one character, taken even when it doesn't fit
    std::size_t high = bounds.size() - 1;
    while (low < high) {
      const std::size_t middle = low + (high - low + 1) / 2;
      if (fits(Span{span.begin, span.begin + bounds[middle]})) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return span.begin + bounds[low];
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
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

}  // namespace

double TextLines::width() const noexcept {
  double widest = 0;
  for (const double w : widths) widest = std::max(widest, w);
  return widest;
}

TextLines breakLines(std::string_view text, const TextFont& font, const TextMeasurer& measurer, ProposedLength width,
                     int maxLines) {
  TextLines result;
  if (text.empty()) return result;
  const bool bounded = width && std::isfinite(*width);
  const double lineWidth = bounded ? std::max(0.0, *width) : 0;

  if (bounded && maxLines == 1) {
    // One line: nothing to wrap, only to cut.
    FittedText fitted = measurer.fit(onOneLine(text), font, lineWidth);
    result.truncated = fitted.truncated;
    result.widths.push_back(fitted.width);
    result.lines.push_back(std::move(fitted.text));
    return result;
  }

  std::vector<Span> spans;
  const LineBreaker breaker(text, font, measurer, lineWidth);
  // One line past the limit is enough to know the text doesn't fit.
  const std::size_t enough = maxLines > 0 ? static_cast<std::size_t>(maxLines) + 1 : 0;
  std::size_t begin = 0;
  while (begin <= text.size() && (enough == 0 || spans.size() < enough)) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    Span para{begin, end};
    if (para.end > para.begin && text[para.end - 1] == '\r') --para.end;
    if (bounded) {
      breaker.paragraph(para, spans, enough);
    } else {
      spans.push_back(para);
    }
    begin = end + 1;
  }

  std::size_t kept = spans.size();
  if (maxLines > 0 && spans.size() > static_cast<std::size_t>(maxLines)) kept = static_cast<std::size_t>(maxLines);
  for (std::size_t i = 0; i < kept; ++i) {
    const std::string_view line = withoutTrailingSpaces(text.substr(spans[i].begin, spans[i].end - spans[i].begin));
    const bool last = i + 1 == kept;
    if (last && kept < spans.size()) {
      // The last line kept holds all the rest, cut to fit.
      const std::string rest = onOneLine(text.substr(spans[i].begin));
      FittedText fitted;
      if (bounded) {
        fitted = measurer.fit(rest, font, lineWidth);
      } else {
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
