#include "extension/start_widget/start_recording_widget.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "extension/build_settings/build_settings.hpp"
#include "extension/start_widget/start_recording_view.hpp"
#include "platform/view/view_dump.hpp"
#include "platform/widget/widget.hpp"

namespace brindlex {
namespace {

using platform::WidgetFamily;

static_assert(platform::Widget<StartRecordingWidget>);

TEST(StartRecordingWidgetTest, KindIsTheHostAppsBundleIdentifierFollowedByStartRecording) {
  EXPECT_EQ(StartRecordingWidget{}.body().kind(), std::string(EXPECTED_HOST_APP_BUNDLE_ID) + ".StartRecording");
  EXPECT_EQ(StartRecordingWidget::kind(), std::string(hostAppBundleIdentifier()) + ".StartRecording");
}

TEST(StartRecordingWidgetTest, DeclaresItsTextsAsKeysAndThreeFamiliesSmallFirst) {
  const auto configuration = StartRecordingWidget{}.body();
  EXPECT_EQ(configuration.configurationDisplayName().key, "Record");
  EXPECT_EQ(configuration.configurationDisplayName().defaultValue, "Record");
  EXPECT_EQ(configuration.description().key, "Start a new recording with one tap.");
  EXPECT_EQ(configuration.supportedFamilies(), (std::vector{WidgetFamily::systemSmall, WidgetFamily::accessoryCircular,
                                                            WidgetFamily::accessoryRectangular}));
}

TEST(StartRecordingWidgetTest, ContentIsTheStartRecordingViewWhateverTheEntry) {
  const auto configuration = StartRecordingWidget{}.body();
  for (const WidgetFamily family : platform::allWidgetFamilies) {
    platform::Environment environment;
    environment.widgetFamily = family;
    SCOPED_TRACE(platform::name(family));
    const std::string expected = platform::dump(StartRecordingView{}.body(environment));
    EXPECT_EQ(platform::dump(configuration.content(StartRecordingEntry{platform::Date{0}}, environment)), expected);
    EXPECT_EQ(platform::dump(configuration.content(StartRecordingEntry{platform::Date{9e8}}, environment)), expected);
  }
}

TEST(StartRecordingWidgetTest, EachBodyIsBuiltAfreshAndAlike) {
  const auto first = StartRecordingWidget{}.body();
  const auto second = StartRecordingWidget{}.body();
  EXPECT_EQ(first.kind(), second.kind());
  EXPECT_EQ(first.configurationDisplayName(), second.configurationDisplayName());
  EXPECT_EQ(first.description(), second.description());
  EXPECT_EQ(first.supportedFamilies(), second.supportedFamilies());
}

}  // namespace
}  // namespace brindlex
