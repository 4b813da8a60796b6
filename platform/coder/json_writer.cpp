#include "platform/coder/json_writer.hpp"

#include <charconv>
#include <cmath>

namespace platform {

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out.push_back(hex[byte >> 4]);
          out.push_back(hex[byte & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasMember_.empty()) {
    if (hasMember_.back()) buffer()->push_back(',');
    hasMember_.back() = true;
  }
}

void JsonWriter::beginObject() {
  separate();
  buffer()->push_back('{');
  hasMember_.push_back(false);
}

void JsonWriter::endObject() {
  buffer()->push_back('}');
  hasMember_.pop_back();
}

void JsonWriter::beginArray() {
  separate();
  buffer()->push_back('[');
  hasMember_.push_back(false);
}

void JsonWriter::endArray() {
  buffer()->push_back(']');
  hasMember_.pop_back();
}

void JsonWriter::key(std::string_view name) {
  separate();
  appendJsonString(*buffer(), name);
  buffer()->push_back(':');
  afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
  separate();
  appendJsonString(*buffer(), text);
}

void JsonWriter::number(double value) {
  separate();
  // "-0" reads back as the integer zero, which has no sign; "-0.0" keeps it.
  if (value == 0 && std::signbit(value)) {
    *buffer() += "-0.0";
    return;
  }
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  buffer()->append(digits, result.ptr);
}

void JsonWriter::number(std::int64_t value) {
  separate();
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  buffer()->append(digits, result.ptr);
}

void JsonWriter::boolean(bool value) {
  separate();
  *buffer() += value ? "true" : "false";
}

void JsonWriter::null() {
  separate();
  *buffer() += "null";
}

void JsonWriter::raw(std::string_view json) {
  separate();
  *buffer() += json;
}

}  // namespace platform
