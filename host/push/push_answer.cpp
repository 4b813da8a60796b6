#include "host/push/push_answer.hpp"

#include <cmath>

#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

PushAnswer appliedAnswer() { return {200, ""}; }

PushAnswer faultAnswer(const PushFault& fault) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("reason");
  json.string(name(fault.reason));
  json.key("kind");
  json.string(platform::name(fault.error.kind));
  json.key("path");
  json.string(fault.error.codingPath.toString());
  json.key("message");
  json.string(fault.error.message);
  json.endObject();
  return {httpStatus(fault.reason), std::move(json).take()};
}

PushAnswer refusalAnswer(const ChangeRefusal& refusal) {
  platform::JsonWriter json;
  json.beginObject();
  if (refusal.kind == ChangeRefusal::Kind::outdated) {
    json.key("ignored");
    json.boolean(true);
    json.key("reason");
    json.string("OutdatedTimestamp");
  } else {
    json.key("reason");
    json.string("Unregistered");
    json.key("timestamp");
    const double milliseconds = std::round(refusal.endedAt.unixSeconds() * 1000);
    json.number(std::isfinite(milliseconds) ? milliseconds : 0.0);
  }
  json.key("message");
  json.string(refusal.message());
  json.endObject();
  return {refusal.kind == ChangeRefusal::Kind::outdated ? 200 : 410, std::move(json).take()};
}

PushAnswer serviceAnswer(int status, std::string_view reason, std::string_view message) {
  platform::JsonWriter json;
  json.beginObject();
  json.key("reason");
  json.string(reason);
  if (!message.empty()) {
    json.key("message");
    json.string(message);
  }
  json.endObject();
  return {status, std::move(json).take()};
}

}  // namespace brindlex::host
