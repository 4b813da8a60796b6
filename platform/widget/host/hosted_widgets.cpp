#include "platform/widget/host/hosted_widgets.hpp"

#include <cmath>

namespace platform::hosted_widgets_detail {

std::expected<void, HostRequestError> writePolicy(JsonWriter& json, const TimelineReloadPolicy& policy) {
  const std::optional<Date> date = policy.date();
  if (date && !std::isfinite(date->secondsSinceReferenceDate)) {
    return std::unexpected(
        HostRequestError::make(HostRequestError::Kind::encodingFailed, "reload date is not a finite number", "policy"));
  }
  json.beginObject();
  json.key("kind");
  json.string(name(policy.kind()));
  if (date) {
    json.key("date");
    json.number(date->secondsSinceReferenceDate);
  }
  json.endObject();
  return {};
}

}  // namespace platform::hosted_widgets_detail
