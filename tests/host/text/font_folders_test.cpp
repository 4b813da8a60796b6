/*
 * Checks that looking for font files by listing a folder gives the same answers as asking for each
 * path on its own, links and missing folders included. The fixture builds a real folder in the
 * temporary directory before each test and removes it afterwards.
 */
#include "host/text/font_folders.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brindlex::host {
namespace {

namespace fs = std::filesystem;

// A folder holding a file, a folder, a link to the file, a link to the folder and a dangling link.
class FontFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so tests that run at the same time don't share one.
    root_ = fs::temp_directory_path() /
            ("font-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left; creating the links would throw if they already
    // existed.
    fs::remove_all(root_);
    fs::create_directories(root_ / "folder");
    std::ofstream(root_ / "Font.ttf") << "font";
    fs::create_symlink(root_ / "Font.ttf", root_ / "Linked.ttf");
    fs::create_directory_symlink(root_ / "folder", root_ / "LinkedFolder.ttf");
    fs::create_symlink(root_ / "gone.ttf", root_ / "Dangling.ttf");
  }
  void TearDown() override {
    // Passing an error code keeps a failed clean-up from throwing.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  [[nodiscard]] std::string path(std::string_view name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(FontFoldersTest, AListingFindsWhatALookUpWould) {
  // Holds a repeated name, the folder's own entries and a name in another case. Whether "font.ttf"
  // is found depends on the file system, so the expectation comes from isRegularFile instead of a
  // fixed list.
  const std::vector<std::string_view> names{
      "Font.ttf", "Linked.ttf", "folder", "LinkedFolder.ttf", "Dangling.ttf", "Absent.ttf",
      ".",        "..",         "",       "font.ttf",         "Font.ttf"};
  const std::optional<std::vector<bool>> found = regularFilesIn(root_.string() + "/", names);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ((*found)[i], !names[i].empty() && isRegularFile(path(names[i]))) << names[i];
  }
  // Guards against both ways agreeing that nothing exists. Index 10 is the second "Font.ttf",
  // which must be answered like the first.
  EXPECT_TRUE((*found)[0] && (*found)[1] && (*found)[10]);
  // A folder that can't be listed gives no result at all, which differs from a list of false
  // values.
  EXPECT_FALSE(regularFilesIn(path("absent-folder"), names));
}

TEST_F(FontFoldersTest, PathsInSeveralFoldersAreFoundInTheirOrder) {
  // Folders alternate and one path comes twice, so grouping paths by folder must not disturb the
  // order of the answers. A missing folder only makes its own path false.
  const std::vector<std::string> held{path("Font.ttf"),
                                      path("folder/Absent.ttf"),
                                      path("Linked.ttf"),
                                      path("Dangling.ttf"),
                                      path("absent-folder/Font.ttf"),
                                      path("folder"),
                                      "",
                                      path("Font.ttf")};
  // These views point into held, which has to stay unchanged while they are used.
  const std::vector<std::string_view> paths(held.begin(), held.end());
  EXPECT_EQ(regularFiles(paths), (std::vector<bool>{true, false, true, false, false, false, false, true}));
  EXPECT_TRUE(regularFiles({}).empty());
}

}  // namespace
}  // namespace brindlex::host
