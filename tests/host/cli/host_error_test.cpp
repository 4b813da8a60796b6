// The one printed form of the host's errors.
#include <gtest/gtest.h>

#include "host/error/host_error.hpp"

namespace {

using brindlex::host::errorLines;
using brindlex::host::HostError;

// The place stands between "error: " and the message. An empty place is left out together with its
// colon.
TEST(HostError, PrintsItsPlaceThenWhatIsWrongEachFaultOnALineOfItsOwn) {
  EXPECT_EQ(errorLines(HostError::usage("--locale", "\"xx\" is not a known language")),
            "error: --locale: \"xx\" is not a known language");
  EXPECT_EQ(errorLines(HostError::data("", "cannot read standard input")), "error: cannot read standard input");

  HostError faults = HostError::data("", "BadTimestamp: typeMismatch at aps.timestamp: expected a number");
  // Further faults go into `more`. Each gets its own "error: " prefix, and the lines are joined
  // without a line break after the last.
  faults.more.push_back(HostError::data("aps.alert", "expected an object"));
  EXPECT_EQ(errorLines(faults),
            "error: BadTimestamp: typeMismatch at aps.timestamp: expected a number\n"
            "error: aps.alert: expected an object");
}

// The place and the message have no part in the code: usage gives 2 and data gives 1.
TEST(HostError, TheKindDecidesTheExitCode) {
  EXPECT_EQ(HostError::usage("", "x").exitCode(), 2);
  EXPECT_EQ(HostError::data("", "x").exitCode(), 1);
}

}  // namespace
