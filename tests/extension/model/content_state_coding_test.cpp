/*
 * Pins down how a ContentState travels to and from JSON. Decoding tables pair a text with either
 * the state it must give or the kind and path of the error, and expectSameFields does the
 * comparison on success. Faults in the text itself are reported at the top level, while faults in
 * a field carry that field's path, prefixed by a base path when the state sits inside a larger
 * document. Encoding tests fix key order, number spelling and the refusal of values JSON has no
 * form for. Round trips join the two sides, down to a zero's sign.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "extension/model/activity_json.hpp"
#include "extension/model/recording_activity_attributes.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_encoder.hpp"

namespace brindlex {
namespace {

using platform::Date;
using Kind = platform::DecodingError::Kind;

// What a failed decode must report. The path is compared as rendered text: keys joined by dots, or
// "(top level)" when the error has no key.
struct Failure {
  Kind kind;
  std::string_view path;
};

// Field by field, elapsed by bit pattern, so that a decoder that flips a zero's sign or loses a
// NaN is caught; equality has its own tests.
void expectSameFields(const ContentState& actual, const ContentState& expected, std::string_view context) {
  EXPECT_EQ(actual.phase, expected.phase) << context;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual.elapsed), std::bit_cast<std::uint64_t>(expected.elapsed))
      << context << ": elapsed " << actual.elapsed;
  EXPECT_EQ(actual.runningSince.has_value(), expected.runningSince.has_value()) << context;
  // A mismatch in presence has already been reported above, and EXPECT_EQ goes on after a failure,
  // so this guard keeps an empty optional from being dereferenced.
  if (actual.runningSince && expected.runningSince) {
    EXPECT_EQ(actual.runningSince->secondsSinceReferenceDate, expected.runningSince->secondsSinceReferenceDate)
        << context;
  }
  EXPECT_EQ(actual.detail, expected.detail) << context;
}

TEST(ContentStateDecoding, EachValidAndInvalidForm) {
  struct Case {
    std::string_view json;
    std::variant<ContentState, Failure> expected;
  };
  // A number too large for a double is a fault of the whole text, so 1e400 fails at "(top level)"
  // although it is the value of elapsed. Null counts as absent for the two optional fields, but
  // for phase and elapsed it gives valueNotFound, a different kind from a missing key. The last
  // two texts are ordinary literals because a raw one would keep \xff as four characters instead
  // of one byte.
  const Case cases[] = {
      // All four keys, and each optional one left out or null.
      {R"({"phase":"recording","elapsed":12.5,"runningSince":700000000.25,"detail":"Mic busy"})",
       ContentState{Phase::recording, 12.5, Date{700000000.25}, "Mic busy"}},
      {R"({"phase":"paused","elapsed":3})", ContentState{Phase::paused, 3, {}, {}}},
      {R"({"elapsed":3,"phase":"saved"})", ContentState{Phase::saved, 3, {}, {}}},
      {R"({"phase":"interrupted","elapsed":1,"detail":null})", ContentState{Phase::interrupted, 1, {}, {}}},
      {R"({"phase":"interrupted","elapsed":1,"runningSince":null})", ContentState{Phase::interrupted, 1, {}, {}}},
      {R"({"phase":"saving","elapsed":1,"detail":""})", ContentState{Phase::saving, 1, {}, ""}},
      {R"({"phase":"recording","elapsed":0,"runningSince":-978307200})",
       ContentState{Phase::recording, 0, Date{-978307200}, {}}},
      // Extra keys, near-miss spellings of known keys among them, are ignored.
      {R"({"phase":"paused","elapsed":2,"Phase":"bogus","ELAPSED":"x","extra":{"phase":1},"list":[null]})",
       ContentState{Phase::paused, 2, {}, {}}},
      // Numbers: integers, negatives, signed zeros, and integers wider than 64 bits.
      {R"({"phase":"paused","elapsed":-0.0})", ContentState{Phase::paused, -0.0, {}, {}}},
      {R"({"phase":"paused","elapsed":-5})", ContentState{Phase::paused, -5, {}, {}}},
      {R"({"phase":"paused","elapsed":1e308})", ContentState{Phase::paused, 1e308, {}, {}}},
      {R"({"phase":"paused","elapsed":123456789012345678901234567890})",
       ContentState{Phase::paused, 123456789012345678901234567890.0, {}, {}}},
      // Text comes back unescaped, exactly as written.
      {R"({"phase":"interrupted","elapsed":1,"detail":"caf\u00e9 \"call\"\n\ud83d\ude00"})",
       ContentState{Phase::interrupted, 1, {}, "caf\u00e9 \"call\"\n\U0001F600"}},

      // Phase: only the five raw values, exactly.
      {R"({"phase":"Recording","elapsed":1})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":"PAUSED","elapsed":1})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":"paused ","elapsed":1})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":"","elapsed":1})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":"stopped","elapsed":1})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":1,"elapsed":1})", Failure{Kind::typeMismatch, "phase"}},
      {R"({"phase":["paused"],"elapsed":1})", Failure{Kind::typeMismatch, "phase"}},
      {R"({"phase":null,"elapsed":1})", Failure{Kind::valueNotFound, "phase"}},
      {R"({"elapsed":1})", Failure{Kind::keyNotFound, "phase"}},
      // Elapsed: required, a number.
      {R"({"phase":"paused","runningSince":1,"detail":"d"})", Failure{Kind::keyNotFound, "elapsed"}},
      {R"({"phase":"paused","elapsed":null})", Failure{Kind::valueNotFound, "elapsed"}},
      {R"({"phase":"paused","elapsed":"3"})", Failure{Kind::typeMismatch, "elapsed"}},
      {R"({"phase":"paused","elapsed":true})", Failure{Kind::typeMismatch, "elapsed"}},
      {R"({"phase":"paused","elapsed":{}})", Failure{Kind::typeMismatch, "elapsed"}},
      // Optional fields must still have the right type when present.
      {R"({"phase":"paused","elapsed":1,"runningSince":"2024-01-01"})", Failure{Kind::typeMismatch, "runningSince"}},
      {R"({"phase":"paused","elapsed":1,"detail":7})", Failure{Kind::typeMismatch, "detail"}},
      {R"({"phase":"paused","elapsed":1,"detail":false})", Failure{Kind::typeMismatch, "detail"}},
      // The first failure in field order decides.
      {R"({"phase":"Paused","elapsed":"x"})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":"paused","detail":7})", Failure{Kind::keyNotFound, "elapsed"}},
      // A known key twice: refused, whichever copy is valid.
      {R"({"phase":"paused","elapsed":1,"phase":"saved"})", Failure{Kind::dataCorrupted, "phase"}},
      {R"({"phase":"paused","elapsed":1,"detail":null,"detail":"x"})", Failure{Kind::dataCorrupted, "detail"}},
      // Not an object, or not JSON at all.
      {R"(["paused",1])", Failure{Kind::typeMismatch, "(top level)"}},
      {R"("paused")", Failure{Kind::typeMismatch, "(top level)"}},
      {R"(null)", Failure{Kind::valueNotFound, "(top level)"}},
      {R"()", Failure{Kind::dataCorrupted, "(top level)"}},
      {R"({"phase":"paused","elapsed":1)", Failure{Kind::dataCorrupted, "(top level)"}},
      {R"({"phase":"paused","elapsed":1,})", Failure{Kind::dataCorrupted, "(top level)"}},
      {R"({'phase':'paused','elapsed':1})", Failure{Kind::dataCorrupted, "(top level)"}},
      {R"({"phase":"paused","elapsed":NaN})", Failure{Kind::dataCorrupted, "(top level)"}},
      {R"({"phase":"paused","elapsed":1e400})", Failure{Kind::dataCorrupted, "(top level)"}},
      {R"({"phase":"paused","elapsed":-1e400})", Failure{Kind::dataCorrupted, "(top level)"}},
      {"{\"phase\":\"paused\",\"elapsed\":1,\"detail\":\"\xff\"}", Failure{Kind::dataCorrupted, "(top level)"}},
      {"{\"phase\":\"paused\",\"elapsed\":1,\"detail\":\"\xc0\xaf\"}", Failure{Kind::dataCorrupted, "(top level)"}},
  };
  // One decoder serves the whole table, so anything a failed decode left behind would show in the
  // cases after it.
  platform::JsonDecoder decoder;
  for (const Case& c : cases) {
    const auto state = decoder.decode<ContentState>(c.json);
    if (const auto* expected = std::get_if<ContentState>(&c.expected)) {
      ASSERT_TRUE(state) << c.json << ": " << state.error().description();
      expectSameFields(*state, *expected, c.json);
    } else {
      const Failure& failure = std::get<Failure>(c.expected);
      ASSERT_FALSE(state) << c.json;
      EXPECT_EQ(platform::name(state.error().kind), platform::name(failure.kind)) << c.json;
      EXPECT_EQ(state.error().codingPath.toString(), failure.path) << c.json;
    }
  }
}

TEST(ContentStateDecoding, AnIntegerMinusZeroIsZeroWhileADecimalMinusZeroKeepsItsSign) {
  // Written as an integer, -0 is the integer zero, which has no sign; written with a fraction
  // or an exponent it is the double -0.0, and stays so through decoding and encoding.
  struct Case {
    const char* elapsed;
    bool negative;
    // What encoding the decoded state must give. "-0" comes back as "0" because its sign was lost,
    // while "-0e0" and "-0.000e+3" both settle on the one spelling "-0.0".
    const char* reEncoded;
  };
  const Case cases[] = {
      {"-0", false, "0"},     {"0", false, "0"},           {"-0.0", true, "-0.0"},
      {"-0e0", true, "-0.0"}, {"-0.000e+3", true, "-0.0"},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({"phase":"paused","elapsed":)") + c.elapsed + "}";
    const auto state = decodeContentState(json);
    ASSERT_TRUE(state.has_value()) << json;
    EXPECT_EQ(state->elapsed, 0.0) << json;
    EXPECT_EQ(std::signbit(state->elapsed), c.negative) << json;
    EXPECT_EQ(encodeJson(*state).value(), std::string(R"({"phase":"paused","elapsed":)") + c.reEncoded + "}") << json;
  }
}

TEST(ContentStateDecoding, ErrorsSayWhatWasWrong) {
  struct Case {
    std::string_view json;
    std::string_view description;
  };
  // Byte offsets count from 0. In the last text the colon is at byte 27 and 1e400 starts at 28, so
  // the offset is that of the number's first character and not of its end.
  const Case cases[] = {
      {R"({"phase":"Recording","elapsed":1})", R"(phase: invalid raw value "Recording")"},
      {R"({"phase":"paused"})", "elapsed: key not found"},
      {R"({"phase":"paused","elapsed":null})", "elapsed: expected a number, found null"},
      {R"({"phase":"paused","elapsed":1,"detail":[]})", "detail: expected text, found an array"},
      {R"({"phase":"paused","elapsed":1,"elapsed":2})", "elapsed: duplicate key"},
      {R"({"phase":"paused","elapsed":1e400})", "(top level): not valid json at byte 28: number out of range"},
  };
  for (const Case& c : cases) {
    const auto state = decodeContentState(c.json);
    ASSERT_FALSE(state) << c.json;
    EXPECT_EQ(state.error().description(), c.description);
  }
  // The 1 sits at byte 28 and the comma at 29, so the error lies at the closing brace, byte 30,
  // where another key was due.
  const auto notJson = decodeContentState(R"({"phase":"paused","elapsed":1,})");
  ASSERT_FALSE(notJson);
  EXPECT_EQ(notJson.error().byteOffset, 30u);
}

// A push payload is parsed once; the content state inside is decoded where it sits, and its
// errors name the whole path.
TEST(ContentStateDecoding, InsideAPushPayload) {
  // Where the nested value lies in the payload. The decoder is handed that value without its
  // surroundings, so the path must be passed in for errors to name it in full.
  const platform::CodingPath base{"aps", "content-state"};
  struct Case {
    std::string_view contentState;
    std::optional<Failure> failure;
  };
  const Case cases[] = {
      {R"({"phase":"recording","elapsed":4,"runningSince":726000000})", std::nullopt},
      {R"({"phase":"Recording","elapsed":4})", Failure{Kind::dataCorrupted, "aps.content-state.phase"}},
      {R"({"phase":"recording"})", Failure{Kind::keyNotFound, "aps.content-state.elapsed"}},
      {R"({"phase":"recording","elapsed":4,"detail":1})", Failure{Kind::typeMismatch, "aps.content-state.detail"}},
      {R"("recording")", Failure{Kind::typeMismatch, "aps.content-state"}},
  };
  platform::JsonDocument document;
  for (const Case& c : cases) {
    const std::string payload = R"({"aps":{"timestamp":1700000000,"event":"update","content-state":)" +
                                std::string(c.contentState) + R"(,"stale-date":1700003600}})";
    const auto root = document.parse(payload);
    ASSERT_TRUE(root) << payload;
    const auto nested = root->find("aps")->find("content-state");
    ASSERT_TRUE(nested);
    // Keys are appended to base as decoding goes down: a bad phase gives aps.content-state.phase,
    // while the bare string "recording" fails at the base itself, aps.content-state, and not at
    // "(top level)".
    const auto state = platform::JsonDecoder::decode<ContentState>(*nested, base);
    if (!c.failure) {
      ASSERT_TRUE(state) << state.error().description();
      expectSameFields(*state, ContentState{Phase::recording, 4, Date{726000000}, {}}, payload);
    } else {
      ASSERT_FALSE(state) << payload;
      EXPECT_EQ(platform::name(state.error().kind), platform::name(c.failure->kind)) << payload;
      EXPECT_EQ(state.error().codingPath.toString(), c.failure->path) << payload;
    }
  }
}

// Exact text is compared, so key order, spacing and number spelling are all part of what is fixed.
// An absent optional leaves its key out instead of writing null, yet an empty detail is written as
// "".
TEST(ContentStateEncoding, KeysInFieldOrderAndAbsentOptionalsLeftOut) {
  struct Case {
    ContentState state;
    std::string_view json;
  };
  // Whole numbers are written without a fraction, as 3 and -1, but -0.0 keeps its own: written as
  // -0 it would decode to an unsigned zero. In the last case the ellipsis has to stand in an
  // ordinary literal, since a raw one would keep the backslash and the digits; the encoder writes
  // that character as is and escapes the quotes, backslash and newline.
  const Case cases[] = {
      {{Phase::paused, 3, {}, {}}, R"({"phase":"paused","elapsed":3})"},
      {{Phase::recording, 12.5, Date{700000000.25}, "Mic busy"},
       R"({"phase":"recording","elapsed":12.5,"runningSince":700000000.25,"detail":"Mic busy"})"},
      {{Phase::interrupted, 0.1, {}, ""}, R"({"phase":"interrupted","elapsed":0.1,"detail":""})"},
      {{Phase::saving, -0.0, Date{-1}, {}}, R"({"phase":"saving","elapsed":-0.0,"runningSince":-1})"},
      {{Phase::saved, 1e21, {}, "\"q\"\\\n\u2026"},
       R"({"phase":"saved","elapsed":1e+21,"detail":"\"q\"\\\n)"
       "\u2026"
       R"("})"},
  };
  for (const Case& c : cases) {
    const auto json = encodeJson(c.state);
    ASSERT_TRUE(json) << json.error().description();
    EXPECT_EQ(*json, c.json);
  }
}

TEST(ContentStateEncoding, RoundTripsEveryField) {
  // Values that a careless number or text conversion would change: a third needs all its digits,
  // 5e-324 is the smallest positive double, and -1.7976931348623157e308 the lowest finite one. The
  // explicit length 12 keeps the text from ending at its embedded nul. 9007199254740993 is 2^53 +
  // 1, which a double can't hold, so that state already starts out with 9007199254740992.
  const ContentState states[] = {
      {Phase::recording, 0, {}, {}},
      {Phase::paused, -0.0, Date{0}, ""},
      {Phase::interrupted, 1.0 / 3, Date{-123.456}, "Call in progress \u2014 caf\u00e9"},
      {Phase::saving, 5e-324, Date{63113904000.0}, "x"},
      {Phase::saved, -1.7976931348623157e308, {}, std::string("nul \0 inside", 12)},
      {Phase::recording, 9007199254740993.0, Date{1e-9}, "cafe\u0301"},  // NFD stays NFD
  };
  platform::JsonDecoder decoder;
  for (const ContentState& state : states) {
    const auto json = encodeJson(state);
    ASSERT_TRUE(json) << json.error().description();
    const auto back = decoder.decode<ContentState>(*json);
    ASSERT_TRUE(back) << *json << ": " << back.error().description();
    expectSameFields(*back, state, *json);
  }
}

// JSON has no spelling for NaN or infinity, and its text must be UTF-8, so encoding fails with the
// field's path and writes no substitute.
TEST(ContentStateEncoding, RefusesWhatJsonCantHoldAtItsPath) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    ContentState state;
    std::string_view description;
  };
  // The last two details are a lead byte with nothing after it and the three-byte form of a
  // surrogate, both forbidden in UTF-8.
  const Case cases[] = {
      {{Phase::paused, nan, {}, {}}, "elapsed: non-finite number nan"},
      {{Phase::paused, inf, {}, {}}, "elapsed: non-finite number inf"},
      {{Phase::paused, -inf, Date{nan}, {}}, "elapsed: non-finite number -inf"},  // the first failure decides
      {{Phase::recording, 1, Date{nan}, {}}, "runningSince: non-finite date nan"},
      {{Phase::recording, 1, Date{inf}, "ok"}, "runningSince: non-finite date inf"},
      {{Phase::interrupted, 1, {}, "\xc3"}, "detail: ill-formed utf-8 text"},
      {{Phase::interrupted, 1, {}, "\xed\xa0\x80"}, "detail: ill-formed utf-8 text"},
  };
  for (const Case& c : cases) {
    const auto json = encodeJson(c.state);
    ASSERT_FALSE(json) << c.description;
    EXPECT_EQ(platform::name(json.error().kind), "invalidValue");
    EXPECT_EQ(json.error().description(), c.description);
  }
  // The first state has a NaN elapsed; with a starting path of "state" its error must read
  // state.elapsed, just as a base path works in decoding.
  const auto nested = platform::JsonEncoder::encode(cases[0].state, platform::CodingPath{"state"});
  ASSERT_FALSE(nested);
  EXPECT_EQ(nested.error().codingPath.toString(), "state.elapsed");
}

}  // namespace
}  // namespace brindlex
