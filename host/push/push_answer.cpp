/*
 * Builds the push service's answers as a status, a body and the texts for the simulator's own
 * headers. An ordinary refusal takes its body from reasonJson, while the unregistered one writes
 * its own to add a timestamp.
 */
#include "host/push/push_answer.hpp"

#include <cmath>
#include <utility>

#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

PushAnswer acceptedAnswer(std::string apnsId, std::string phone) {
  return {200, "", std::move(apnsId), std::move(phone), ""};
}

std::string reasonJson(ServiceReason reason) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("reason");
  json.string(name(reason));
  json.endObject();
  return std::move(json).take();
}

PushAnswer refusedAnswer(ServiceReason reason, std::string apnsId, std::string detail) {
  return {httpStatus(reason), reasonJson(reason), std::move(apnsId), "", std::move(detail)};
}

PushAnswer unregisteredAnswer(platform::Date since, std::string apnsId, std::string detail) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("reason");
  json.string(name(ServiceReason::Unregistered));
  json.key("timestamp");
  // Rounded to whole milliseconds: 1.2346 seconds becomes 1235.
  const double milliseconds = std::round(since.unixSeconds() * 1000);
  // JSON can't express infinity or NaN, so such a date is written as 0.
  json.number(std::isfinite(milliseconds) ? milliseconds : 0.0);
  json.endObject();
  return {410, std::move(json).take(), std::move(apnsId), "", std::move(detail)};
}

}  // namespace brindlex::host
