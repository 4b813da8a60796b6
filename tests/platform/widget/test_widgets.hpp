/*
 * Supplies widgets whose answers follow from the clock and context passed in, so a test can
 * predict them exactly. TestBundle joins three widgets, and the body() of each builds a
 * configuration from its view builders and, for the static ones, a provider. Entries and activity
 * values are coded through a key enum, a table of key texts and a list of fields, which have to
 * agree with one another. Definitions at namespace scope are inline or constexpr, so several test
 * sources can include the header.
 */
#pragma once

// A small bundle of made-up widgets that exercises every path of the host layer: a static
// widget with a coded entry, a provider that never completes, and a Live Activity.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/activity/activity_configuration.hpp"
#include "platform/coder/coding_fields.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_builders.hpp"
#include "platform/widget/static_configuration.hpp"
#include "platform/widget/tuple_widget.hpp"

namespace widget_test {

using platform::Clock;
using platform::Date;
using platform::TimelineProviderContext;

// encode and decode are only declared here because they use countEntryFields, and that list needs
// the complete type for its member pointers. The definitions follow the list.
struct CountEntry {
  enum class CodingKeys : std::uint8_t { date, count };
  Date date;
  double count = 0;

  std::expected<void, platform::EncodingError> encode(platform::Encoder& encoder) const;
  static std::expected<CountEntry, platform::DecodingError> decode(const platform::Decoder& decoder);
};

inline constexpr platform::EnumText<CountEntry::CodingKeys> countEntryKeys[] = {
    {CountEntry::CodingKeys::date, "date"},
    {CountEntry::CodingKeys::count, "count"},
};
// The unnamed argument only picks the overload by its type. Being in the same namespace as the
// entry lets an unqualified call find it by argument-dependent lookup, and returning a reference
// keeps the array's length.
constexpr const auto& codingKeyTable(CountEntry::CodingKeys) noexcept { return countEntryKeys; }

// One list serves both directions, so a field added here is written and read alike, and a field
// left out is in neither. A new field also needs its key in the enum and its text in
// countEntryKeys.
inline constexpr auto countEntryFields = std::tuple{
    platform::codingField(CountEntry::CodingKeys::date, &CountEntry::date),
    platform::codingField(CountEntry::CodingKeys::count, &CountEntry::count),
};

inline std::expected<void, platform::EncodingError> CountEntry::encode(platform::Encoder& encoder) const {
  return platform::encodeFields(encoder, *this, countEntryFields);
}
inline std::expected<CountEntry, platform::DecodingError> CountEntry::decode(const platform::Decoder& decoder) {
  // The type is named explicitly because there is no object yet to deduce it from.
  return platform::decodeFields<CountEntry>(decoder, countEntryFields);
}

/// Two entries a minute apart, reloaded after the second; the count is the display width, so
/// the context can be seen in the answer.
struct CountProvider {
  using Entry = CountEntry;
  CountEntry placeholder(const TimelineProviderContext& context, const Clock& clock = {}) const {
    return {clock.now(), context.displaySize.width};
  }
  void getSnapshot(const TimelineProviderContext& context, const platform::SnapshotCompletion<CountEntry>& done,
                   const Clock& clock = {}) const {
    // The sign shows which context arrived: -1 for a preview, 1 otherwise.
    done({clock.now(), context.isPreview ? -1.0 : 1.0});
  }
  void getTimeline(const TimelineProviderContext&, const platform::TimelineCompletion<CountEntry>& done,
                   const Clock& clock = {}) const {
    // The clock is read once so that all three dates share a base. With now at 1000, the entries
    // fall at 1000 and 1060 and the reload at 1120; separate readings could drift apart.
    const Date now = clock.now();
    done(platform::Timeline<CountEntry>({{now, 1}, {now.addingTimeInterval(60), 2}},
                                        platform::TimelineReloadPolicy::after(now.addingTimeInterval(120))));
  }
};

struct CountWidget {
  platform::StaticConfiguration<CountProvider> body() const {
    return platform::StaticConfiguration(
               "test.count", CountProvider{},
               [](const CountEntry& entry) {
                 // The cast drops the fraction, so 2.0 is shown as "2" and a width of 364.5 as
                 // "364".
                 return platform::Text::verbatim(std::to_string(static_cast<long long>(entry.count)));
               })
        .configurationDisplayName("Counter")
        .description("Counts.")
        .supportedFamilies({platform::WidgetFamily::systemMedium});
  }
};

/// Returns without ever calling its completions.
struct SilentProvider {
  using Entry = CountEntry;
  // The placeholder is returned directly and has no completion to withhold, so even this provider
  // gives an entry here.
  CountEntry placeholder(const TimelineProviderContext&, const Clock& clock = {}) const { return {clock.now(), 0}; }
  // Returning with the completion uncalled leaves the caller without any answer, so it cannot take
  // the return itself as a sign that an entry has come.
  void getSnapshot(const TimelineProviderContext&, const platform::SnapshotCompletion<CountEntry>&,
                   const Clock& = {}) const {}
  void getTimeline(const TimelineProviderContext&, const platform::TimelineCompletion<CountEntry>&,
                   const Clock& = {}) const {}
};

struct SilentWidget {
  platform::StaticConfiguration<SilentProvider> body() const {
    return platform::StaticConfiguration("test.silent", SilentProvider{},
                                         [](const CountEntry&) { return platform::EmptyView(); });
  }
};

// Holds two values that are decoded separately: the attributes with the note, and the content
// state with the level. Each has its own CodingKeys enum, which keeps their codingKeyTable
// overloads apart. Neither declares an encode, so tests have to supply them in coded form.
struct NoteAttributes {
  static constexpr std::string_view typeName = "NoteAttributes";
  enum class CodingKeys : std::uint8_t { note };

  struct ContentState {
    enum class CodingKeys : std::uint8_t { level };
    double level = 0;
    static std::expected<ContentState, platform::DecodingError> decode(const platform::Decoder& decoder);
  };

  std::string note;
  static std::expected<NoteAttributes, platform::DecodingError> decode(const platform::Decoder& decoder);
};

inline constexpr platform::EnumText<NoteAttributes::CodingKeys> noteKeys[] = {
    {NoteAttributes::CodingKeys::note, "note"}};
inline constexpr platform::EnumText<NoteAttributes::ContentState::CodingKeys> levelKeys[] = {
    {NoteAttributes::ContentState::CodingKeys::level, "level"}};
constexpr const auto& codingKeyTable(NoteAttributes::CodingKeys) noexcept { return noteKeys; }
constexpr const auto& codingKeyTable(NoteAttributes::ContentState::CodingKeys) noexcept { return levelKeys; }

inline std::expected<NoteAttributes, platform::DecodingError> NoteAttributes::decode(const platform::Decoder& decoder) {
  // The field list is built in place because decoding is its only use, unlike the entry's list,
  // which encoding shares.
  return platform::decodeFields<NoteAttributes>(
      decoder, std::tuple{platform::codingField(NoteAttributes::CodingKeys::note, &NoteAttributes::note)});
}
inline std::expected<NoteAttributes::ContentState, platform::DecodingError> NoteAttributes::ContentState::decode(
    const platform::Decoder& decoder) {
  return platform::decodeFields<ContentState>(
      decoder, std::tuple{platform::codingField(ContentState::CodingKeys::level, &ContentState::level)});
}

struct NoteActivityWidget {
  platform::ActivityConfiguration<NoteAttributes> body() const {
    using Context = platform::ActivityViewContext<NoteAttributes>;
    return platform::ActivityConfiguration<NoteAttributes>(
        [](const Context& context, const platform::Environment&) -> platform::View {
          // Reads only the attributes, so a new level in the state leaves this view equal to the
          // one before.
          return platform::Text::verbatim(context.attributes.note);
        },
        [](const Context& context, const platform::Environment& environment) {
          // The cast drops the fraction, so a level of 0.75 is shown as "0". The same view is
          // passed twice below.
          const platform::View level = platform::Text::verbatim(std::to_string(static_cast<int>(context.state.level)));
          // The locale identifier stands between the two levels, so the result shows whether the
          // caller's environment reached this builder.
          return platform::DynamicIsland(platform::DynamicIslandExpandedContent{}, level,
                                         platform::Text::verbatim(environment.locale.identifier), level)
              .widgetURL("test://note");
        });
  }
};

struct TestBundle {
  // The return type and the arguments name the widgets in the same order. A widget added to one
  // list only, or in another position, does not compile.
  platform::TupleWidget<CountWidget, SilentWidget, NoteActivityWidget> body() const {
    return platform::TupleWidget(CountWidget{}, SilentWidget{}, NoteActivityWidget{});
  }
};

}  // namespace widget_test
