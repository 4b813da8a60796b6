/*
 * Turns typed widget configurations into hosted widgets whose entry or attributes type no longer
 * shows, by capturing each configuration in closures that take and return coded JSON. For static
 * widgets, entries the provider makes are encoded on the way out, and an entry handed to `render`
 * is decoded before the content is built. For Live Activities, the size is checked first, then
 * attributes and content state are decoded into one context for both presentations. Failures come
 * back as `HostRequestError` values naming the part at fault, apart from recoding, which reports a
 * `DecodingError`.
 */
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/activity/activity_configuration.hpp"
#include "platform/activity/activity_view_context.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_encoder.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/widget/host/activity_attributes_name.hpp"
#include "platform/widget/host/activity_data_size.hpp"
#include "platform/widget/host/hosted_widget.hpp"
#include "platform/widget/static_configuration.hpp"
#include "platform/widget/timeline.hpp"
#include "platform/widget/widget_bundle.hpp"

namespace platform {

namespace hosted_widgets_detail {

template <class Entry>
std::expected<std::string, HostRequestError> codedEntry(const Entry& entry) {
  auto coded = JsonEncoder::encode(entry);
  // The parameter is always "entry", so a failure inside a timeline doesn't tell which of its
  // entries caused it.
  if (!coded) return std::unexpected(HostRequestError::encoding("entry", coded.error()));
  return std::move(*coded);
}

/// {"kind": "never"}, {"kind": "atEnd"} or {"kind": "after", "date": 712345678.5}.
[[nodiscard]] std::expected<void, HostRequestError> writePolicy(JsonWriter& json, const TimelineReloadPolicy& policy);

/// What a completion delivers, kept apart from the call so that a late call finds it alive.
template <class T>
struct Delivery {
  // Empty until the completion is called. A value still missing when the provider returns is how
  // the host notices that it never completed.
  std::optional<T> value;
};

/// `value` decoded as `Record` and coded again.
template <class Record>
std::expected<std::string, DecodingError> recoded(JsonValue value, const CodingPath& base) {
  // `base` is where the value sits in the caller's data, so an error's path starts there rather
  // than at the root of `value`.
  auto record = JsonDecoder::decode<Record>(value, base);
  if (!record) return std::unexpected(std::move(record.error()));
  auto coded = JsonEncoder::encode(*record);
  // The result type has room for a `DecodingError` only, so an encoding failure is reported as
  // corrupted data at `base`, with its description kept in the message.
  if (!coded)
    return std::unexpected(DecodingError::dataCorrupted(base, "cannot be coded again: " + coded.error().description()));
  return std::move(*coded);
}

inline HostRequestError notCompleted(std::string_view operation) {
  return HostRequestError::make(HostRequestError::Kind::providerDidNotComplete,
                                "the provider returned from " + std::string(operation) + " without completing");
}

}  // namespace hosted_widgets_detail

/// The static widget of `configuration`, as the host serves it. Its entries must code
/// themselves, since they cross the host boundary.
template <TimelineProvider Provider>
[[nodiscard]] HostedStaticWidget hostWidget(StaticConfiguration<Provider> configuration) {
  using Entry = typename Provider::Entry;
  // Both directions are needed: placeholder, snapshot and timeline encode entries, and `render`
  // decodes them.
  static_assert(SelfEncodable<Entry> && SelfDecodable<Entry>,
                "a hosted widget's entries cross the host boundary in their coded form");
  namespace detail = hosted_widgets_detail;
  // The four closures share this one configuration, which lives until the last copy of them is
  // gone. Holding it by shared pointer also keeps the closures copyable, as std::function
  // requires, whatever the provider is. It is const, so the provider is only ever called through
  // const methods.
  const auto shared = std::make_shared<const StaticConfiguration<Provider>>(std::move(configuration));

  HostedStaticWidget hosted;
  hosted.kind = shared->kind();
  hosted.displayName = shared->configurationDisplayName();
  hosted.description = shared->description();
  hosted.supportedFamilies = shared->supportedFamilies();
  hosted.placeholder = [shared](const TimelineProviderContext& context, const Clock& clock) {
    // The placeholder is returned directly, so it needs no delivery and cannot end in
    // `providerDidNotComplete`.
    return detail::codedEntry(shared->provider().placeholder(context, clock));
  };
  hosted.snapshot = [shared](const TimelineProviderContext& context,
                             const Clock& clock) -> std::expected<std::string, HostRequestError> {
    // The completion owns a share of the delivery. A provider may keep the completion and call it
    // after this function has returned, when a captured reference to a local would dangle.
    const auto delivery = std::make_shared<detail::Delivery<Entry>>();
    shared->provider().getSnapshot(
        context,
        [delivery](Entry entry) {
          // Only the first call counts; a second one is ignored instead of replacing the entry.
          if (!delivery->value) delivery->value.emplace(std::move(entry));
        },
        clock);
    // Checked as soon as `getSnapshot` returns, with no waiting: a provider that completes later
    // gets this error, and its entry is dropped.
    if (!delivery->value) return std::unexpected(detail::notCompleted("getSnapshot"));
    return detail::codedEntry(*delivery->value);
  };
  hosted.timeline = [shared](const TimelineProviderContext& context,
                             const Clock& clock) -> std::expected<std::string, HostRequestError> {
    const auto delivery = std::make_shared<detail::Delivery<Timeline<Entry>>>();
    shared->provider().getTimeline(
        context,
        [delivery](Timeline<Entry> timeline) {
          if (!delivery->value) delivery->value.emplace(std::move(timeline));
        },
        clock);
    if (!delivery->value) return std::unexpected(detail::notCompleted("getTimeline"));
    std::string out;
    JsonWriter json(out);
    json.beginObject();
    json.key("entries");
    json.beginArray();
    for (const Entry& entry : delivery->value->entries) {
      auto coded = detail::codedEntry(entry);
      // Returning here leaves `out` half written, but it is local and goes away with the error, so
      // the caller never sees partial JSON.
      if (!coded) return std::unexpected(std::move(coded.error()));
      // The entry is already JSON text, so it goes in as it stands; writing it as a string would
      // quote and escape it.
      json.raw(*coded);
    }
    json.endArray();
    json.key("policy");
    // Must directly follow the "policy" key, since the object it writes is that key's value.
    if (auto written = detail::writePolicy(json, delivery->value->policy); !written) {
      return std::unexpected(std::move(written.error()));
    }
    json.endObject();
    return out;
  };
  hosted.render = [shared](std::optional<JsonValue> codedEntry, const TimelineProviderContext& context,
                           const Clock& clock,
                           const Environment& environment) -> std::expected<View, HostRequestError> {
    // Without an entry the provider's placeholder is used in typed form, with no trip through
    // JSON, so this path has no error to return.
    if (!codedEntry) return shared->content(shared->provider().placeholder(context, clock), environment);
    auto entry = JsonDecoder::decode<Entry>(*codedEntry);
    if (!entry) return std::unexpected(HostRequestError::decoding("entry", entry.error()));
    return shared->content(*entry, environment);
  };
  return hosted;
}

/// The Live Activity widget of `configuration`, as the host serves it.
template <class Attributes>
[[nodiscard]] HostedActivityWidget hostWidget(ActivityConfiguration<Attributes> configuration) {
  using State = typename Attributes::ContentState;
  static_assert(Decodable<Attributes> && Decodable<State>,
                "a Live Activity's attributes and content state reach the host in their coded form");
  const auto shared = std::make_shared<const ActivityConfiguration<Attributes>>(std::move(configuration));

  HostedActivityWidget hosted;
  hosted.attributesType = std::string(activityAttributesName<Attributes>);
  // Both types must be encodable. If only one is, both functions stay empty, so callers have to
  // test them first: calling an empty std::function throws.
  if constexpr (requires(const Attributes& a, const State& s) {
                  JsonEncoder::encode(a);
                  JsonEncoder::encode(s);
                }) {
    hosted.recodeAttributes = hosted_widgets_detail::recoded<Attributes>;
    hosted.recodeContentState = hosted_widgets_detail::recoded<State>;
  }
  hosted.render = [shared](JsonValue codedAttributes, JsonValue codedState,
                           const Environment& environment) -> std::expected<ActivityPresentation, HostRequestError> {
    // The platform refuses larger activity data from the app, so a host never shows it.
    if (auto size = checkActivityDataSize(codedAttributes, codedState); !size) return std::unexpected(size.error());
    // Attributes are decoded before the content state, so when both are bad the error names
    // "attributes".
    auto attributes = JsonDecoder::decode<Attributes>(codedAttributes);
    if (!attributes) return std::unexpected(HostRequestError::decoding("attributes", attributes.error()));
    auto state = JsonDecoder::decode<State>(codedState);
    if (!state) return std::unexpected(HostRequestError::decoding("contentState", state.error()));
    // Both presentations are built from this one context, so the lock screen and the Dynamic
    // Island show the same state.
    const ActivityViewContext<Attributes> context{std::move(*attributes), std::move(*state)};
    return ActivityPresentation{shared->lockScreen(context, environment), shared->dynamicIsland(context, environment)};
  };
  return hosted;
}

/// The widgets of `bundle`'s body, in order, as the host serves them.
template <WidgetBundle Bundle>
[[nodiscard]] std::vector<HostedWidget> hostedWidgets(const Bundle& bundle) {
  std::vector<HostedWidget> widgets;
  // The widgets in a body can have different types, hence the generic lambda: the type of each
  // `widget.body()` selects the static or the Live Activity overload of `hostWidget`. Body order
  // matters, because a lookup without an attributes type takes the first Live Activity.
  bundle.body().forEach([&](const auto& widget) { widgets.emplace_back(hostWidget(widget.body())); });
  return widgets;
}

}  // namespace platform
