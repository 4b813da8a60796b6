#include "platform/coder/json_writer.hpp"

#include <gtest/gtest.h>

#include <string>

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
  };
  for (const Case& c : cases) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_EQ(out, c.json);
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
