/*
 * Pins down which texts `URL::make` accepts, and the kind, byte offset and message it reports for
 * those it refuses. Literals are checked at compile time through `urlFault` and URLLiteral, and
 * must give a URL equal to the one made at run time.
 */
#include <gtest/gtest.h>

#include "platform/view/url.hpp"

namespace platform {
namespace {

TEST(URL, AcceptsAbsoluteURLs) {
  for (const char* text :
       {"brindlex://home", "brindlex://record", "https://example.com/a/b?c=d&e=%20f#g", "mailto:a@b", "x-y.z+w:"}) {
    const auto url = URL::make(text);
    ASSERT_TRUE(url) << text;
    // The text is kept as given: `%20` stays escaped.
    EXPECT_EQ(url->absoluteString(), text);
  }
  EXPECT_EQ(URL::make("brindlex://home")->scheme(), "brindlex");
}

TEST(URL, RefusesWhatIsNotAURLAndSaysWhereAndWhy) {
  const struct {
    std::string_view text;
    URLError::Kind kind;
    std::size_t offset;
    const char* message;
  } cases[] = {
      {"", URLError::Kind::empty, 0, "empty URL at byte 0"},
      {"brindlex", URLError::Kind::missingScheme, 0, "missing scheme at byte 0"},
      {"://home", URLError::Kind::missingScheme, 0, "missing scheme at byte 0"},
      {"1x://home", URLError::Kind::invalidScheme, 0, "invalid scheme character at byte 0"},
      {"brin_dlex://home", URLError::Kind::invalidScheme, 4, "invalid scheme character at byte 4"},
      {"brindlex://ho me", URLError::Kind::invalidCharacter, 13, "invalid character at byte 13"},
      {"brindlex://home\n", URLError::Kind::invalidCharacter, 15, "invalid character at byte 15"},
      {"brindlex://h\xC3\xA9", URLError::Kind::invalidCharacter, 12, "invalid character at byte 12"},
      {"brindlex://\"><script>", URLError::Kind::invalidCharacter, 11, "invalid character at byte 11"},
      {std::string_view("brindlex://a\0b", 14), URLError::Kind::invalidCharacter, 12, "invalid character at byte 12"},
      {"brindlex://%2", URLError::Kind::invalidEscape, 11, "invalid percent escape at byte 11"},
      {"brindlex://%zz", URLError::Kind::invalidEscape, 11, "invalid percent escape at byte 11"},
  };
  for (const auto& c : cases) {
    const auto url = URL::make(c.text);
    // Stops at an accepted text, which has no error to read below.
    ASSERT_FALSE(url) << c.text;
    EXPECT_EQ(url.error().kind, c.kind) << c.text;
    EXPECT_EQ(url.error().offset, c.offset) << c.text;
    EXPECT_EQ(url.error().message(), c.message) << c.text;
  }
}

TEST(URL, LiteralsAreCheckedWhileCompiling) {
  constexpr URLLiteral literal = "brindlex://home";
  static_assert(!urlFault("brindlex://home"));
  // With no colon the missing scheme is reported, ahead of the spaces.
  static_assert(urlFault("not a url")->kind == URLError::Kind::missingScheme);
  EXPECT_EQ(URL(literal), *URL::make("brindlex://home"));
}

}  // namespace
}  // namespace platform
