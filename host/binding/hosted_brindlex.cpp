/*
 * Binds one extension to the general host tools. It gathers the extension's widgets, strings and
 * identifiers, and wraps the coding of its activity types in functions that deal in JSON values,
 * titles and named dates, so a tool can handle an activity without knowing those types.
 */
#include "host/binding/hosted_brindlex.hpp"

#include <string>
#include <utility>
#include <vector>

#include "extension/build_settings/build_settings.hpp"
#include "extension/commands/recording_intent_catalog.hpp"
#include "extension/entry/hosted_brindlex_widgets.hpp"
#include "extension/localization/extension_bundle.hpp"
#include "extension/model/activity_json.hpp"
#include "extension/start_widget/start_recording_widget.hpp"
#include "platform/coder/decoder.hpp"

namespace brindlex::host {

HostedExtension hostedBrindlex() { return HostedExtension(hostedBrindlexParts()); }

HostedExtension::Parts hostedBrindlexParts() {
  return {
      .widgets = hostedBrindlexWidgets(),
      .strings = &extensionBundle(),
      .attributesType = std::string(recordingAttributesType),
      .widgetKind = StartRecordingWidget::kind(),
      .appBundleIdentifier = std::string(hostAppBundleIdentifier()),
      .intents = recordingIntentCatalog(),
      .attributesTitled =
          [](std::string_view title) { return encodeJson(RecordingActivityAttributes{std::string(title)}); },
      .activityTitle =
          [](platform::JsonValue attributes) {
            // Attributes that don't decode give an empty title rather than an error, so a caller
            // can't tell them from attributes whose title is empty.
            auto decoded = platform::Decoder(attributes, nullptr, nullptr).decode<RecordingActivityAttributes>();
            return decoded ? std::move(decoded->title) : std::string();
          },
      .contentStateDates =
          [](platform::JsonValue state) {
            std::vector<HostedExtension::NamedDate> dates;
            auto decoded = platform::Decoder(state, nullptr, nullptr).decode<ContentState>();
            // A state that fails to decode and one without a running start both give an empty
            // list.
            if (decoded && decoded->runningSince) dates.push_back({"runningSince", *decoded->runningSince});
            return dates;
          },
  };
}

}  // namespace brindlex::host
