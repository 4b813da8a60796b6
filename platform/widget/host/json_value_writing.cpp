#include "platform/widget/host/json_value_writing.hpp"

#include <string>

namespace platform {

void writeJsonValue(JsonWriter& json, JsonValue value) {
  switch (value.kind()) {
    case JsonValue::Kind::null: json.null(); return;
    case JsonValue::Kind::boolean: json.boolean(*value.boolean()); return;
    case JsonValue::Kind::number:
      if (const auto integer = value.integer()) {
        json.number(*integer);
      } else {
        json.number(*value.number());
      }
      return;
    case JsonValue::Kind::string: json.string(*value.string()); return;
    case JsonValue::Kind::array:
      json.beginArray();
      for (std::size_t i = 0; i < value.size(); ++i) writeJsonValue(json, value.at(i));
      json.endArray();
      return;
    case JsonValue::Kind::object:
      json.beginObject();
      for (std::size_t i = 0; i < value.size(); ++i) {
        json.key(value.keyAt(i));
        writeJsonValue(json, value.at(i));
      }
      json.endObject();
      return;
  }
}

std::size_t compactJsonSize(JsonValue value) {
  std::string out;
  JsonWriter json(out);
  writeJsonValue(json, value);
  return out.size();
}

}  // namespace platform
