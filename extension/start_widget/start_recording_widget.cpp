/*
 * Describes the start-recording widget to the host by joining its kind, its provider, a closure
 * that makes the view, and the names and families it offers.
 */
#include "extension/start_widget/start_recording_widget.hpp"

#include "extension/build_settings/build_settings.hpp"
#include "extension/start_widget/start_recording_view.hpp"
#include "platform/view/widget_family.hpp"

namespace brindlex {

// The suffix is appended to the host app's identifier as it stands, so "a.b" would give
// "a.b.StartRecording".
std::string StartRecordingWidget::kind() { return std::string(hostAppBundleIdentifier()) + ".StartRecording"; }

StartRecordingWidget::Configuration StartRecordingWidget::body() const {
  using platform::WidgetFamily;
  return Configuration(kind(), StartRecordingProvider{},
                       // The view reads the family from the environment; the entry isn't drawn.
                       [](const StartRecordingEntry&) { return StartRecordingView{}; })
      .configurationDisplayName("Record")
      .description("Start a new recording with one tap.")
      .supportedFamilies(
          {WidgetFamily::systemSmall, WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular});
}

}  // namespace brindlex
