/*
 * Checks the keyed coder end to end with two small records, one nested in the other. Each record
 * lists its keys and members in a table, and encodeFields and decodeFields walk that table to
 * write or read JSON. The tests follow values through a round trip, then check the kind, path and
 * message of errors in both directions. Further types break the encoder's rules on purpose, to
 * show that it reports an error instead of returning malformed JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

#include "platform/coder/coding_fields.hpp"
#include "platform/coder/coding_key.hpp"
#include "platform/coder/decoder.hpp"
#include "platform/coder/encoder.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_encoder.hpp"

// A small record family of the test's own, to check the coder apart from any product type.
namespace sample {

enum class Mood : unsigned char { calm, busy };
inline constexpr platform::EnumText<Mood> moodRawValues[] = {{Mood::calm, "calm"}, {Mood::busy, "busy"}};
// The parameter is unnamed because only its type matters: it selects the table for this enum. The
// coder gets the JSON text of a Mood from here.
constexpr const auto& rawValueTable(Mood) noexcept { return moodRawValues; }

// A record with two required members and one optional. An empty optional is left out of the JSON,
// while mood and when must be present to decode.
struct Inner {
  enum class CodingKeys : unsigned char { mood, when, on };
  Mood mood = Mood::calm;
  platform::Date when;
  std::optional<bool> on;

  std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const;
  // Static, because decoding yields a whole new record or an error and never a half-filled object.
  static std::expected<Inner, platform::DecodingError> decode(const platform::Decoder& decoder);
};
inline constexpr platform::EnumText<Inner::CodingKeys> innerKeys[] = {
    {Inner::CodingKeys::mood, "mood"}, {Inner::CodingKeys::when, "when"}, {Inner::CodingKeys::on, "on"}};
// Same pattern as rawValueTable, but for member names rather than values.
constexpr const auto& codingKeyTable(Inner::CodingKeys) noexcept { return innerKeys; }

// Holds the inner record twice, once required and once optional, so that errors from the same type
// can be told apart by path, such as inner.when and spare.when.
struct Outer {
  enum class CodingKeys : unsigned char { name, inner, spare };
  std::string name;
  Inner inner;
  std::optional<Inner> spare;

  std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const;
  static std::expected<Outer, platform::DecodingError> decode(const platform::Decoder& decoder);
};
inline constexpr platform::EnumText<Outer::CodingKeys> outerKeys[] = {
    {Outer::CodingKeys::name, "name"}, {Outer::CodingKeys::inner, "inner"}, {Outer::CodingKeys::spare, "spare"}};
constexpr const auto& codingKeyTable(Outer::CodingKeys) noexcept { return outerKeys; }

// Ties each key to the member it fills. The order here is the order of the members in the JSON.
// The tuples stand after the records because a pointer to a member needs the member declared, and
// before the functions below, which use them.
constexpr auto innerFields = std::tuple{
    platform::codingField(Inner::CodingKeys::mood, &Inner::mood),
    platform::codingField(Inner::CodingKeys::when, &Inner::when),
    platform::codingField(Inner::CodingKeys::on, &Inner::on),
};
constexpr auto outerFields = std::tuple{
    platform::codingField(Outer::CodingKeys::name, &Outer::name),
    platform::codingField(Outer::CodingKeys::inner, &Outer::inner),
    platform::codingField(Outer::CodingKeys::spare, &Outer::spare),
};

// Encoding and decoding share one field list, so a member added to the list is handled in both
// directions.
std::expected<void, platform::EncodingError> Inner::encode(platform::Encoder& encoder) const {
  return platform::encodeFields(encoder, *this, innerFields);
}
std::expected<Inner, platform::DecodingError> Inner::decode(const platform::Decoder& decoder) {
  return platform::decodeFields<Inner>(decoder, innerFields);
}
std::expected<void, platform::EncodingError> Outer::encode(platform::Encoder& encoder) const {
  return platform::encodeFields(encoder, *this, outerFields);
}
std::expected<Outer, platform::DecodingError> Outer::decode(const platform::Decoder& decoder) {
  return platform::decodeFields<Outer>(decoder, outerFields);
}

// A type that misuses its encoder, to check the encoder stays sound anyway.
struct WritesNothing {
  // Claims success without writing, which would leave an empty document if the encoder trusted the
  // result.
  std::expected<void, platform::EncodingError> encode(platform::Encoder&) const { return {}; }
};
struct WritesTwice {
  std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const {
    // Returns early if the first write fails, so the error seen by the test comes from the second
    // value.
    if (auto first = encoder.encode(1.0); !first) return first;
    return encoder.encode(2.0);
  }
};
struct WritesKeyTwice {
  std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const {
    auto container = encoder.container<Inner::CodingKeys>();
    if (auto first = container.encode(Inner::CodingKeys::on, true); !first) return first;
    // Writes the same key with a different value; the error must name the key.
    return container.encode(Inner::CodingKeys::on, false);
  }
};
struct ReopensContainer {
  std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const {
    auto first = encoder.container<Inner::CodingKeys>();
    if (auto written = first.encode(Inner::CodingKeys::mood, Mood::busy); !written) return written;
    // Takes a second container while the first still exists. Both must write into one object, with
    // the comma between mood and on.
    auto second = encoder.container<Inner::CodingKeys>();
    return second.encodeNil(Inner::CodingKeys::on);
  }
};

}  // namespace sample

namespace platform {
namespace {

using Kind = DecodingError::Kind;

TEST(CodingKey, TextsMatchExactlyAndKeysHaveNoOtherForm) {
  using Key = sample::Outer::CodingKeys;
  // These checks run at compile time, so they also prove that the key functions work in constant
  // expressions.
  static_assert(CodingKey<Key>);
  static_assert(codingKeyCount<Key> == 3);
  static_assert(stringValue(Key::spare) == "spare");
  static_assert(codingKeyNamed<Key>("inner") == Key::inner);
  // Near misses: other case, a trailing space, empty text, and digits, which must not be taken as
  // a key's position.
  for (const std::string_view text : {"Inner", "INNER", "inner ", "", "0", "1"}) {
    EXPECT_EQ(codingKeyNamed<Key>(text), std::nullopt) << text;
  }
  // The view is six bytes long and ends in a NUL. A comparison that stopped at the NUL would
  // wrongly match "inner".
  EXPECT_EQ(codingKeyNamed<Key>(std::string_view("inner\0", 6)), std::nullopt);
}

TEST(KeyedCoding, NestedRecordsRoundTrip) {
  // The spare record is present but holds only defaults, so it is written with mood and when and
  // without on.
  const sample::Outer outer{"n\u00e9", {sample::Mood::busy, Date{-1.5}, true}, sample::Inner{}};
  const auto json = JsonEncoder::encode(outer);
  ASSERT_TRUE(json) << json.error().description();
  EXPECT_EQ(*json, R"({"name":"n)"
                   "\u00e9"
                   R"(","inner":{"mood":"busy","when":-1.5,"on":true},"spare":{"mood":"calm","when":0}})");
  JsonDecoder decoder;
  const auto back = decoder.decode<sample::Outer>(*json);
  ASSERT_TRUE(back) << back.error().description();
  EXPECT_EQ(back->name, outer.name);
  EXPECT_EQ(back->inner.mood, sample::Mood::busy);
  EXPECT_EQ(back->inner.when, Date{-1.5});
  EXPECT_EQ(back->inner.on, true);
  ASSERT_TRUE(back->spare);
  // The absent member comes back as an empty optional, not as false.
  EXPECT_EQ(back->spare->on, std::nullopt);
}

TEST(KeyedCoding, DecodingErrorsNameTheirKindAndPath) {
  struct Case {
    std::string_view json;
    Kind kind;
    std::string_view path;
    std::string_view message;
  };
  // The path names the innermost key concerned, and the top level has its own text. Null where an
  // object is needed gives valueNotFound, while another type gives typeMismatch. Fields are read
  // in table order and the first error ends decoding, so {"name":1,"inner":{}} reports name and
  // not the missing mood. A known key given twice is refused even if both values agree. The last
  // case has a long raw value, which the message cuts with an ellipsis between whole characters,
  // not inside a two-byte one.
  const Case cases[] = {
      {R"([])", Kind::typeMismatch, "(top level)", "expected an object, found an array"},
      {R"(null)", Kind::valueNotFound, "(top level)", "expected an object, found null"},
      {R"({"inner":{"mood":"calm","when":0}})", Kind::keyNotFound, "name", "key not found"},
      {R"({"name":1,"inner":{}})", Kind::typeMismatch, "name", "expected text, found a number"},
      {R"({"name":"a","inner":{"mood":"calm"}})", Kind::keyNotFound, "inner.when", "key not found"},
      {R"({"name":"a","inner":{"mood":"Calm","when":0}})", Kind::dataCorrupted, "inner.mood",
       R"(invalid raw value "Calm")"},
      {R"({"name":"a","inner":{"mood":["calm"],"when":0}})", Kind::typeMismatch, "inner.mood",
       "expected text, found an array"},
      {R"({"name":"a","inner":{"mood":"calm","when":"now"}})", Kind::typeMismatch, "inner.when",
       "expected a number, found text"},
      {R"({"name":"a","inner":{"mood":"calm","when":0,"on":1}})", Kind::typeMismatch, "inner.on",
       "expected a boolean, found a number"},
      {R"({"name":"a","inner":{"mood":"calm","when":0},"spare":true})", Kind::typeMismatch, "spare",
       "expected an object, found a boolean"},
      {R"({"name":"a","inner":null})", Kind::valueNotFound, "inner", "expected an object, found null"},
      {R"({"name":"a","inner":{"mood":"calm","when":0,"when":1}})", Kind::dataCorrupted, "inner.when", "duplicate key"},
      {R"({"name":"a","name":"a","inner":{"mood":"calm","when":0}})", Kind::dataCorrupted, "name", "duplicate key"},
      {R"({"name":"a","inner":{"mood":"calm","when":0},"spare":{"mood":"x)"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9"
       R"(","when":0}})",
       Kind::dataCorrupted, "spare.mood",
       "invalid raw value \"x\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026\""},
  };
  JsonDecoder decoder;
  for (const Case& c : cases) {
    const auto outer = decoder.decode<sample::Outer>(c.json);
    ASSERT_FALSE(outer) << c.json;
    // Compares the names so that a failure prints readable text instead of a bare enum value.
    EXPECT_EQ(name(outer.error().kind), name(c.kind)) << c.json;
    EXPECT_EQ(outer.error().codingPath.toString(), c.path) << c.json;
    EXPECT_EQ(outer.error().message, c.message) << c.json;
    EXPECT_EQ(outer.error().description(), std::string(c.path) + ": " + std::string(c.message)) << c.json;
  }
}

TEST(KeyedCoding, UnknownKeysAndTheirDuplicatesAreIgnored) {
  JsonDecoder decoder;
  // "Name" differs from "name" in case and so counts as unknown, and x may appear twice because no
  // field reads it. A null spare decodes like a missing one.
  const auto outer = decoder.decode<sample::Outer>(
      R"({"x":1,"x":[2],"name":"a","Name":"b","inner":{"mood":"calm","when":3,"More":{}},"spare":null})");
  ASSERT_TRUE(outer) << outer.error().description();
  EXPECT_EQ(outer->name, "a");
  EXPECT_EQ(outer->inner.when, Date{3});
  EXPECT_FALSE(outer->spare);
}

TEST(KeyedCoding, ValuesInsideALargerDocumentNameTheirFullPath) {
  JsonDocument document;
  const auto root = document.parse(R"({"aps":{"content-state":{"name":"a","inner":{"mood":"calm"}}}})");
  ASSERT_TRUE(root);
  const JsonValue nested = *root->find("aps")->find("content-state");
  // Decoding starts at a value inside the document, which doesn't know its own position. The
  // caller supplies the outer path, and the keys found on the way down are added to it.
  const auto outer = JsonDecoder::decode<sample::Outer>(nested, CodingPath{"aps", "content-state"});
  ASSERT_FALSE(outer);
  EXPECT_EQ(outer.error().kind, Kind::keyNotFound);
  EXPECT_EQ(outer.error().codingPath.toString(), "aps.content-state.inner.when");
}

TEST(KeyedCoding, ContainerReportsPresenceAndNull) {
  JsonDocument document;
  const auto root = document.parse(R"({"mood":null,"when":1})");
  ASSERT_TRUE(root);
  // No base path and no parent link, so the paths of errors start at this object.
  const Decoder decoder(*root, nullptr, nullptr);
  const auto container = decoder.container<sample::Inner::CodingKeys>();
  ASSERT_TRUE(container);
  using Key = sample::Inner::CodingKeys;
  EXPECT_TRUE(container->contains(Key::mood));
  EXPECT_FALSE(container->contains(Key::on));
  // decodeNil separates three states: true for null, false for another value, and an error for a
  // missing key.
  EXPECT_EQ(container->decodeNil(Key::mood), true);
  EXPECT_EQ(container->decodeNil(Key::when), false);
  EXPECT_EQ(container->decodeNil(Key::on).error().kind, Kind::keyNotFound);
  // decodeIfPresent treats a missing key and a null alike. value() throws if the result is an
  // error, so an error can't pass for an empty optional.
  EXPECT_EQ(container->decodeIfPresent<bool>(Key::on).value(), std::nullopt);
  EXPECT_EQ(container->decodeIfPresent<sample::Mood>(Key::mood).value(), std::nullopt);
  // Asking for a JsonValue hands back the value as parsed, without converting it.
  EXPECT_EQ(container->decode<JsonValue>(Key::when)->number(), 1.0);
}

TEST(KeyedCoding, EncodingRefusesWhatJsonCantHoldAndReturnsNothingPartial) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    sample::Outer value;
    std::string_view path;
    std::string_view message;
  };
  // JSON has no text for NaN or infinity, and its strings must be valid UTF-8. The second case has
  // a sound inner date and a bad spare one, so the path must point to spare. In "\xc3(" a two-byte
  // lead is followed by a plain character.
  const Case cases[] = {
      {{"a", {sample::Mood::calm, Date{nan}, {}}, {}}, "inner.when", "non-finite date nan"},
      {{"a", {sample::Mood::calm, Date{0}, {}}, sample::Inner{sample::Mood::busy, Date{-inf}, {}}},
       "spare.when",
       "non-finite date -inf"},
      {{"\xc3(", {}, {}}, "name", "ill-formed utf-8 text"},
      {{"\xed\xa0\x80", {}, {}}, "name", "ill-formed utf-8 text"},  // an encoded surrogate
  };
  for (const Case& c : cases) {
    const auto json = JsonEncoder::encode(c.value);
    ASSERT_FALSE(json) << c.path;
    EXPECT_EQ(name(json.error().kind), "invalidValue");
    EXPECT_EQ(json.error().codingPath.toString(), c.path);
    EXPECT_EQ(json.error().message, c.message);

    // In the second case several members precede the bad one, so output has begun when the error
    // appears. The caller's text must stay as it was.
    std::string buffer = "kept";
    EXPECT_FALSE(JsonEncoder::encodeInto(buffer, c.value));
    EXPECT_EQ(buffer, "kept");
  }
  // A starting path is put before the keys, as when decoding.
  const auto prefixed = JsonEncoder::encode(cases[0].value, CodingPath{"state"});
  ASSERT_FALSE(prefixed);
  EXPECT_EQ(prefixed.error().description(), "state.inner.when: non-finite date nan");
  // A bare double is reported as a number, whereas the same value inside a Date is called a date.
  EXPECT_EQ(JsonEncoder::encode(inf).error().description(), "(top level): non-finite number inf");
}

TEST(KeyedCoding, MisusedEncodersFailInsteadOfWritingBadJson) {
  // Both faults concern the document as a whole: JSON text must hold exactly one value.
  EXPECT_EQ(JsonEncoder::encode(sample::WritesNothing{}).error().message, "no value written");
  EXPECT_EQ(JsonEncoder::encode(sample::WritesTwice{}).error().message, "more than one value written");
  const auto twice = JsonEncoder::encode(sample::WritesKeyTwice{});
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.error().description(), "on: key written twice");
  // Asking for the container again continues the same object.
  EXPECT_EQ(JsonEncoder::encode(sample::ReopensContainer{}), R"({"mood":"busy","on":null})");
}

TEST(KeyedCoding, SingleValuesRoundTrip) {
  JsonDecoder decoder;
  // The values include a repeating fraction, a subnormal and a negative zero. The sign is compared
  // separately because 0.0 and -0.0 are equal.
  for (const double value : {0.0, -0.0, 0.1, 1.0 / 3, 1e300, -5e-324, 9007199254740993.0, 123456.0}) {
    const auto json = JsonEncoder::encode(value);
    ASSERT_TRUE(json);
    const auto back = decoder.decode<double>(*json);
    ASSERT_TRUE(back) << *json;
    EXPECT_EQ(*back, value) << *json;
    EXPECT_EQ(std::signbit(*back), std::signbit(value)) << *json;
  }
  using namespace std::string_literals;
  // The s suffix builds the string with its full length; from a plain literal it would end at the
  // embedded NUL.
  const std::string withNul = "quote \" backslash \\ slash / controls \x01\x1f\n\t\r\b\f nul \0 done \u00e9\U0001F600"s;
  const auto json = JsonEncoder::encode(withNul);
  ASSERT_TRUE(json);
  EXPECT_EQ(decoder.decode<std::string>(*json), withNul);
  EXPECT_EQ(JsonEncoder::encode(true), "true");
  // An enum is written as its raw text, not as its number.
  EXPECT_EQ(JsonEncoder::encode(sample::Mood::busy), R"("busy")");
}

TEST(DecodingError, KindNames) {
  EXPECT_EQ(name(Kind::typeMismatch), "typeMismatch");
  EXPECT_EQ(name(Kind::valueNotFound), "valueNotFound");
  EXPECT_EQ(name(Kind::keyNotFound), "keyNotFound");
  EXPECT_EQ(name(Kind::dataCorrupted), "dataCorrupted");
  EXPECT_EQ(name(EncodingError::Kind::invalidValue), "invalidValue");
}

}  // namespace
}  // namespace platform
