/*
 * Turns a parsed JSON value back into compact text by recursion, and measures that text without
 * producing it. `writeJsonValue` and `sizeOf` walk the same kinds of value, so a change to how one
 * writes or counts a kind must be matched in the other, or the sizes stop being true.
 */
#include "platform/widget/host/json_value_writing.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

void writeJsonValue(JsonWriter& json, JsonValue value) {
  switch (value.kind()) {
    case JsonValue::Kind::null: json.null(); return;
    case JsonValue::Kind::boolean: json.boolean(*value.boolean()); return;
    case JsonValue::Kind::number:
      // The integer form is tried first because a double can't hold each integer above 2^53
      // exactly, so a large id would come back changed.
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

namespace {

// Counted as `writeJsonValue` would write it, without writing it; with `exactNumbers` false,
// each number is counted at the longest a number's text can be instead of being formatted.
template <bool exactNumbers>
std::size_t sizeOf(JsonValue value) {
  switch (value.kind()) {
    case JsonValue::Kind::null: return 4;
    case JsonValue::Kind::boolean: return *value.boolean() ? 4 : 5;
    case JsonValue::Kind::number: {
      if constexpr (!exactNumbers) {
        return maxNumberTextLength;
      } else {
        char digits[maxNumberTextLength];
        if (const auto integer = value.integer()) {
          return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, *integer).ptr - digits);
        }
        const double number = *value.number();
        if (number == 0 && std::signbit(number)) return 4;  // "-0.0", as JsonWriter writes it
        return static_cast<std::size_t>(writeShortestNumber(digits, number) - digits);
      }
    }
    case JsonValue::Kind::string: return jsonStringLength(*value.string());
    case JsonValue::Kind::array: {
      // Brackets and commas: n elements need 2 + (n - 1) = n + 1 bytes, but an empty array still
      // needs 2. `[1,2,3]` counts 4 here and 3 in the loop, 7 in all.
      std::size_t size = value.size() > 0 ? value.size() + 1 : 2;
      for (std::size_t i = 0; i < value.size(); ++i) size += sizeOf<exactNumbers>(value.at(i));
      return size;
    }
    case JsonValue::Kind::object: {
      std::size_t size = value.size() > 0 ? value.size() + 1 : 2;
      for (std::size_t i = 0; i < value.size(); ++i) {
        // The extra 1 is the colon. `{"a":1}` counts 2 for braces, 3 for the quoted key, 1 for the
        // colon and 1 for the number: 7.
        size += jsonStringLength(value.keyAt(i)) + 1 + sizeOf<exactNumbers>(value.at(i));
      }
      return size;
    }
  }
  return 0;
}

}  // namespace

std::size_t compactJsonSize(JsonValue value) { return sizeOf<true>(value); }

std::size_t compactJsonSizeBound(JsonValue value) { return sizeOf<false>(value); }

}  // namespace platform
