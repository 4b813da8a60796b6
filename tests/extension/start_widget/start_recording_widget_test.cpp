/*
 * Pins down what the widget's body hands to the host: its kind string, its texts, its supported
 * families, and content that ignores the entry. Views are compared through their dumps, so a
 * difference in drawing shows up as a difference in text. The last test takes a configuration from
 * a widget that is then destroyed and holds it against a newly made one, through both the provider
 * and the content.
 */
#include "extension/start_widget/start_recording_widget.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "extension/build_settings/build_settings.hpp"
#include "extension/start_widget/start_recording_view.hpp"
#include "platform/view/view_dump.hpp"
#include "platform/widget/clock.hpp"
#include "platform/widget/timeline_provider_context.hpp"
#include "platform/widget/widget.hpp"

namespace brindlex {
namespace {

using platform::WidgetFamily;

// Checked at compile time, so a widget that stops meeting the concept breaks the build before a
// test can run.
static_assert(platform::Widget<StartRecordingWidget>);

TEST(StartRecordingWidgetTest, KindIsTheHostAppsBundleIdentifierFollowedByStartRecording) {
  // The configuration's kind is held against the build macro and the static function's against the
  // run-time identifier, so each route has its own check.
  EXPECT_EQ(StartRecordingWidget{}.body().kind(), std::string(EXPECTED_HOST_APP_BUNDLE_ID) + ".StartRecording");
  EXPECT_EQ(StartRecordingWidget::kind(), std::string(hostAppBundleIdentifier()) + ".StartRecording");
}

TEST(StartRecordingWidgetTest, DeclaresItsTextsAsKeysAndThreeFamiliesSmallFirst) {
  const auto configuration = StartRecordingWidget{}.body();
  EXPECT_EQ(configuration.configurationDisplayName().key, "Record");
  EXPECT_EQ(configuration.configurationDisplayName().defaultValue, "Record");
  EXPECT_EQ(configuration.description().key, "Start a new recording with one tap.");
  // Vector equality goes position by position, so a changed order fails just as a missing family
  // does.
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
    // The two dates lie 9e8 seconds apart, so a view that drew the entry's date could not match
    // the same expected dump twice.
    EXPECT_EQ(platform::dump(configuration.content(StartRecordingEntry{platform::Date{0}}, environment)), expected);
    EXPECT_EQ(platform::dump(configuration.content(StartRecordingEntry{platform::Date{9e8}}, environment)), expected);
  }
}

TEST(StartRecordingWidgetTest, ABodyOutlivesItsWidgetAndDrawsAsAFreshOne) {
  // The host keeps a configuration long after asking for it: it may hold nothing of the widget
  // value that made it, nor share anything with a later one.
  std::optional<StartRecordingWidget::Configuration> kept;
  {
    // The inner block ends this widget's life before kept is used, so a reference into it would
    // dangle in the checks below.
    const StartRecordingWidget widget;
    kept.emplace(widget.body());
  }
  const auto fresh = StartRecordingWidget{}.body();
  // With a running clock the two placeholder dates could differ by the time between the calls.
  const platform::Clock clock = platform::Clock::fixed(platform::Date{7e8});
  for (const WidgetFamily family : fresh.supportedFamilies()) {
    SCOPED_TRACE(platform::name(family));
    platform::Environment environment;
    environment.widgetFamily = family;
    platform::TimelineProviderContext context;
    context.family = family;
    const StartRecordingEntry entry = kept->provider().placeholder(context, clock);
    EXPECT_EQ(entry.date, fresh.provider().placeholder(context, clock).date);
    EXPECT_EQ(platform::dump(kept->content(entry, environment)), platform::dump(fresh.content(entry, environment)));
  }
  EXPECT_EQ(kept->kind(), fresh.kind());
  EXPECT_EQ(kept->supportedFamilies(), fresh.supportedFamilies());
}

}  // namespace
}  // namespace brindlex
