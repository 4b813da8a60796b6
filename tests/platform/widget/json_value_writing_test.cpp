#include "platform/widget/host/json_value_writing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/coder/json_document.hpp"

namespace platform {
namespace {

// The activity data limit counts the compact form without writing it: the count must be the
// written length exactly, escapes, number forms and nesting included.
TEST(CompactJsonSize, IsTheLengthOfTheWrittenForm) {
  const char* const documents[] = {
      "null",
      "true",
      "false",
      "0",
      "-0",
      "-0.0",
      "12345678901234567",
      "-9223372036854775808",
      "18446744073709551615",
      "0.1",
      "1e300",
      "8E+08",
      "754.50",
      "1.0",
      R"("")",
      R"("plain")",
      R"("tab\tquote\"slash\\ctl\u0001é€😀")",
      "[]",
      "{}",
      "[1]",
      R"([1, "two", [3, {"four": 4}], null])",
      R"({"title": "Interview", "nested": {"a": [true, false, {}], "b\n": -2.5e-7}})",
  };
  JsonDocument document;
  for (const char* text : documents) {
    const auto root = document.parse(text);
    ASSERT_TRUE(root) << text;
    std::string written;
    JsonWriter json(written);
    writeJsonValue(json, *root);
    EXPECT_EQ(compactJsonSize(*root), written.size()) << text << " written as " << written;
    EXPECT_GE(compactJsonSizeBound(*root), written.size()) << text;
  }
}

// The bound that settles the activity data limit quickly counts each number at its longest and
// everything else as written: never below the written length.
TEST(CompactJsonSize, BoundCountsOnlyNumbersLonger) {
  const struct {
    const char* text;
    std::size_t numbers;
  } cases[] = {
      {R"({"title": "Interview", "tags": ["a", "b\n"], "done": null, "kept": true})", 0},
      {R"({"phase": "recording", "elapsed": 754.5, "runningSince": 712000000})", 2},
      {R"([1e300, -0.0, -2.5e-7, 0.1])", 4},
  };
  JsonDocument document;
  for (const auto& [text, numbers] : cases) {
    const auto root = document.parse(text);
    ASSERT_TRUE(root) << text;
    std::string written;
    JsonWriter json(written);
    writeJsonValue(json, *root);
    const std::size_t bound = compactJsonSizeBound(*root);
    EXPECT_GE(bound, written.size()) << text;
    if (numbers == 0) {
      EXPECT_EQ(bound, written.size()) << text;
    }
    EXPECT_LE(bound, written.size() + numbers * maxNumberTextLength) << text;
  }
}

}  // namespace
}  // namespace platform
