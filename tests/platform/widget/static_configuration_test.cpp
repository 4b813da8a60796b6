/*
 * Checks a static widget configuration as a value: each setting returns a changed copy, and
 * content() turns an entry and an environment into a view tree. The provider is there to satisfy
 * the template, as the tests look only at settings and content. Trees are compared through dump(),
 * whose text ends in a newline.
 */
#include "platform/widget/static_configuration.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/view/text.hpp"
#include "platform/view/view_dump.hpp"
#include "platform/widget/timeline.hpp"

namespace platform {
namespace {

struct TestEntry {
  Date date;
};

struct Provider {
  using Entry = TestEntry;
  Entry placeholder(const TimelineProviderContext&, const Clock& clock = {}) const { return {clock.now()}; }
  void getSnapshot(const TimelineProviderContext&, const SnapshotCompletion<Entry>& done,
                   const Clock& clock = {}) const {
    // The completion is called before the method returns, so callers of this provider need no
    // waiting.
    done({clock.now()});
  }
  void getTimeline(const TimelineProviderContext&, const TimelineCompletion<Entry>& done,
                   const Clock& clock = {}) const {
    done(Timeline<Entry>({{clock.now()}}, TimelineReloadPolicy::atEnd()));
  }
};

// Stops the build, ahead of any test, if Provider no longer fits the concept.
static_assert(TimelineProvider<Provider>);

// A custom view that shows the family it is drawn in.
struct FamilyName {
  View body(const Environment& environment) const {
    return Text::verbatim(std::string(name(environment.widgetFamily)));
  }
};

TEST(StaticConfigurationTest, SettingsMakeNewValuesAndLeaveTheOriginal) {
  const StaticConfiguration base("k", Provider{}, [](const TestEntry&) { return Text::verbatim("x"); });
  const auto named =
      base.configurationDisplayName("Name").description("Text").supportedFamilies({WidgetFamily::accessoryInline});

  // The same name reads the setting without an argument and makes a new value with one.
  EXPECT_EQ(base.configurationDisplayName(), LocalizedStringResource{});
  // These three families are what a configuration reports when none were set. Setting families
  // replaces the list, which is why named has just one.
  EXPECT_EQ(base.supportedFamilies(),
            (std::vector{WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}));
  EXPECT_EQ(named.kind(), "k");
  EXPECT_EQ(named.configurationDisplayName(), LocalizedStringResource::literal("Name"));
  EXPECT_EQ(named.description(), LocalizedStringResource::literal("Text"));
  EXPECT_EQ(named.supportedFamilies(), std::vector{WidgetFamily::accessoryInline});
}

TEST(StaticConfigurationTest, ContentOfACustomViewIsItsBodyInTheHostsEnvironment) {
  const StaticConfiguration configuration("k", Provider{}, [](const TestEntry&) { return FamilyName{}; });
  Environment environment;
  environment.widgetFamily = WidgetFamily::accessoryCircular;
  // The builder returned a FamilyName, yet the dump holds only its Text: content() ran the body
  // with this environment and left no wrapper node.
  EXPECT_EQ(dump(configuration.content(TestEntry{Date{1}}, environment)), "Text(verbatim: \"accessoryCircular\")\n");
}

TEST(StaticConfigurationTest, ContentOfAPlainViewGetsTheEntry) {
  // The cast to int gives "42"; std::to_string on the double would give "42.000000".
  const StaticConfiguration configuration("k", Provider{}, [](const TestEntry& entry) {
    return Text::verbatim(std::to_string(static_cast<int>(entry.date.secondsSinceReferenceDate)));
  });
  EXPECT_EQ(dump(configuration.content(TestEntry{Date{42}}, Environment{})), "Text(verbatim: \"42\")\n");
}

}  // namespace
}  // namespace platform
