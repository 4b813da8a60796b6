// Files written whole or not at all, one at a time or as a set with one sync.

#include "host/cli/atomic_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <thread>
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
  // The folder "deep" does not exist yet, so the write has to create it as well as the file in it.
  const std::vector<FileToWrite> files{{folder.path() / "a.html", "first"},
                                       {folder.path() / "deep" / "b.html", "second"}};
  ASSERT_TRUE(writeFilesAtomically(files).has_value());
  EXPECT_EQ(readFile(folder.path() / "a.html"), "first");
  EXPECT_EQ(readFile(folder.path() / "deep" / "b.html"), "second");
  // A temporary left behind would appear as an extra name in one of these two listings.
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"a.html", "deep"}));
  EXPECT_EQ(entries(folder.path() / "deep"), std::vector<std::string>{"b.html"});
}

TEST(AtomicFiles, ASetThatFailsBeforeItsRenamesLeavesEveryFileAsItWas) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "a.html") << "old";
  std::ofstream(folder.path() / "plain") << "a file, not a folder";
  // The second path runs through "plain", a regular file, so no folder can be made there. The
  // failure comes after a sound first entry, which must not be put in place on its own.
  const std::vector<FileToWrite> files{{folder.path() / "a.html", "new"}, {folder.path() / "plain" / "b.html", "x"}};
  const auto written = writeFilesAtomically(files);
  ASSERT_FALSE(written.has_value());
  EXPECT_NE(written.error().message.find((folder.path() / "plain").string()), std::string::npos)
      << written.error().message;
  EXPECT_EQ(readFile(folder.path() / "a.html"), "old");
  // Also shows that nothing staged for a.html is left in the folder.
  EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"a.html", "plain"}));
}

TEST(AtomicFiles, FilesStagedOnSeveralThreadsReplaceTheirPathsOnlyWhenCommitted) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "0.html") << "old";
  constexpr std::size_t count = 8;
  // The number of slots is fixed here, and each thread below stages into its own index.
  StagedFiles set(count);
  {
    // The jthreads join when this vector goes out of scope, so every stage call has finished
    // before the folder is inspected and the set committed.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < count; ++i) {
      // The index is captured by value because the loop changes it while threads run; what is
      // taken by reference outlives the block.
      threads.emplace_back([&, i] {
        const std::string name = std::to_string(i) + ".html";
        EXPECT_TRUE(set.stage(i, folder.path() / name, "page " + std::to_string(i)).has_value());
      });
    }
  }
  // Staged, each is in its temporary; no path has changed yet.
  EXPECT_EQ(readFile(folder.path() / "0.html"), "old");
  EXPECT_EQ(entries(folder.path()).size(), count + 1);  // 0.html and a temporary for each
  ASSERT_TRUE(set.commit().has_value());
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(readFile(folder.path() / (std::to_string(i) + ".html")), "page " + std::to_string(i));
  }
  // Down from nine entries to eight: the temporaries became the files, and the old 0.html was
  // replaced rather than kept beside its successor.
  EXPECT_EQ(entries(folder.path()).size(), count);
}

TEST(AtomicFiles, AFileStagedInPiecesHoldsThemInOrder) {
  // More pieces than one system call takes, some of them empty.
  TemporaryFolder folder;
  std::vector<std::string> texts;
  std::string expected;
  for (int i = 0; i < 2500; ++i) {
    // Every seventh text is empty, starting with the first, so empty pieces fall at the start and
    // in between others.
    texts.push_back(i % 7 == 0 ? "" : std::to_string(i) + ",");
    expected += texts.back();
  }
  // Made only once texts is complete, since growing that vector could move its strings and leave
  // the views dangling.
  const std::vector<std::string_view> pieces(texts.begin(), texts.end());
  StagedFiles set(2);
  ASSERT_TRUE(set.stage(0, folder.path() / "a.html", pieces).has_value());
  // No pieces at all is still a file to write: it must exist after the commit, and be empty.
  ASSERT_TRUE(set.stage(1, folder.path() / "b.html", std::span<const std::string_view>()).has_value());
  ASSERT_TRUE(set.commit().has_value());
  EXPECT_EQ(readFile(folder.path() / "a.html"), expected);
  EXPECT_EQ(readFile(folder.path() / "b.html"), "");
}

TEST(AtomicFiles, ASetDroppedUncommittedLeavesEveryPathAsItWas) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "a.html") << "old";
  {
    // The block ends without a commit, so the set's destructor has to remove both temporaries.
    StagedFiles set(2);
    ASSERT_TRUE(set.stage(0, folder.path() / "a.html", "new").has_value());
    ASSERT_TRUE(set.stage(1, folder.path() / "b.html", "new").has_value());
  }
  EXPECT_EQ(readFile(folder.path() / "a.html"), "old");
  // The new path b.html must not appear either, not even as an empty file.
  EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"a.html"});
}

}  // namespace
}  // namespace brindlex::host
