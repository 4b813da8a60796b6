#include "host/hosting/hosted_extension.hpp"

#include <utility>
#include <variant>

#include "platform/widget/clock.hpp"
#include "platform/widget/timeline_provider_context.hpp"
#include "platform/widget/widget_size.hpp"

namespace brindlex::host {

using platform::HostRequestError;

namespace {

HostRequestError noWidget(std::string_view what) {
  return HostRequestError::make(HostRequestError::Kind::unknownWidget, "the bundle has no " + std::string(what));
}

}  // namespace

HostedExtension::HostedExtension(std::vector<platform::HostedWidget> widgets, const platform::Bundle& strings)
    : widgets_(std::move(widgets)), strings_(&strings) {}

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
  return RenderOptions{
      .layout = {.measurer = measurer,
                 .textSize = settings.textSize,
                 .locale = settings.locale,
                 .bundle = strings_,
                 .now = settings.now},
      .device = settings.device,
      .idPrefix = std::move(idPrefix),
  };
}

std::expected<platform::ActivityPresentation, HostRequestError> HostedExtension::activity(
    platform::JsonValue attributes, platform::JsonValue contentState, const DrawingSettings& settings) const {
  const platform::HostedActivityWidget* widget = activityWidget();
  if (widget == nullptr) return std::unexpected(noWidget("Live Activity widget"));
  return widget->render(attributes, contentState, environment(settings));
}

std::expected<platform::View, HostRequestError> HostedExtension::widget(platform::WidgetFamily family,
                                                                        const DrawingSettings& settings) const {
  const platform::HostedStaticWidget* widget = staticWidget();
  if (widget == nullptr) return std::unexpected(noWidget("static widget"));
  platform::TimelineProviderContext context;
  context.family = family;
  context.displaySize = platform::referenceDisplaySize(family);
  return widget->render(std::nullopt, context, platform::Clock::fixed(settings.now), environment(settings, family));
}

std::vector<platform::WidgetFamily> HostedExtension::widgetFamilies() const {
  const platform::HostedStaticWidget* widget = staticWidget();
  return widget != nullptr ? widget->supportedFamilies : std::vector<platform::WidgetFamily>{};
}

const platform::HostedActivityWidget* HostedExtension::activityWidget() const noexcept {
  for (const platform::HostedWidget& widget : widgets_) {
    if (const auto* hosted = std::get_if<platform::HostedActivityWidget>(&widget)) return hosted;
  }
  return nullptr;
}

const platform::HostedStaticWidget* HostedExtension::staticWidget() const noexcept {
  for (const platform::HostedWidget& widget : widgets_) {
    if (const auto* hosted = std::get_if<platform::HostedStaticWidget>(&widget)) return hosted;
  }
  return nullptr;
}

}  // namespace brindlex::host
