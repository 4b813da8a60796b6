/*
 * Turns the text of a string table into key and value entries, or into the first error met, with
 * its line and column. The parser walks the text once with a single cursor: `run` loops over the
 * entries and calls helpers that skip blanks and comments, read quoted texts and decode escapes.
 * Past a byte order mark, the cursor moves only through `advance`, which checks UTF-8 and updates
 * offset, line and column together. A helper's failure is passed up unchanged and ends the parse,
 * dropping the entries read so far.
 */
#include "tools/embed_strings/strings_parser.hpp"

#include <cstdint>
#include <utility>

#include "platform/core/utf8.hpp"

namespace platform {
namespace {

using Kind = StringsParseError::Kind;

// Fills four digits from the right and drops bits above the lowest 16: 0x2D gives "002D".
std::string hex4(std::uint32_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  std::string out(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = digits[value & 0xF];
  return out;
}

// Shows a key inside an error message on one line, whatever characters it holds.
std::string quotedForMessage(std::string_view key) {
  // Counts characters, not bytes, so the cut does not split a well-formed one. A key of exactly 40
  // characters gets no ellipsis, since `i` has then reached its end.
  constexpr std::size_t limit = 40;
  std::string out = "\"";
  std::size_t i = 0;
  for (std::size_t shown = 0; i < key.size() && shown < limit; ++shown) {
    const DecodedCodePoint decoded = decodeUtf8(key, i);
    const std::size_t length = decoded.wellFormed ? decoded.length : 1;
    const char32_t c = decoded.value;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F || !decoded.wellFormed) {
      out += "\\u" + hex4(c);
    } else {
      out.append(key.substr(i, length));
    }
    i += length;
  }
  if (i < key.size()) out += "\u2026";
  return out + '"';
}

std::string surrogateMessage(const char* half, char letter, std::uint32_t unit) {
  return std::string("unpaired ") + half + " surrogate '\\" + letter + hex4(unit) + '\'';
}

// Returns -1 for a non-digit, which includes the '\0' that `peek` gives at the end.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  Parser(std::string_view text, std::string_view file) : text_(text), file_(file) {}

  std::expected<StringTable, StringsParseError> run() {
    // These bytes are not valid UTF-8 and would fail in any case; testing them first gives a
    // message that names the cure.
    if (text_.starts_with("\xFF\xFE") || text_.starts_with("\xFE\xFF")) {
      return fail(Kind::invalidEncoding, here(), "UTF-16 text is not supported; save the table as UTF-8");
    }
    if (text_.starts_with("\xEF\xBB\xBF")) position_ = 3;

    StringTable table;
    std::map<std::string, Mark, std::less<>> firstSeen;
    while (true) {
      if (auto skipped = skipTrivia(); !skipped) return std::unexpected(std::move(skipped.error()));
      if (atEnd()) break;

      const Mark keyMark = here();
      auto key = quoted("expected '\"' to start a key");
      if (!key) return std::unexpected(std::move(key.error()));
      if (auto ok = expectAfterTrivia('=', "expected '=' after key"); !ok) {
        return std::unexpected(std::move(ok.error()));
      }
      if (auto skipped = skipTrivia(); !skipped) return std::unexpected(std::move(skipped.error()));
      auto value = quoted("expected '\"' to start a value");
      if (!value) return std::unexpected(std::move(value.error()));
      if (auto ok = expectAfterTrivia(';', "expected ';' after value"); !ok) {
        return std::unexpected(std::move(ok.error()));
      }

      if (const auto earlier = firstSeen.find(*key); earlier != firstSeen.end()) {
        return fail(Kind::duplicateKey, keyMark,
                    "duplicate key " + quotedForMessage(*key) + " (first defined at " +
                        std::to_string(earlier->second.line) + ':' + std::to_string(earlier->second.column) + ')');
      }
      firstSeen.emplace(*key, keyMark);
      table.entries.emplace(std::move(*key), std::move(*value));
    }
    return table;
  }

 private:
  struct Mark {
    std::size_t line;
    std::size_t column;
  };

  using Step = std::expected<void, StringsParseError>;

  bool atEnd() const { return position_ >= text_.size(); }
  // Gives '\0' past the end. The text may hold a real NUL, so callers that must tell the two apart
  // also ask `atEnd`.
  char peek(std::size_t ahead = 0) const { return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0'; }
  Mark here() const { return Mark{line_, column_}; }

  std::unexpected<StringsParseError> fail(Kind kind, Mark at, std::string message) const {
    return std::unexpected(StringsParseError{kind, std::string(file_), at.line, at.column, std::move(message)});
  }

  // Moves past one whole character, keeping line and column. CR LF, CR and LF each end a line.
  std::expected<char32_t, StringsParseError> advance() {
    const DecodedCodePoint decoded = decodeUtf8(text_, position_);
    if (!decoded.wellFormed) return fail(Kind::invalidEncoding, here(), "invalid UTF-8");
    position_ += decoded.length;
    const char32_t c = decoded.value;
    // `position_` is already past the character, so `peek` sees its successor. In CR LF the CR
    // only adds a column and the LF ends the line, which counts the pair once.
    if (c == '\n' || (c == '\r' && peek() != '\n')) {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    return c;
  }

  // Reports a missing token, unless what stands there is not even valid UTF-8.
  std::unexpected<StringsParseError> failExpected(const char* message) const {
    if (!atEnd() && !decodeUtf8(text_, position_).wellFormed)
      return fail(Kind::invalidEncoding, here(), "invalid UTF-8");
    return fail(Kind::expectedToken, here(), message);
  }

  // On success the cursor stands at the end or on a character that starts neither a blank nor a
  // comment. A lone '/' is left for the caller to report. Ignored `advance` results concern ASCII
  // characters already seen by `peek`, which cannot be ill-formed.
  Step skipTrivia() {
    while (!atEnd()) {
      const char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        (void)advance();
      } else if (c == '/' && peek(1) == '/') {
        while (!atEnd() && peek() != '\n' && peek() != '\r') {
          if (auto step = advance(); !step) return std::unexpected(std::move(step.error()));
        }
      } else if (c == '/' && peek(1) == '*') {
        const Mark start = here();
        (void)advance();
        (void)advance();
        // Both opening characters are consumed beforehand, so the opener's star cannot also serve
        // in the closer. Comments do not nest; the first closer ends one.
        while (!(peek() == '*' && peek(1) == '/')) {
          if (atEnd()) return fail(Kind::unterminatedComment, start, "unterminated comment");
          if (auto step = advance(); !step) return std::unexpected(std::move(step.error()));
        }
        (void)advance();
        (void)advance();
      } else {
        break;
      }
    }
    return {};
  }

  Step expectAfterTrivia(char token, const char* message) {
    if (auto skipped = skipTrivia(); !skipped) return skipped;
    if (peek() != token || atEnd()) return failExpected(message);
    (void)advance();
    return {};
  }

  // Returns the decoded text without its quotes; the caller must have skipped blanks and comments.
  // Line breaks may stand inside the quotes and are kept byte for byte, CR LF included.
  std::expected<std::string, StringsParseError> quoted(const char* missingQuote) {
    if (atEnd() || peek() != '"') return failExpected(missingQuote);
    const Mark start = here();
    (void)advance();
    std::string out;
    while (true) {
      if (atEnd()) return fail(Kind::unterminatedString, start, "unterminated string");
      const char c = peek();
      if (c == '"') {
        (void)advance();
        return out;
      }
      if (c == '\\') {
        if (auto step = escape(out, start); !step) return std::unexpected(std::move(step.error()));
        continue;
      }
      const std::size_t from = position_;
      if (auto step = advance(); !step) return std::unexpected(std::move(step.error()));
      out.append(text_.substr(from, position_ - from));
    }
  }

  // Reads the four hex digits of a \u or \U escape that starts at `at`.
  std::expected<std::uint32_t, StringsParseError> codeUnit(Mark at, char letter) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hexValue(peek());
      if (atEnd() || digit < 0) {
        return fail(Kind::invalidEscape, at, std::string("expected 4 hex digits after '\\") + letter + '\'');
      }
      // Each digit shifts the earlier ones up by four bits: "00e9" runs 0, 0, 0xE, 0xE9. Four
      // digits reach at most 0xFFFF.
      value = value << 4 | static_cast<std::uint32_t>(digit);
      (void)advance();
    }
    return value;
  }

  // Starts on the backslash and adds one decoded character to `out`. Most errors point to that
  // backslash, but input that ends right after it is reported at the string's opening quote.
  Step escape(std::string& out, Mark stringStart) {
    const Mark at = here();
    (void)advance();  // the backslash
    if (atEnd()) return fail(Kind::unterminatedString, stringStart, "unterminated string");
    const char c = peek();
    const auto simple = [&](char replacement) {
      (void)advance();
      out += replacement;
      return Step{};
    };
    switch (c) {
      case '"': return simple('"');
      case '\\': return simple('\\');
      case '\'': return simple('\'');
      case 'n': return simple('\n');
      case 't': return simple('\t');
      case 'r': return simple('\r');
      case 'a': return simple('\a');
      case 'b': return simple('\b');
      case 'f': return simple('\f');
      case 'v': return simple('\v');
      case '0':
        // A digit after \0 would read as an octal escape elsewhere; refuse the ambiguity.
        if (peek(1) >= '0' && peek(1) <= '9') {
          return fail(Kind::invalidEscape, at, "octal escapes are not supported; use '\\u' with 4 hex digits");
        }
        return simple('\0');
      case 'u':
      case 'U': {
        (void)advance();
        auto unit = codeUnit(at, c);
        if (!unit) return std::unexpected(std::move(unit.error()));
        if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
          return fail(Kind::unpairedSurrogate, at, surrogateMessage("low", c, *unit));
        }
        char32_t codePoint = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
          if (peek() != '\\' || (peek(1) != 'u' && peek(1) != 'U')) {
            return fail(Kind::unpairedSurrogate, at, surrogateMessage("high", c, *unit));
          }
          const Mark lowAt = here();
          const char lowLetter = peek(1);
          (void)advance();
          (void)advance();
          auto low = codeUnit(lowAt, lowLetter);
          if (!low) return std::unexpected(std::move(low.error()));
          if (*low < 0xDC00 || *low > 0xDFFF) {
            return fail(Kind::unpairedSurrogate, at, surrogateMessage("high", c, *unit));
          }
          codePoint = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, codePoint);
        return {};
      }
      default:
        if (c >= '1' && c <= '9') {
          return fail(Kind::invalidEscape, at, "octal escapes are not supported; use '\\u' with 4 hex digits");
        }
        // Only printable ASCII is echoed in the message. Blanks, control characters and
        // well-formed non-ASCII characters fall through to the general message at the end.
        if (c > 0x20 && c < 0x7F) return fail(Kind::invalidEscape, at, std::string("unknown escape '\\") + c + '\'');
        if (!decodeUtf8(text_, position_).wellFormed) return fail(Kind::invalidEncoding, here(), "invalid UTF-8");
        return fail(Kind::invalidEscape, at, "a backslash must be followed by an escape letter");
    }
  }

  std::string_view text_;
  std::string_view file_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};

}  // namespace

// The parser only views `text` and `file` and lives for this one call; an error carries its own
// copy of the file name.
std::expected<StringTable, StringsParseError> parseStrings(std::string_view text, std::string_view file) {
  return Parser(text, file).run();
}

}  // namespace platform
