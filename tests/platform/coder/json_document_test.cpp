/*
 * Parses JSON text through JsonDocument and reads the result back through JsonValue. The tests
 * cover every kind of value, numbers beyond 64 bits, the message and byte offset of refused text,
 * and the limits on depth and size. Most tests parse many texts with one document, so they also
 * check that no state from an earlier text, refused or not, leaks into the next. The last test
 * feeds in randomly edited text.
 */
#include "platform/coder/json_document.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace platform {
namespace {

using Kind = JsonValue::Kind;

// The nearest double as the C library reads the literal, which rounds correctly.
double nearest(const char* literal) { return std::strtod(literal, nullptr); }

TEST(JsonDocument, ReadsEveryKindOfValue) {
  JsonDocument document;
  const auto root = document.parse(
      R"( {"n":null,"t":true,"f":false,"i":-42,"d":2.5,"s":"caf\u00e9 \ud83d\ude00\n","a":[1,[],{}],"o":{"k":"v"}} )");
  ASSERT_TRUE(root) << root.error().description();
  ASSERT_EQ(root->kind(), Kind::object);
  ASSERT_EQ(root->size(), 8u);
  EXPECT_EQ(root->keyAt(0), "n");
  EXPECT_TRUE(root->at(0).isNull());
  EXPECT_EQ(root->find("t")->boolean(), true);
  EXPECT_EQ(root->find("f")->boolean(), false);
  EXPECT_EQ(root->find("i")->integer(), -42);
  EXPECT_EQ(root->find("i")->number(), -42.0);
  EXPECT_EQ(root->find("d")->number(), 2.5);
  // A number with a fraction has no integer form; it isn't cut down to 2.
  EXPECT_EQ(root->find("d")->integer(), std::nullopt);
  EXPECT_EQ(root->find("s")->string(), "caf\u00e9 \U0001F600\n");
  const JsonValue array = *root->find("a");
  ASSERT_EQ(array.kind(), Kind::array);
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array.at(0).number(), 1.0);
  EXPECT_EQ(array.at(1).kind(), Kind::array);
  EXPECT_EQ(array.at(1).size(), 0u);
  EXPECT_EQ(array.at(2).kind(), Kind::object);
  EXPECT_EQ(root->find("o")->find("k")->string(), "v");
  EXPECT_EQ(root->find("missing"), std::nullopt);
  // Asking for the wrong type gives nothing rather than a converted value.
  EXPECT_EQ(root->find("s")->number(), std::nullopt);
  // The getters return an empty optional on a mismatch, so callers can test the type and read the
  // value in one step.
  EXPECT_EQ(root->find("i")->string(), std::nullopt);
  EXPECT_EQ(root->find("n")->boolean(), std::nullopt);
}

TEST(JsonDocument, NumbersOfAnyWidthReadAsTheNearestDouble) {
  struct Case {
    const char* literal;
    std::optional<std::int64_t> integer;
  };
  // An integer is expected only for a literal without point or exponent that fits a signed 64-bit
  // value. So -2^63 has one, 2^63 doesn't, and -0.0 has none although its value is whole.
  const Case cases[] = {
      {"0", 0},
      {"-0.0", std::nullopt},
      {"9007199254740993", 9007199254740993},  // above 2^53: the double rounds, the integer doesn't
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},  // fits 64 unsigned bits only
      {"18446744073709551615", std::nullopt},
      {"18446744073709551616", std::nullopt},  // one past 64 bits
      {"-9223372036854775809", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
      {"-123456789012345678901234567890", std::nullopt},
      {"1e308", std::nullopt},
      {"1e-400", std::nullopt},  // underflows to zero, which is the nearest double
      {"4.9e-324", std::nullopt},
  };
  JsonDocument document;
  for (const Case& c : cases) {
    // Each literal is read both as the whole document and as the first item of an array. The 7
    // after it shows that reading a wide number doesn't disturb what follows.
    for (const std::string& text : {std::string(c.literal), "[" + std::string(c.literal) + ",7]"}) {
      const auto root = document.parse(text);
      ASSERT_TRUE(root) << text << ": " << root.error().description();
      const JsonValue number = root->kind() == Kind::array ? root->at(0) : *root;
      const std::optional<double> value = number.number();
      ASSERT_TRUE(value) << text;
      EXPECT_EQ(*value, nearest(c.literal)) << text;
      // -0.0 == 0.0 is true, so the comparison above can't tell them apart and the sign needs its
      // own check.
      EXPECT_EQ(std::signbit(*value), std::signbit(nearest(c.literal))) << text;
      EXPECT_EQ(number.integer(), c.integer) << text;
      if (root->kind() == Kind::array) {
        EXPECT_EQ(root->at(1).number(), 7.0) << text;
      }
    }
  }
}

TEST(JsonDocument, WideIntegersAmongOtherValuesKeepTheirNeighbours) {
  JsonDocument document;
  // Wide integers sit at two depths here, one as an object member and one negative inside an
  // array, with ordinary values after both.
  const auto root = document.parse(R"({"a":123456789012345678901234567890,"b":"x","c":[-99999999999999999999,1.5]})");
  ASSERT_TRUE(root) << root.error().description();
  EXPECT_EQ(root->find("a")->number(), nearest("123456789012345678901234567890"));
  EXPECT_EQ(root->find("b")->string(), "x");
  EXPECT_EQ(root->find("c")->at(0).number(), nearest("-99999999999999999999"));
  EXPECT_EQ(root->find("c")->at(1).number(), 1.5);
}

TEST(JsonDocument, RefusesWhatIsNotJson) {
  struct Case {
    std::string text;
    std::string_view message;
    std::optional<std::size_t> offset;
  };
  // Offsets count bytes from zero and mostly name the start of the refused token: "[\"\\q\"]"
  // gives 1, where the string opens, not 2, where the escape is. Ill-formed UTF-8 is the exception
  // and names the bad byte itself. Errors found without a position leave the offset empty and drop
  // "at byte" from the message. The cases with a 30-digit integer show that offsets still refer to
  // the original text after a wide number: the item after the comma starts at byte 32.
  const Case cases[] = {
      {"", "not valid json: empty document", std::nullopt},
      {" \n\t", "not valid json: empty document", std::nullopt},
      {"{\"a\":1,}", "not valid json at byte 7: malformed structure", 7},
      {"{\"a\":1 \"b\":2}", "not valid json at byte 7: malformed structure", 7},
      {"{\"a\":1} x", "not valid json at byte 8: malformed structure", 8},
      {"{\"a\":1}{}", "not valid json at byte 7: malformed structure", 7},
      {"[1,2", "not valid json at byte 3: malformed structure", 3},
      {"{\"a\":tru}", "not valid json at byte 5: malformed literal", 5},
      {"[nulll]", "not valid json at byte 1: malformed literal", 1},
      {"[01]", "not valid json at byte 1: malformed number", 1},
      {"[-]", "not valid json at byte 1: malformed structure", 1},
      {"[NaN]", "not valid json at byte 1: malformed structure", 1},
      {"[\"\\q\"]", "not valid json at byte 1: malformed string", 1},
      {"[\"\\ud800\"]", "not valid json at byte 1: malformed string", 1},
      {"{\"a\":1e400}", "not valid json at byte 5: number out of range", 5},
      {"[-1e400]", "not valid json at byte 1: number out of range", 1},
      {"[123456789012345678901234567890,1e999]", "not valid json at byte 32: number out of range", 32},
      {"[123456789012345678901234567890,]", "not valid json at byte 32: malformed structure", 32},
      {std::string(400, '9'), "not valid json at byte 0: number out of range", 0},
      {"\"abc", "not valid json: unclosed string", std::nullopt},
      {"[\"a\x01\"]", "not valid json: unescaped control character in string", std::nullopt},
      {"{\"a\":\"ok\",\"b\":\"\xc3\x28\"}", "not valid json at byte 15: ill-formed utf-8", 15},
      {"\xef\xbb\xbf{}", "not valid json at byte 0: malformed structure", 0},  // no byte order mark
  };
  JsonDocument document;
  for (const Case& c : cases) {
    const auto root = document.parse(c.text);
    ASSERT_FALSE(root) << c.text;
    EXPECT_EQ(root.error().kind, DecodingError::Kind::dataCorrupted) << c.text;
    // A syntax error belongs to the text as a whole, so no key is named even when the fault lies
    // inside a member.
    EXPECT_TRUE(root.error().codingPath.empty()) << c.text;
    EXPECT_EQ(root.error().message, c.message) << c.text;
    EXPECT_EQ(root.error().byteOffset, c.offset) << c.text;
  }
}

TEST(JsonDocument, DuplicateMembersAreKeptInOrderAndFindGivesTheFirst) {
  JsonDocument document;
  // Both members count towards the size and can be reached by index, which lets a caller notice
  // the duplicate that find alone would hide.
  const auto root = document.parse(R"({"k":1,"k":2})");
  ASSERT_TRUE(root);
  ASSERT_EQ(root->size(), 2u);
  EXPECT_EQ(root->at(1).number(), 2.0);
  EXPECT_EQ(root->find("k")->number(), 1.0);
}

TEST(JsonDocument, NestingIsBounded) {
  // Gives depth opening brackets and as many closing ones, so 2 yields "[[]]". The text is valid
  // JSON and only its depth can get it refused.
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  JsonDocument document;
  EXPECT_TRUE(document.parse(nested(JsonDocument::maxDepth)));
  const auto tooDeep = document.parse(nested(JsonDocument::maxDepth + 1));
  ASSERT_FALSE(tooDeep);
  EXPECT_EQ(tooDeep.error().kind, DecodingError::Kind::dataCorrupted);
  // A million unclosed arrays, and below a hundred thousand unclosed objects, must come back as an
  // error rather than exhaust the stack.
  EXPECT_FALSE(document.parse(std::string(1'000'000, '[')));
  std::string objects;
  for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
  EXPECT_FALSE(document.parse(objects));
}

TEST(JsonDocument, SizeIsBounded) {
  // The limit is in bytes: "[1,2,3]" takes 7 of the 8, while "[1,2,3,4]" needs 9 and is refused
  // before its content matters.
  JsonDocument document(8);
  EXPECT_TRUE(document.parse("[1,2,3]"));
  const auto tooLarge = document.parse("[1,2,3,4]");
  ASSERT_FALSE(tooLarge);
  EXPECT_EQ(tooLarge.error().message, "not valid json: document too large");
}

TEST(JsonDocument, ReusedDocumentShowsOnlyTheLatestText) {
  JsonDocument document;
  ASSERT_TRUE(document.parse(R"({"a":"first","b":[1,2,3]})"));
  const auto second = document.parse(R"({"c":"second"})");
  ASSERT_TRUE(second);
  ASSERT_EQ(second->size(), 1u);
  EXPECT_EQ(second->find("c")->string(), "second");
  // A refused text in between must leave the document fit for the next parse.
  EXPECT_FALSE(document.parse("{"));
  const auto third = document.parse("[true]");
  ASSERT_TRUE(third);
  EXPECT_EQ(third->at(0).boolean(), true);
}

// Mangled documents must give a value or an error, never a crash or a hang.
TEST(JsonDocument, MangledInputNeverCrashes) {
  const std::string seed =
      R"({"phase":"recording","elapsed":12.5,"runningSince":7.5e8,"detail":"caf\u00e9","x":[null,true,-0,1e5,{}]})";
  const char alphabet[] = "{}[]\":,\\-+.0123456789eEtrufalsn \x01\x7f\xc3\xa9\xff\xed\xa0\x80";
  // The fixed seed makes each run produce the same texts, so a failure can be repeated. Plain
  // remainders are used because the standard fixes this generator's output but not that of its
  // distributions.
  std::mt19937 random(20240601);
  JsonDocument document;
  for (int round = 0; round < 5000; ++round) {
    std::string text = seed;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // The position may equal the length, which lets an insertion append; the other two edits
      // skip that position.
      const std::size_t at = random() % (text.size() + 1);
      // The subtraction leaves out the literal's closing NUL.
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: text.insert(at, 1, c); break;
        case 1:
          if (at < text.size()) text[at] = c;
          break;
        default:
          // Removes 1 to 8 bytes; erase stops at the end of the text if fewer remain.
          if (at < text.size()) text.erase(at, 1 + random() % 8);
          break;
      }
    }
    // Some edits leave valid JSON, so success is accepted too. A failure must still be
    // dataCorrupted.
    const auto root = document.parse(text);
    if (!root) {
      EXPECT_EQ(root.error().kind, DecodingError::Kind::dataCorrupted) << text;
      if (root.error().byteOffset) {
        // An offset equal to the size is allowed, since an error can lie at the very end.
        EXPECT_LE(*root.error().byteOffset, text.size()) << text;
      }
    }
  }
}

}  // namespace
}  // namespace platform
