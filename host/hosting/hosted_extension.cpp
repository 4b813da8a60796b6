/*
 * Answers requests for views from the parts it was built with: it finds a hosted widget by
 * attributes type or kind, builds an environment from the settings and calls the widget's render,
 * returning an error when no widget matches. Drawing the view is a separate step that takes its
 * options from `renderOptions`; give both steps the same settings, or the view and its layout can
 * disagree on locale and time.
 */
#include "host/hosting/hosted_extension.hpp"

#include <utility>
#include <variant>

#include "platform/widget/clock.hpp"
#include "platform/widget/timeline_provider_context.hpp"
#include "platform/widget/widget_size.hpp"

namespace brindlex::host {

using platform::HostRequestError;

namespace {

HostRequestError noWidget(std::string_view what, const std::string& name) {
  return HostRequestError::make(HostRequestError::Kind::unknownWidget,
                                "the bundle has no " + std::string(what) + " \"" + name + "\"");
}

}  // namespace

HostedExtension::HostedExtension(Parts parts) : parts_(std::move(parts)) {}

platform::Environment HostedExtension::environment(const DrawingSettings& settings,
                                                   std::optional<platform::WidgetFamily> family) {
  platform::Environment environment;
  environment.systemVersion = settings.system;
  environment.locale = settings.locale;
  environment.isLuminanceReduced = settings.luminanceReduced;
  if (family) environment.widgetFamily = *family;
  return environment;
}

RenderOptions HostedExtension::renderOptions(const DrawingSettings& settings, const TextMeasurer& measurer,
                                             std::string idPrefix) const {
  // The string tables go in as the borrowed pointer from the parts, so they must outlive the
  // options too.
  return RenderOptions{
      .layout = {.measurer = measurer,
                 .textSize = settings.textSize,
                 .locale = settings.locale,
                 .bundle = parts_.strings,
                 .now = settings.now},
      .device = settings.device,
      .idPrefix = std::move(idPrefix),
  };
}

const platform::HostedActivityWidget* HostedExtension::findActivityWidget(
    std::optional<std::string_view> attributesType) const noexcept {
  return platform::findActivityWidget(parts_.widgets, attributesType);
}

std::expected<const platform::HostedActivityWidget*, HostRequestError> HostedExtension::activityWidget(
    std::optional<std::string_view> attributesType) const {
  // The default is filled in before the lookup, because a lookup without a type would take the
  // bundle's first widget. With types "A" and "B" in the bundle and "B" shown, no argument finds
  // "B" here but "A" through `findActivityWidget`. An empty string counts as a given type and is
  // looked up as it is.
  const std::string_view type = attributesType.value_or(parts_.attributesType);
  const platform::HostedActivityWidget* widget = findActivityWidget(type);
  if (widget == nullptr) return std::unexpected(noWidget("Live Activity widget", std::string(type)));
  return widget;
}

std::expected<platform::ActivityPresentation, HostRequestError> HostedExtension::activity(
    platform::JsonValue attributes, platform::JsonValue contentState, const DrawingSettings& settings,
    std::optional<std::string_view> attributesType) const {
  // The widget is looked up first, so an unknown type is reported before the coded attributes or
  // state are looked at.
  auto widget = activityWidget(attributesType);
  if (!widget) return std::unexpected(std::move(widget.error()));
  return (*widget)->render(attributes, contentState, environment(settings));
}

std::expected<platform::View, HostRequestError> HostedExtension::widget(platform::WidgetFamily family,
                                                                        const DrawingSettings& settings) const {
  const platform::HostedStaticWidget* widget = platform::findStaticWidget(parts_.widgets, parts_.widgetKind);
  if (widget == nullptr) return std::unexpected(noWidget("static widget", parts_.widgetKind));
  platform::TimelineProviderContext context;
  // The family also sets the display size and goes into the environment below; all three must
  // describe the same one.
  context.family = family;
  context.displaySize = platform::referenceDisplaySize(family);
  return widget->render(std::nullopt, context, platform::Clock::fixed(settings.now), environment(settings, family));
}

std::vector<platform::WidgetFamily> HostedExtension::widgetFamilies() const {
  const platform::HostedStaticWidget* widget = platform::findStaticWidget(parts_.widgets, parts_.widgetKind);
  // A missing widget gives an empty list here, where `widget` returns an error.
  return widget != nullptr ? widget->supportedFamilies : std::vector<platform::WidgetFamily>{};
}

std::vector<std::string> HostedExtension::attributesTypes() const {
  std::vector<std::string> types;
  for (const platform::HostedWidget& widget : parts_.widgets) {
    // Static widgets are skipped; a type that two activity widgets share is listed twice.
    if (const auto* activity = std::get_if<platform::HostedActivityWidget>(&widget)) {
      types.push_back(activity->attributesType);
    }
  }
  return types;
}

}  // namespace brindlex::host
