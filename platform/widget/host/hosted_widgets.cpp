/*
 * Looks up hosted widgets by a linear search in list order, and writes a timeline's reload policy
 * as JSON. The pointers returned point into the caller's vector, so they last only as long as its
 * elements stay in place.
 */
#include "platform/widget/host/hosted_widgets.hpp"

#include <cmath>

namespace platform {

const HostedStaticWidget* findStaticWidget(const std::vector<HostedWidget>& widgets, std::string_view kind) noexcept {
  for (const HostedWidget& widget : widgets) {
    const auto* hosted = std::get_if<HostedStaticWidget>(&widget);
    // The first match wins, so a later static widget with the same kind is never found.
    if (hosted != nullptr && hosted->kind == kind) return hosted;
  }
  return nullptr;
}

const HostedActivityWidget* findActivityWidget(const std::vector<HostedWidget>& widgets,
                                               std::optional<std::string_view> attributesType) noexcept {
  for (const HostedWidget& widget : widgets) {
    const auto* hosted = std::get_if<HostedActivityWidget>(&widget);
    // Without a type the first Live Activity matches, even when the list holds several.
    if (hosted != nullptr && (!attributesType || hosted->attributesType == *attributesType)) return hosted;
  }
  return nullptr;
}

}  // namespace platform

namespace platform::hosted_widgets_detail {

std::expected<void, HostRequestError> writePolicy(JsonWriter& json, const TimelineReloadPolicy& policy) {
  const std::optional<Date> date = policy.date();
  // JSON has no form for infinity or NaN. Checking before the object is opened means a refused
  // policy writes nothing to `json`.
  if (date && !std::isfinite(date->secondsSinceReferenceDate)) {
    return std::unexpected(
        HostRequestError::make(HostRequestError::Kind::encodingFailed, "reload date is not a finite number", "policy"));
  }
  json.beginObject();
  json.key("kind");
  json.string(name(policy.kind()));
  // `date` is written only for a policy that has one, so readers must accept an object with `kind`
  // alone.
  if (date) {
    json.key("date");
    json.number(date->secondsSinceReferenceDate);
  }
  json.endObject();
  return {};
}

}  // namespace platform::hosted_widgets_detail
