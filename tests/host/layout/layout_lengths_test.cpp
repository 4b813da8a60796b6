/*
 * Checks the two small values that layout passes down a tree: the length offered to a view and the
 * limit on a text's lines. Both bring their input into a normal form when they are made, so equal
 * meanings compare equal however they were worked out.
 */
#include <gtest/gtest.h>

#include "host/layout/line_limit.hpp"
#include "host/layout/proposed_size.hpp"

namespace brindlex::host {
namespace {

using Form = ProposedLength::Form;

// The form follows from the number where one is given: a computed -0.0 becomes zero and
// `unbounded` becomes infinite, so code that switches on the form needn't look at the points. A
// negative length such as -4 stays finite and bounded.
TEST(ProposedLength, EachFormIsMadeByItsNameOrFollowsFromTheLength) {
  struct Case {
    const char* name;
    ProposedLength length;
    Form form;
    bool bounded;
  };
  const Case cases[] = {
      {"unspecified", ProposedLength::unspecified(), Form::unspecified, false},
      {"default", ProposedLength{}, Form::unspecified, false},
      {"zero", ProposedLength::zero(), Form::zero, true},
      {"finite", ProposedLength::finite(36), Form::finite, true},
      {"below zero", ProposedLength::finite(-4), Form::finite, true},
      {"infinite", ProposedLength::infinite(), Form::infinite, false},
      {"worked out to zero", ProposedLength::finite(-0.0), Form::zero, true},
      {"worked out to infinity", ProposedLength::finite(unbounded), Form::infinite, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.length.form(), c.form) << c.name;
    EXPECT_EQ(c.length.isBounded(), c.bounded) << c.name;
    EXPECT_EQ(c.length.isSpecified(), c.form != Form::unspecified) << c.name;
  }
  EXPECT_EQ(ProposedLength::finite(0), ProposedLength::zero());
  EXPECT_NE(ProposedLength::zero(), ProposedLength::unspecified());
  // The fallback is for an offer that was not made. An offer of zero is a real one and keeps its
  // 0.
  EXPECT_EQ(ProposedLength::unspecified().pointsOr(10), 10);
  EXPECT_EQ(ProposedLength::zero().pointsOr(10), 0);
}

// 30 less 8 leaves 22, while 6 less 8 would be -2 and stops at zero. Infinite and unspecified
// offers have no number to take from and keep their form.
TEST(ProposedLength, InsetNeverGoesBelowZeroAndLeavesUnboundedOffersAlone) {
  EXPECT_EQ(ProposedLength::finite(30).inset(8), ProposedLength::finite(22));
  EXPECT_EQ(ProposedLength::finite(6).inset(8), ProposedLength::zero());
  EXPECT_EQ(ProposedLength::infinite().inset(8), ProposedLength::infinite());
  EXPECT_EQ(ProposedLength::unspecified().inset(8), ProposedLength::unspecified());
}

// `within` takes the smaller limit whichever side it is on, and `none` gives way to any limit.
TEST(LineLimit, IsAtLeastOneLineAndTheTighterOfTwoWins) {
  EXPECT_FALSE(LineLimit::none().isLimited());
  EXPECT_EQ(LineLimit::atMost(3).most(), 3u);
  // A text always shows its first line.
  EXPECT_EQ(LineLimit::atMost(0), LineLimit::atMost(1));
  EXPECT_EQ(LineLimit::atMost(-2).most(), 1u);
  EXPECT_EQ(LineLimit::atMost(3).within(LineLimit::atMost(2)), LineLimit::atMost(2));
  EXPECT_EQ(LineLimit::atMost(2).within(LineLimit::none()), LineLimit::atMost(2));
  EXPECT_EQ(LineLimit::none().within(LineLimit::atMost(5)), LineLimit::atMost(5));
  EXPECT_EQ(LineLimit::none().within(LineLimit::none()), LineLimit::none());
}

}  // namespace
}  // namespace brindlex::host
