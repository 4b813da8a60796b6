#include "platform/widget/host/json_value_writing.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Counted as `writeJsonValue` would write it, without writing it.
std::size_t compactJsonSize(JsonValue value) {
  switch (value.kind()) {
    case JsonValue::Kind::null: return 4;
    case JsonValue::Kind::boolean: return *value.boolean() ? 4 : 5;
    case JsonValue::Kind::number: {
      char digits[maxNumberTextLength];
      if (const auto integer = value.integer()) {
        return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, *integer).ptr - digits);
      }
      const double number = *value.number();
      if (number == 0 && std::signbit(number)) return 4;  // "-0.0", as JsonWriter writes it
      return static_cast<std::size_t>(writeShortestNumber(digits, number) - digits);
    }
    case JsonValue::Kind::string: return jsonStringLength(*value.string());
    case JsonValue::Kind::array: {
      std::size_t size = value.size() > 0 ? value.size() + 1 : 2;
      for (std::size_t i = 0; i < value.size(); ++i) size += compactJsonSize(value.at(i));
      return size;
    }
    case JsonValue::Kind::object: {
      std::size_t size = value.size() > 0 ? value.size() + 1 : 2;
      for (std::size_t i = 0; i < value.size(); ++i) {
        size += jsonStringLength(value.keyAt(i)) + 1 + compactJsonSize(value.at(i));
      }
      return size;
    }
  }
  return 0;
}

namespace {

// In this machine's byte order: a key is only compared with others made in the same process.
void appendWord(std::string& key, std::uint64_t word) {
  char bytes[sizeof word];
  std::memcpy(bytes, &word, sizeof word);
  key.append(bytes, sizeof bytes);
}

// A text with its length first, so that no two sequences of texts give the same bytes.
void appendText(std::string& key, std::string_view text) {
  appendWord(key, text.size());
  key += text;
}

}  // namespace

void appendExactKey(std::string& key, JsonValue value) {
  key += static_cast<char>(value.kind());
  switch (value.kind()) {
    case JsonValue::Kind::null: return;
    case JsonValue::Kind::boolean: key += *value.boolean() ? '1' : '0'; return;
    case JsonValue::Kind::number:
      if (const auto integer = value.integer()) {
        key += 'i';
        appendWord(key, static_cast<std::uint64_t>(*integer));
      } else {
        key += 'd';
        appendWord(key, std::bit_cast<std::uint64_t>(*value.number()));
      }
      return;
    case JsonValue::Kind::string: appendText(key, *value.string()); return;
    case JsonValue::Kind::array:
      appendWord(key, value.size());
      for (std::size_t i = 0; i < value.size(); ++i) appendExactKey(key, value.at(i));
      return;
    case JsonValue::Kind::object:
      appendWord(key, value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        appendText(key, value.keyAt(i));
        appendExactKey(key, value.at(i));
      }
      return;
  }
}

}  // namespace platform
