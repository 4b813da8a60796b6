#include "platform/coder/json_writer.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(JsonWriter, EscapesWhatJsonRequiresAndNothingElse) {
  struct Case {
    std::string text;
    std::string_view json;
  };
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"\"\\", R"("\"\\")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"/ \x7f \u00e9 \u2026", "\"/ \x7f \u00e9 \u2026\""},
      {"", R"("")"},
      // U+2028 and U+2029 are valid in JSON strings as they stand.
      {"\u2028\u2029", "\"\u2028\u2029\""},
      // Texts longer than a machine word, with the byte to escape at either end and past it.
      {"abcdefghijklmnop\"", R"("abcdefghijklmnop\"")"},
      {"\\abcdefghijklmnop", R"("\\abcdefghijklmnop")"},
      {"abcdefg\nhijklmnopq\x1f", R"("abcdefg\nhijklmnopq\u001f")"},
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\t", "\"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\\t\""},
      // Bytes just past each boundary the scan tests stand as they are.
      {"!#[]^_ ~\u00ff\u0080!#[]^_ ~", "\"!#[]^_ ~\u00ff\u0080!#[]^_ ~\""},
  };
  for (const Case& c : cases) {
    std::string out = "prefix";
    appendJsonString(out, c.text);
    EXPECT_EQ(out, "prefix" + std::string(c.json)) << c.json;
  }
}

TEST(JsonWriter, EveryControlByteHasItsEscape) {
  std::string text;
  for (int byte = 0; byte < 0x20; ++byte) text.push_back(static_cast<char>(byte));
  std::string out;
  appendJsonString(out, text);
  EXPECT_EQ(out,
            R"("\u0000\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000b\f\r\u000e\u000f)"
            R"(\u0010\u0011\u0012\u0013\u0014\u0015\u0016\u0017\u0018\u0019\u001a\u001b\u001c\u001d\u001e\u001f")");
}

TEST(JsonWriter, FindsTheByteToEscapeAtAnyPosition) {
  // The scan reads whole words; an escape must be found wherever it falls within or after them.
  const std::pair<char, std::string_view> escapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\x01', "\\u0001"}};
  for (const auto& [byte, escape] : escapes) {
    for (std::size_t length = 1; length <= 20; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text[at] = byte;
        std::string expected = "\"";
        expected.append(at, 'a').append(escape).append(length - at - 1, 'a') += '"';
        std::string out;
        appendJsonString(out, text);
        EXPECT_EQ(out, expected) << "length " << length << ", at " << at;
      }
    }
  }
}

TEST(JsonWriter, CompactStructureAndShortestNumbers) {
  JsonWriter writer;
  writer.beginObject();
  writer.key("a");
  writer.number(0.1);
  writer.key("b");
  writer.beginArray();
  writer.number(1e21);
  writer.number(-0.0);
  writer.number(std::int64_t{-7});
  writer.null();
  writer.boolean(false);
  writer.endArray();
  writer.key("c");
  writer.beginObject();
  writer.endObject();
  writer.endObject();
  EXPECT_EQ(writer.str(), R"({"a":0.1,"b":[1e+21,-0.0,-7,null,false],"c":{}})");
}

TEST(JsonWriter, SeparatesMembersAtAnyDepth) {
  // Deep enough to pass the levels kept in a word.
  constexpr int depth = 100;
  JsonWriter object;
  object.beginObject();
  for (int level = 0; level < depth; ++level) {
    object.key("k");
    object.beginObject();
    object.key("a");
    object.null();
  }
  for (int level = 0; level < depth; ++level) {
    object.key("b");
    object.boolean(true);
    object.endObject();
  }
  object.endObject();
  // A second document after the first starts without a separator.
  object.beginArray();
  object.endArray();
  std::string nested = "{";
  for (int level = 0; level < depth; ++level) nested += R"("k":{"a":null,)";
  for (int level = 0; level < depth; ++level) nested += level == 0 ? R"("b":true})" : R"(,"b":true})";
  nested += "}[]";
  EXPECT_EQ(object.str(), nested);
}

}  // namespace
}  // namespace platform

// The whole-number and 255ths paths must give exactly what std::to_chars gives, the
// choice between digits and exponent included ("8e+08", "1e+15" but "100", "123456789").
TEST(JsonWriter, NumbersReadAsStdToCharsWritesThem) {
  std::vector<double> values = {0, 1, -1, 7, 10, 100, 1000, 123456789, 8e8, 7.57e8, 712000000, 63113904000, 1e14,
                                999999999999999, -8e8, 1e15, 1e16, 9007199254740993.0, 0.5, 0.1, 1.0 / 3, 38 / 255.0,
                                236 / 255.0, -0.0, 1e-7, 5e-324, 1.7976931348623157e308, 754.5,
                                // Around the ends of the whole-number table and of exact doubles.
                                1023, 1024, 1025, 1023.5, 1023.9999999999999, 4503599627370496.0, 9007199254740991.0,
                                9007199254740992.0, -9007199254740991.0,
                                // Fractions that are no 255th, some picking a 255th's entry.
                                0.5000000000000001, 0.49999999999999994, 0.9999999999999999, 0.3, 2.0 / 3, 1.0 / 510,
                                0.001, 2.2250738585072014e-308, -0.5};
  for (std::int64_t whole = 1; whole < 1'000'000'000'000'000; whole *= 10) {
    for (const std::int64_t digits : {1, 2, 3, 12, 99, 101, 120, 12345}) values.push_back(double(whole * digits));
  }
  for (int whole = 0; whole <= 1100; ++whole) values.push_back(whole);
  for (int k = 0; k <= 255; ++k) {
    values.push_back(k / 255.0);
    values.push_back(std::nextafter(k / 255.0, 1.0));
    values.push_back(std::nextafter(k / 255.0, 0.0));
    values.push_back(-k / 255.0);
  }
  {
    for (const double value : values) {
      char expected[32];
      const auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
      const std::string_view want(expected, static_cast<std::size_t>(end - expected));
      char fast[platform::maxNumberTextLength];
      EXPECT_EQ(std::string_view(fast, platform::writeShortestNumber(fast, value) - fast), want) << want;
    }
  }
}
