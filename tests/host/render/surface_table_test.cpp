// The surface table is the one list every tool reads: a row that clashes with another would
// make `render` or the simulator pick the wrong surface, or two approved pictures one file.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "host/surface/surface_table.hpp"

namespace {

using brindlex::host::describe;
using brindlex::host::fileNameOf;
using brindlex::host::SurfaceDescription;
using brindlex::host::surfaceTable;

TEST(SurfaceTable, EveryKindHasItsOwnRowAndNoTwoRowsShareANameACliNameOrAPictureName) {
  std::set<std::string_view> names;
  std::set<std::string_view> cliNames;
  std::set<std::string> fileNames;
  for (std::size_t i = 0; i < surfaceTable().size(); ++i) {
    const SurfaceDescription& row = surfaceTable()[i];
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(&describe(row.kind), &row);
    EXPECT_FALSE(row.name.empty());
    EXPECT_FALSE(row.description.empty());
    EXPECT_TRUE(names.insert(row.name).second) << "a second row named so";
    if (!row.cliName.empty()) {
      EXPECT_TRUE(cliNames.insert(row.cliName).second) << "a second row for render's name";
    }
    if (!row.label.empty()) {
      EXPECT_TRUE(fileNames.insert(fileNameOf(row.label)).second) << "a second picture name";
    }
    // A surface drawn in another's frame draws in one that has a frame of its own.
    EXPECT_EQ(describe(row.frame).frame, row.frame);
  }
}

// Approved pictures are filed under these names, so they must not change under a stored set.
TEST(SurfaceTable, ALabelGivesItsPictureFileName) {
  const struct {
    std::string_view label;
    std::string_view fileName;
  } cases[] = {
      {"Dynamic Island, expanded", "dynamic-island-expanded"},
      {"iOS 17.0", "ios-17-0"},
      {"  Lock Screen  ", "lock-screen"},
      {"StandBy (night)", "standby-night"},
      {"", ""},
      {"\u00b7\u00b7", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fileNameOf(c.label), c.fileName) << c.label;
}

}  // namespace
