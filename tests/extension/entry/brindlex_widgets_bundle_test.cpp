/*
 * Pins the widgets that the bundle offers, and their order, at two levels: the tuple types at
 * compile time, and what hostedWidgets turns them into at run time. It then checks that asking the
 * bundle again changes nothing, by comparing two bodies and two hosted lists built from one bundle
 * object. Views are compared through their JSON.
 */
#include "extension/entry/brindlex_widgets_bundle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "platform/activity/dynamic_island.hpp"
#include "platform/view/view_json.hpp"
#include "platform/widget/host/hosted_widgets.hpp"

namespace brindlex {
namespace {

using Body = decltype(BrindlexWidgetsBundle{}.body());

static_assert(Body::count == 2);
// tuple_element doesn't accept a reference type, so remove_cvref_t takes off any reference or
// const that widgets() returns with. The order matters: the tests below read the widgets by index
// 0 and 1.
static_assert(std::is_same_v<std::tuple_element_t<0, std::remove_cvref_t<decltype(std::declval<Body>().widgets())>>,
                             StartRecordingWidget>);
static_assert(std::is_same_v<std::tuple_element_t<1, std::remove_cvref_t<decltype(std::declval<Body>().widgets())>>,
                             RecordingLiveActivityWidget>);

// What the host sees of one widget: its kind and families, or its attributes type and the
// presentation of a sample context.
std::string describe(const platform::HostedWidget& widget) {
  if (const auto* hosted = std::get_if<platform::HostedStaticWidget>(&widget)) {
    std::string text = "static " + hosted->kind + " " + hosted->displayName.key + " / " + hosted->description.key;
    for (const platform::WidgetFamily family : hosted->supportedFamilies) text += " " + std::string(name(family));
    return text;
  }
  // std::get throws std::bad_variant_access if the widget is neither kind, so an unexpected
  // alternative fails the test rather than being described wrongly.
  return "activity " + std::get<platform::HostedActivityWidget>(widget).attributesType;
}

TEST(BrindlexWidgetsBundleTest, ListsTheStartRecordingWidgetThenTheLiveActivity) {
  const auto widgets = platform::hostedWidgets(BrindlexWidgetsBundle{});
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(describe(widgets[0]),
            "static org.example.brindlex.StartRecording Record / Start a new recording with one tap. systemSmall "
            "accessoryCircular accessoryRectangular");
  EXPECT_EQ(describe(widgets[1]), "activity RecordingActivityAttributes");
}

TEST(BrindlexWidgetsBundleTest, EveryBodyIsTheSameList) {
  const BrindlexWidgetsBundle bundle;
  const Body first = bundle.body();
  const Body second = bundle.body();
  EXPECT_EQ(std::get<0>(first.widgets()).body().kind(), std::get<0>(second.widgets()).body().kind());
  EXPECT_EQ(std::get<0>(first.widgets()).body().supportedFamilies(),
            std::get<0>(second.widgets()).body().supportedFamilies());

  // The Live Activity widget of either body presents a context alike.
  const platform::ActivityViewContext<RecordingActivityAttributes> context{
      {"Walk"}, {Phase::recording, 12, platform::Date{700000000}, std::nullopt}};
  const platform::Environment environment;
  // Rendered to JSON with the same context and environment for both bodies, so a difference in the
  // text points to the body.
  const auto island = [&](const Body& body) {
    return platform::toJson(std::get<1>(body.widgets()).body().dynamicIsland(context, environment));
  };
  const auto lockScreen = [&](const Body& body) {
    return platform::toJson(std::get<1>(body.widgets()).body().lockScreen(context, environment));
  };
  EXPECT_EQ(island(first), island(second));
  EXPECT_EQ(lockScreen(first), lockScreen(second));

  const auto again = platform::hostedWidgets(bundle);
  const auto once = platform::hostedWidgets(bundle);
  // Guards the indexing of both lists in the loop.
  ASSERT_EQ(again.size(), once.size());
  for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(describe(again[i]), describe(once[i]));
}

}  // namespace
}  // namespace brindlex
