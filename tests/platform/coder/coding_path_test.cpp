/*
 * Checks the dotted text of coding paths and how a full path is assembled from a base and a chain
 * of links.
 */
#include "platform/coder/coding_path.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CodingPath, TextForm) {
  EXPECT_EQ(CodingPath{}.toString(), "(top level)");
  EXPECT_EQ((CodingPath{"phase"}).toString(), "phase");
  EXPECT_EQ((CodingPath{"aps", "content-state", "phase"}).toString(), "aps.content-state.phase");
  EXPECT_EQ((CodingPath{"aps"}.appending("content-state")), (CodingPath{"aps", "content-state"}));
}

TEST(CodingPath, LinksFollowTheBaseOutermostFirst) {
  const CodingPath base{"aps", "content-state"};
  // Each link points to its parent, so the chain is walked from the inside out, yet the path must
  // read state, then phase. Either argument may be null and then adds nothing.
  const CodingPathLink outer{nullptr, "state"};
  const CodingPathLink inner{&outer, "phase"};
  EXPECT_EQ(makeCodingPath(&base, &inner), (CodingPath{"aps", "content-state", "state", "phase"}));
  EXPECT_EQ(makeCodingPath(nullptr, &inner), (CodingPath{"state", "phase"}));
  EXPECT_EQ(makeCodingPath(&base, nullptr), base);
  EXPECT_TRUE(makeCodingPath(nullptr, nullptr).empty());
}

}  // namespace
}  // namespace platform
