#include "host/render/accessibility_text.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "platform/core/utf8.hpp"

namespace brindlex::host {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Punctuation and symbols outside ASCII that a separator is made of: Latin-1's signs ("·"),
// general punctuation ("–", "…"), the symbol blocks, CJK punctuation and the katakana middle dot ("・").
bool isSeparatorCodePoint(char32_t c) {
  return (c >= 0xA0 && c <= 0xBF) || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || c == 0x30FB;
}

// Whether the text holds a letter or digit of any script; text of separators alone reads as nothing.
bool hasWordCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const platform::DecodedCodePoint point = platform::decodeUtf8(text, i);
    const char32_t c = point.value;
    if (c < 0x80 ? isAsciiLetter(static_cast<char>(c)) || isAsciiDigit(static_cast<char>(c))
                 : point.wellFormed && !isSeparatorCodePoint(c)) {
      return true;
    }
    i += std::max<std::size_t>(point.length, 1);
  }
  return false;
}

void appendPart(std::string& out, std::string_view part) {
  if (part.empty()) return;
  if (!out.empty()) out += ", ";
  out += part;
}

}  // namespace

std::string_view spokenTextView(const TextDraw& text) {
  std::string_view whole = text.wholeText;
  if (whole.empty() && text.lines.size() == 1) whole = text.lines.front().text;
  return hasWordCharacter(whole) ? whole : std::string_view();
}

std::string spokenText(const TextDraw& text) {
  if (!text.wholeText.empty() || text.lines.size() <= 1) return std::string(spokenTextView(text));
  std::string joined;
  for (const TextLine& line : text.lines) {
    if (line.text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += line.text;
  }
  return hasWordCharacter(joined) ? joined : std::string();
}

std::string symbolAccessibilityName(std::string_view symbolName) {
  std::string name;
  std::size_t start = 0;
  while (start <= symbolName.size()) {
    std::size_t dot = symbolName.find('.', start);
    if (dot == std::string_view::npos) dot = symbolName.size();
    const std::string_view word = symbolName.substr(start, dot - start);
    if (!word.empty() && word != "fill") {
      if (!name.empty()) name += ' ';
      name += word;
    }
    start = dot + 1;
  }
  if (!name.empty() && name.front() >= 'a' && name.front() <= 'z') name.front() = static_cast<char>(name.front() - 32);
  return name;
}

std::string spokenContent(const LayoutResult& result, std::size_t first, std::size_t end) {
  end = std::min(end, result.commands.size());
  // A layout has a handful of targets: asking each beats a table of the commands on the heap.
  const auto insideButton = [&](std::size_t i) {
    return std::ranges::any_of(result.tapTargets, [&](const TapTarget& target) {
      return target.kind == TapTarget::Kind::intent && target.firstCommand <= i && i < target.endCommand;
    });
  };
  std::string spoken;
  spoken.reserve(96);  // a Live Activity's whole reading at once, not grown by doubling
  for (std::size_t i = first; i < end; ++i) {
    if (insideButton(i)) continue;
    if (const auto* text = std::get_if<TextDraw>(&result.commands[i])) {
      // Most texts read as they stand, without a copy of their own.
      if (!text->wholeText.empty() || text->lines.size() <= 1) {
        appendPart(spoken, spokenTextView(*text));
      } else {
        appendPart(spoken, spokenText(*text));
      }
    }
    if (const auto* symbol = std::get_if<SymbolDraw>(&result.commands[i])) {
      appendPart(spoken, symbolAccessibilityName(symbol->name));
    }
  }
  return spoken;
}

std::string languageTag(std::string_view localeIdentifier) {
  std::string tag(localeIdentifier);
  std::ranges::replace(tag, '_', '-');
  // A primary language subtag of two or three letters, then subtags of one to eight letters or digits.
  std::size_t start = 0;
  bool primary = true;
  while (start <= tag.size()) {
    std::size_t dash = tag.find('-', start);
    if (dash == std::string::npos) dash = tag.size();
    const std::string_view part = std::string_view(tag).substr(start, dash - start);
    const bool letters = std::ranges::all_of(part, isAsciiLetter);
    const bool alphanumeric = std::ranges::all_of(part, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); });
    if (primary ? !(letters && part.size() >= 2 && part.size() <= 3)
                : !(alphanumeric && !part.empty() && part.size() <= 8)) {
      return {};
    }
    primary = false;
    start = dash + 1;
  }
  return tag;
}

}  // namespace brindlex::host
