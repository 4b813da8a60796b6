// Arbitrary bytes as a string table: never a crash; a failure names a place inside the text; a
// table that parses, written back out with escapes, parses again to the same table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "platform/core/text.hpp"
#include "tools/embed_strings/strings_parser.hpp"

namespace {

// Parses the fuzzed text and follows one of two paths. A failure has its file, message, line and
// column checked; a success is written out as quoted key and value pairs, parsed a second time and
// compared with the first table. The writer and the line counter here are separate from the
// parser, so they have to agree with its escapes and its idea of a line break.
constexpr std::string_view fileName = "fuzz.strings";

void appendQuoted(std::string& out, std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  out += '"';
  for (const char c : text) {
    // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative, pass the
    // test below 0x20 and index hex out of range.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Control characters as \u00XX, NUL included: "\0" before a digit would read as octal.
        if (byte < 0x20) {
          out += "\\u00";
          out += hex[byte >> 4];
          out += hex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::size_t lineCount(std::string_view text) {
  std::size_t lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A carriage return before a newline is left for the newline to count, so "a\r\nb" and "a\rb"
    // both have 2 lines.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  const auto table = platform::parseStrings(text, fileName);
  if (!table.has_value()) {
    const auto& error = table.error();
    fuzz::check(error.file == fileName, "the error names the file");
    fuzz::check(!error.message.empty(), "the error says what was wrong");
    fuzz::check(error.line >= 1 && error.line <= lineCount(text), "the error's line lies inside the text",
                error.description());
    // Bounded by the whole text's size plus one, which is looser than the line itself and allows a
    // place just past the last character.
    fuzz::check(error.column >= 1 && error.column <= size + 1, "the error's column lies inside its line",
                error.description());
    return 0;
  }

  std::string written;
  for (const auto& [key, value] : table->entries) {
    fuzz::check(platform::isValidUtf8(key) && platform::isValidUtf8(value), "entries are well-formed UTF-8");
    appendQuoted(written, key);
    written += " = ";
    appendQuoted(written, value);
    written += ";\n";
  }
  // An empty table writes nothing, so empty text has to parse too.
  const auto reread = platform::parseStrings(written, fileName);
  fuzz::check(reread.has_value(), "a written-out table parses", reread.has_value() ? "" : reread.error().description());
  fuzz::check(*reread == *table, "a written-out table parses to the same entries", written);
  return 0;
}
