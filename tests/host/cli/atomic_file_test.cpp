// Files written whole or not at all, one at a time or as a set with one sync.

#include "host/cli/atomic_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_test_support.hpp"

namespace brindlex::host {
namespace {

using testing_support::entries;
using testing_support::readFile;
using testing_support::TemporaryFolder;

TEST(AtomicFiles, ASetReplacesEveryFileAndLeavesNoTemporaries) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "a.html") << "old";
  const std::vector<FileToWrite> files{{folder.path() / "a.html", "first"},
                                       {folder.path() / "deep" / "b.html", "second"}};
  ASSERT_TRUE(writeFilesAtomically(files).has_value());
  EXPECT_EQ(readFile(folder.path() / "a.html"), "first");
  EXPECT_EQ(readFile(folder.path() / "deep" / "b.html"), "second");
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"a.html", "deep"}));
  EXPECT_EQ(entries(folder.path() / "deep"), std::vector<std::string>{"b.html"});
}

TEST(AtomicFiles, ASetThatFailsBeforeItsRenamesLeavesEveryFileAsItWas) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "a.html") << "old";
  std::ofstream(folder.path() / "plain") << "a file, not a folder";
  const std::vector<FileToWrite> files{{folder.path() / "a.html", "new"}, {folder.path() / "plain" / "b.html", "x"}};
  const auto written = writeFilesAtomically(files);
  ASSERT_FALSE(written.has_value());
  EXPECT_NE(written.error().message.find((folder.path() / "plain").string()), std::string::npos)
      << written.error().message;
  EXPECT_EQ(readFile(folder.path() / "a.html"), "old");
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"a.html", "plain"}));
}

}  // namespace
}  // namespace brindlex::host
