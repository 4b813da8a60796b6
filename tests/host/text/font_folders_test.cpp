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

#include "host/text/font_files.hpp"

namespace brindlex::host {
namespace {

namespace fs = std::filesystem;

// A folder holding a file, a folder, a link to the file, a link to the folder and a dangling link.
class FontFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("font-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "folder");
    std::ofstream(root_ / "Font.ttf") << "font";
    fs::create_symlink(root_ / "Font.ttf", root_ / "Linked.ttf");
    fs::create_directory_symlink(root_ / "folder", root_ / "LinkedFolder.ttf");
    fs::create_symlink(root_ / "gone.ttf", root_ / "Dangling.ttf");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  [[nodiscard]] std::string path(std::string_view name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(FontFoldersTest, AListingFindsWhatALookUpWould) {
  const std::vector<std::string_view> names{
      "Font.ttf", "Linked.ttf", "folder", "LinkedFolder.ttf", "Dangling.ttf", "Absent.ttf",
      ".",        "..",         "",       "font.ttf",         "Font.ttf"};
  const std::optional<std::vector<bool>> found = regularFilesIn(root_.string() + "/", names);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ((*found)[i], !names[i].empty() && isRegularFile(path(names[i]))) << names[i];
  }
  EXPECT_TRUE((*found)[0] && (*found)[1] && (*found)[10]);
  EXPECT_FALSE(regularFilesIn(path("absent-folder"), names));
}

TEST_F(FontFoldersTest, TheFirstMissingFileIsNamed) {
  const std::string font = path("Font.ttf");
  const std::string linked = path("Linked.ttf");
  const std::string elsewhere = path("folder/Absent.ttf");
  const std::string dangling = path("Dangling.ttf");
  const std::string noFolder = path("absent-folder/Font.ttf");
  const std::string folderAsFile = path("folder");
  struct Case {
    std::vector<std::string_view> paths;
    std::optional<std::string> missing;
  };
  const std::vector<Case> cases{
      {{}, std::nullopt},           {{font, linked, font}, std::nullopt}, {{font, elsewhere, dangling}, elsewhere},
      {{font, dangling}, dangling}, {{noFolder, font}, noFolder},         {{font, folderAsFile}, folderAsFile},
      {{""}, std::string()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstMissingFile(c.paths), c.missing) << (c.paths.empty() ? "none" : c.paths.back());
  }
}

// The bold files the Debian set names are those a look-up for each finds.
TEST(FontFilesDebian, BoldFilesAreThoseThatExist) {
  const FontFiles files = FontFiles::debian();
  ASSERT_FALSE(files.scriptFonts.empty());
  for (const ScriptFontFile& font : files.scriptFonts) {
    if (font.script == "Hang") continue;  // a collection, named as it is
    const std::string bold =
        font.regular.substr(0, font.regular.size() - std::string_view("Regular.ttf").size()) + "Bold.ttf";
    std::error_code ignored;
    EXPECT_EQ(font.bold, fs::is_regular_file(bold, ignored) ? bold : "") << font.script;
  }
}

}  // namespace
}  // namespace brindlex::host
