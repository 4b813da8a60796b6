#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "host/hosting/drawing_settings.hpp"
#include "host/render/render_options.hpp"
#include "host/text/text_measurer.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"
#include "platform/view/widget_family.hpp"
#include "platform/widget/host/host_request_error.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

/// An extension's widgets as a widget host holds them (`platform::hostedWidgets(bundle)`), and
/// its string tables: what every host tool draws through, so that the tools decode, limit and
/// dispatch activity data exactly as the extension process answers a widget host.
class HostedExtension {
 public:
  /// `strings` must outlive the value.
  HostedExtension(std::vector<platform::HostedWidget> widgets, const platform::Bundle& strings);

  /// The environment a surface is drawn in: the settings' system, locale and luminance, and
  /// `family` (for a Live Activity, none: the environment's own default, as a request that
  /// names none).
  [[nodiscard]] static platform::Environment environment(const DrawingSettings& settings,
                                                         std::optional<platform::WidgetFamily> family = {});

  /// How the host's renderer draws with these settings, texts measured by `measurer` (which
  /// must outlive the options) and every id starting with `idPrefix`.
  [[nodiscard]] RenderOptions renderOptions(const DrawingSettings& settings, const TextMeasurer& measurer,
                                            std::string idPrefix) const;

  /// Both presentations of the first Live Activity widget for the coded attributes and content
  /// state, as the process answers `activity`: refused over the platform's size limit, then
  /// decoded, then built.
  [[nodiscard]] std::expected<platform::ActivityPresentation, platform::HostRequestError> activity(
      platform::JsonValue attributes, platform::JsonValue contentState, const DrawingSettings& settings) const;

  /// The first static widget drawn in `family` for its placeholder entry (made at
  /// `settings.now`), as the process answers `render` without an entry.
  [[nodiscard]] std::expected<platform::View, platform::HostRequestError> widget(platform::WidgetFamily family,
                                                                                 const DrawingSettings& settings) const;

  /// The families the first static widget declares, in its order.
  [[nodiscard]] std::vector<platform::WidgetFamily> widgetFamilies() const;

 private:
  [[nodiscard]] const platform::HostedActivityWidget* activityWidget() const noexcept;
  [[nodiscard]] const platform::HostedStaticWidget* staticWidget() const noexcept;

  std::vector<platform::HostedWidget> widgets_;
  const platform::Bundle* strings_;
};

}  // namespace brindlex::host
