#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/hosting/drawing_settings.hpp"
#include "host/render/render_options.hpp"
#include "host/text/text_measurer.hpp"
#include "platform/coder/encoding_error.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/core/date.hpp"
#include "platform/intents/intent_catalog.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"
#include "platform/view/widget_family.hpp"
#include "platform/widget/host/host_request_error.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

/// An extension's widgets as a widget host holds them (`platform::hostedWidgets(bundle)`), its
/// string tables, and which of its widgets the host tools show: what every host tool draws
/// through, so that the tools decode, limit and dispatch activity data exactly as the extension
/// process answers a widget host. Only the binding room makes one; every tool takes it by
/// `const&`.
class HostedExtension {
 public:
  /// A date a coded record holds, with the name of its field ("runningSince").
  struct NamedDate {
    std::string name;
    platform::Date date;
  };

  struct Parts {
    std::vector<platform::HostedWidget> widgets;
    /// Must outlive the value.
    const platform::Bundle* strings = nullptr;
    /// The Live Activity the tools show, by its attributes type; and the static widget, by its kind.
    std::string attributesType;
    std::string widgetKind;
    /// The host app's bundle identifier, which names the app's push topic.
    std::string appBundleIdentifier;
    /// The intents the extension's buttons run, by type name.
    platform::IntentCatalog intents = platform::IntentCatalog::of<>();
    /// The shown Live Activity's attributes for a recording titled so, coded.
    std::function<std::expected<std::string, platform::EncodingError>(std::string_view title)> attributesTitled;
    /// "Recording 1": what the tools' texts call an activity of these coded attributes.
    std::function<std::string(platform::JsonValue attributes)> activityTitle;
    /// The dates a coded content state holds, by name, for a reader who may take one for a Unix time.
    std::function<std::vector<NamedDate>(platform::JsonValue contentState)> contentStateDates;
  };

  explicit HostedExtension(Parts parts);

  /// The environment a surface is drawn in: the settings' system, locale and luminance, and
  /// `family` (for a Live Activity, none: the environment's own default, as a request that
  /// names none).
  [[nodiscard]] static platform::Environment environment(const DrawingSettings& settings,
                                                         std::optional<platform::WidgetFamily> family = {});

  /// How the host's renderer draws with these settings, texts measured by `measurer` (which
  /// must outlive the options) and every id starting with `idPrefix`.
  [[nodiscard]] RenderOptions renderOptions(const DrawingSettings& settings, const TextMeasurer& measurer,
                                            std::string idPrefix) const;

  /// Both presentations of the Live Activity widget of `attributesType` (without one, the shown
  /// one) for the coded attributes and content state, as the process answers `activity`: refused
  /// over the platform's size limit, then decoded, then built.
  [[nodiscard]] std::expected<platform::ActivityPresentation, platform::HostRequestError> activity(
      platform::JsonValue attributes, platform::JsonValue contentState, const DrawingSettings& settings,
      std::optional<std::string_view> attributesType = {}) const;

  /// The static widget drawn in `family` for its placeholder entry (made at `settings.now`), as
  /// the process answers `render` without an entry.
  [[nodiscard]] std::expected<platform::View, platform::HostRequestError> widget(platform::WidgetFamily family,
                                                                                 const DrawingSettings& settings) const;

  /// The families the static widget declares, in its order.
  [[nodiscard]] std::vector<platform::WidgetFamily> widgetFamilies() const;

  /// The attributes types of the extension's Live Activity widgets, in the bundle's order.
  [[nodiscard]] std::vector<std::string> attributesTypes() const;

  [[nodiscard]] const std::string& appBundleIdentifier() const noexcept { return parts_.appBundleIdentifier; }
  [[nodiscard]] const platform::IntentCatalog& intents() const noexcept { return parts_.intents; }
  /// The shown Live Activity's attributes for `title`, coded.
  [[nodiscard]] std::expected<std::string, platform::EncodingError> attributesTitled(std::string_view title) const {
    return parts_.attributesTitled(title);
  }

  /// What the tools call an activity of these coded attributes; empty when the extension names none.
  [[nodiscard]] std::string activityTitle(platform::JsonValue attributes) const {
    return parts_.activityTitle ? parts_.activityTitle(attributes) : std::string();
  }
  /// The dates of a coded content state, by name.
  [[nodiscard]] std::vector<NamedDate> contentStateDates(platform::JsonValue contentState) const {
    return parts_.contentStateDates ? parts_.contentStateDates(contentState) : std::vector<NamedDate>{};
  }
  /// The attributes type of the Live Activity the tools show.
  [[nodiscard]] const std::string& shownAttributesType() const noexcept { return parts_.attributesType; }

  /// The Live Activity widget of `attributesType` (without one, the bundle's first), or null.
  [[nodiscard]] const platform::HostedActivityWidget* findActivityWidget(
      std::optional<std::string_view> attributesType) const noexcept;

  /// The Live Activity widget of `attributesType` (without one, the shown one), or an error naming
  /// the one missing.
  [[nodiscard]] std::expected<const platform::HostedActivityWidget*, platform::HostRequestError> activityWidget(
      std::optional<std::string_view> attributesType = std::nullopt) const;

 private:
  Parts parts_;
};

}  // namespace brindlex::host
