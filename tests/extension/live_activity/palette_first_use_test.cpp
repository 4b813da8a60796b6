// Alone in its process, so that the reads below are the palette's first ones, made while this
// file's globals are initialised, before main. (Racing first reads from threads prove nothing
// here: each colour's initialiser is a constant, made before any code runs.)

#include <gtest/gtest.h>

#include <array>

#include "extension/live_activity/palette.hpp"

namespace brindlex {
namespace {

using Reader = const platform::Color& (*)() noexcept;
const std::array<Reader, 4> readers{backgroundPurple, accentCream, accentYellow, recordingRed};

// Read before main, in whatever order the linker put the files: a palette kept in globals of
// its own file, rather than made on first use, could still be zero here.
const std::array<platform::Color, 4> readBeforeMain{backgroundPurple(), accentCream(), accentYellow(), recordingRed()};

TEST(PaletteFirstUse, AReadBeforeMainSeesTheFinishedColour) {
  const std::array<const char*, 4> names{"backgroundPurple", "accentCream", "accentYellow", "recordingRed"};
  const std::array<std::array<int, 3>, 4> bytes{{{38, 0, 62}, {255, 236, 176}, {255, 232, 128}, {245, 63, 54}}};
  for (std::size_t i = 0; i < readers.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(readBeforeMain[i].name, names[i]);
    EXPECT_EQ(readBeforeMain[i].red, bytes[i][0] / 255.0);
    EXPECT_EQ(readBeforeMain[i].green, bytes[i][1] / 255.0);
    EXPECT_EQ(readBeforeMain[i].blue, bytes[i][2] / 255.0);
    EXPECT_EQ(readBeforeMain[i].opacity, 1.0);
    EXPECT_EQ(readBeforeMain[i], readers[i]());
  }
}

}  // namespace
}  // namespace brindlex
