// Layout follows a tree by a call a level, so it stops at a depth: what lies deeper is left out
// and the result says where, rather than the stack running out.

#include <gtest/gtest.h>

#include <cstddef>

#include "host/layout/layout.hpp"
#include "host/text/fixed_advance_measurer.hpp"
#include "platform/view/views.hpp"

namespace brindlex::host {
namespace {

using platform::AnyView;
using platform::Text;
using platform::View;

const FixedAdvanceMeasurer measurer;

// `levels` views around `leaf`, each made by `level` from the one inside.
template <class Level>
View nested(View leaf, std::size_t levels, Level level) {
  View view = std::move(leaf);
  for (std::size_t i = 0; i < levels; ++i) view = level(std::move(view));
  return view;
}

View anyViews(std::size_t levels) {
  return nested(Text::verbatim("deep"), levels, [](View inside) { return AnyView(std::move(inside)); });
}

TEST(LayoutDepth, ATreeAsDeepAsLayoutFollowsIsLaidOutWhole) {
  const LayoutResult result = layout(anyViews(maxLayoutDepth - 1), {}, LayoutOptions{.measurer = measurer});
  EXPECT_FALSE(result.tooDeep.has_value());
  EXPECT_EQ(result.commands.size(), 1u);
}

TEST(LayoutDepth, WhatLiesDeeperIsLeftOutAndTheResultSaysWhere) {
  struct Case {
    const char* name;
    View view;
    std::size_t viewDepth;
  };
  View padded = Text::verbatim("deep");
  for (std::size_t i = 0; i < maxLayoutDepth; ++i) padded = std::move(padded).padding(platform::Edge::all, 1);
  const Case cases[] = {
      {"one level too many", anyViews(maxLayoutDepth), maxLayoutDepth},
      // Far deeper than a walk by a call a level survives.
      {"a hundred thousand views", anyViews(100'000), maxLayoutDepth},
      // Each modifier may become a level of its own, so a view with too many of them is left out.
      {"a view with too many modifiers", std::move(padded), 0},
  };
  for (const Case& c : cases) {
    const LayoutResult result = layout(c.view, {100.0, 100.0}, LayoutOptions{.measurer = measurer});
    ASSERT_TRUE(result.tooDeep.has_value()) << c.name;
    EXPECT_EQ(result.tooDeep->viewDepth, c.viewDepth) << c.name;
    EXPECT_TRUE(result.commands.empty()) << c.name;
    EXPECT_EQ(describe(*result.tooDeep),
              "the view tree is deeper than layout follows (256 levels of views and modifiers): the views from depth " +
                  std::to_string(c.viewDepth) + " down were left out")
        << c.name;
  }
}

}  // namespace
}  // namespace brindlex::host
