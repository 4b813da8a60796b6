/*
 * Fixes when two content states are equal and what their hash is made of. The two must agree:
 * states that compare equal have to give the same hash, or an unordered set could keep both.
 * Equality is taken field by field, with number rules for elapsed and dates, so a NaN equals
 * nothing, and with composed and decomposed letters in detail counted as the same. Hashing is
 * checked by feeding a second Hasher the expected items by hand and comparing results, which makes
 * the order and content of the items part of the contract.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "extension/model/content_state_hashing.hpp"
#include "extension/model/recording_activity_attributes.hpp"
#include "platform/core/hasher.hpp"

namespace brindlex {
namespace {

using platform::Date;
using namespace std::string_view_literals;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(ContentStateEquality, FieldByField) {
  struct Case {
    std::string_view name;
    ContentState a, b;
    bool equal;
  };
  const ContentState base{Phase::interrupted, 42.5, Date{700000000}, "Call in progress"};
  // Returns a changed copy of base, so a case that compares it with base differs in the named
  // field alone, and the outcome can be put down to that field.
  auto with = [&](auto change) {
    ContentState state = base;
    change(state);
    return state;
  };
  // 42.50000000000001 rounds to the double just above 42.5, a step of 2^-47 or about 7.1e-15, so
  // no tolerance is allowed.
  const Case cases[] = {
      {"same fields", base, base, true},
      {"defaults", ContentState{}, ContentState{}, true},
      {"phase differs", base, with([](ContentState& s) { s.phase = Phase::paused; }), false},
      {"elapsed differs by one ulp", base, with([](ContentState& s) { s.elapsed = 42.50000000000001; }), false},
      {"elapsed +0.0 and -0.0", with([](ContentState& s) { s.elapsed = 0.0; }),
       with([](ContentState& s) { s.elapsed = -0.0; }), true},
      {"elapsed NaN on both sides", with([](ContentState& s) { s.elapsed = nan; }),
       with([](ContentState& s) { s.elapsed = nan; }), false},
      {"elapsed NaN on one side", with([](ContentState& s) { s.elapsed = nan; }), base, false},
      {"runningSince absent on one side", base, with([](ContentState& s) { s.runningSince.reset(); }), false},
      {"runningSince absent on both", with([](ContentState& s) { s.runningSince.reset(); }),
       with([](ContentState& s) { s.runningSince.reset(); }), true},
      {"runningSince differs", base, with([](ContentState& s) { s.runningSince = Date{700000001}; }), false},
      {"runningSince at +0.0 and -0.0", with([](ContentState& s) { s.runningSince = Date{0.0}; }),
       with([](ContentState& s) { s.runningSince = Date{-0.0}; }), true},
      {"runningSince NaN on both", with([](ContentState& s) { s.runningSince = Date{nan}; }),
       with([](ContentState& s) { s.runningSince = Date{nan}; }), false},
      {"detail absent and empty", with([](ContentState& s) { s.detail.reset(); }),
       with([](ContentState& s) { s.detail = ""; }), false},
      {"detail absent on both", with([](ContentState& s) { s.detail.reset(); }),
       with([](ContentState& s) { s.detail.reset(); }), true},
      {"detail NFC and NFD", with([](ContentState& s) { s.detail = "Caf\u00e9"; }),
       with([](ContentState& s) { s.detail = "Cafe\u0301"; }), true},
      {"detail letter case", base, with([](ContentState& s) { s.detail = "call in progress"; }), false},
      {"detail differs", base, with([](ContentState& s) { s.detail = "Call ended"; }), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    // Only equal pairs are held to equal hashes; unequal ones may collide by the rules of hashing,
    // so nothing is asserted for them.
    if (c.equal) {
      EXPECT_EQ(platform::hashValue(c.a), platform::hashValue(c.b)) << c.name;
      EXPECT_EQ(std::hash<ContentState>{}(c.a), std::hash<ContentState>{}(c.b)) << c.name;
    }
  }
}

TEST(ContentStateEquality, NaNElapsedIsUnequalEvenToItself) {
  const ContentState state{Phase::recording, nan, {}, {}};
  // A second name for the same object, so an equality that took a shortcut on matching addresses
  // would fail.
  const ContentState& same = state;
  EXPECT_FALSE(state == same);
  EXPECT_TRUE(state != same);
}

// The hash must come from exactly these items, so equal states hash alike and the presence of
// an optional field can never be confused with its value.
TEST(ContentStateHashing, FeedsExactlyTheFieldItemsInOrder) {
  struct Case {
    std::string_view name;
    ContentState state;
    std::function<void(platform::Hasher&)> feed;
  };
  // Each optional feeds a byte first, 0 for absent or 1 for present, and then its value if there
  // is one. Thus an empty detail feeds 1 and "" where an absent one feeds just 0.
  const Case cases[] = {
      {"no optionals",
       {Phase::paused, 2.5, {}, {}},
       [](platform::Hasher& h) {
         h.combine("paused"sv);
         h.combine(std::bit_cast<std::uint64_t>(2.5));
         h.combine(std::uint8_t{0});
         h.combine(std::uint8_t{0});
       }},
      {"all fields",
       {Phase::recording, 7, Date{700000000.5}, "x"},
       [](platform::Hasher& h) {
         h.combine("recording"sv);
         h.combine(std::bit_cast<std::uint64_t>(7.0));
         h.combine(std::uint8_t{1});
         hashInto(h, Date{700000000.5});
         h.combine(std::uint8_t{1});
         h.combine("x"sv);
       }},
      {"negative zero feeds zero",
       {Phase::saved, -0.0, {}, {}},
       [](platform::Hasher& h) {
         h.combine("saved"sv);
         // -0.0 has its top bit set, but it equals 0.0, whose pattern is zero; feeding the raw
         // bits would give two equal states different hashes.
         h.combine(std::uint64_t{0});
         h.combine(std::uint8_t{0});
         h.combine(std::uint8_t{0});
       }},
      {"NaN feeds its bit pattern",
       {Phase::saving, nan, {}, {}},
       [](platform::Hasher& h) {
         h.combine("saving"sv);
         // No such care is needed for NaN: it never equals anything, so no equal state has to
         // share its hash.
         h.combine(std::bit_cast<std::uint64_t>(nan));
         h.combine(std::uint8_t{0});
         h.combine(std::uint8_t{0});
       }},
      {"empty detail",
       {Phase::interrupted, 1, {}, ""},
       [](platform::Hasher& h) {
         h.combine("interrupted"sv);
         h.combine(std::bit_cast<std::uint64_t>(1.0));
         h.combine(std::uint8_t{0});
         h.combine(std::uint8_t{1});
         h.combine(""sv);
       }},
  };
  for (const Case& c : cases) {
    platform::Hasher expected;
    c.feed(expected);
    EXPECT_EQ(platform::hashValue(c.state), expected.finalize()) << c.name;
    // finalize() is called a second time on the same hasher, and the test counts on it giving the
    // same value again. The cast matches std::hash, whose result is a size_t.
    EXPECT_EQ(std::hash<ContentState>{}(c.state), static_cast<std::size_t>(expected.finalize())) << c.name;
  }
  const ContentState absent{Phase::interrupted, 1, {}, {}};
  const ContentState empty{Phase::interrupted, 1, {}, ""};
  EXPECT_NE(platform::hashValue(absent), platform::hashValue(empty));
}

TEST(PhaseHashing, FeedsTheRawValueAsText) {
  for (const Phase phase : allPhases) {
    platform::Hasher expected;
    static constexpr std::string_view names[] = {"recording", "paused", "interrupted", "saving", "saved"};
    // The phase's numeric value is used as an index, so this list has to follow the order of the
    // enumerators from 0.
    expected.combine(names[static_cast<std::size_t>(phase)]);
    EXPECT_EQ(platform::hashValue(phase), expected.finalize());
    EXPECT_EQ(std::hash<Phase>{}(phase), static_cast<std::size_t>(expected.finalize()));
  }
}

TEST(ContentStateHashing, EqualStatesShareASetSlot) {
  std::unordered_set<ContentState> states;
  states.insert({Phase::interrupted, 0.0, {}, "Caf\u00e9"});
  states.insert({Phase::interrupted, -0.0, {}, "Cafe\u0301"});
  // The first two differ in the sign of zero and in how the accent is encoded, yet count as one
  // element, which takes both equal hashes and ==. An absent and an empty detail then add one
  // each, making three.
  EXPECT_EQ(states.size(), 1u);
  states.insert({Phase::interrupted, 0.0, {}, {}});
  states.insert({Phase::interrupted, 0.0, {}, ""});
  EXPECT_EQ(states.size(), 3u);
}

}  // namespace
}  // namespace brindlex
