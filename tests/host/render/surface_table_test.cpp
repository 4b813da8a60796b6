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
using brindlex::host::SurfaceDescription;
using brindlex::host::surfaceTable;

// As the preview names a picture after its label: "Dynamic Island, expanded" gives
// "dynamic-island-expanded".
std::string fileNameOf(std::string_view label) {
  std::string out;
  for (const char c : label) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (word) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (!out.empty() && out.back() != '-') {
      out += '-';
    }
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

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

}  // namespace
