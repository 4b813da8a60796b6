#include "platform/coder/json_writer.hpp"

#include <charconv>
#include <cmath>

namespace platform {

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.push_back('"');
  // Runs of bytes that need no escape are copied whole.
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text.data() + runStart, i - runStart);
    runStart = i + 1;
    switch (byte) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 0xF]);
    }
  }
  out.append(text.data() + runStart, text.size() - runStart);
  out.push_back('"');
}

void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (depth_ <= inlineDepth) {
    const std::uint64_t bit = std::uint64_t{1} << (depth_ - 1);
    if ((hasMember_ & bit) != 0) buffer()->push_back(',');
    hasMember_ |= bit;
  } else {
    if (deeper_.back()) buffer()->push_back(',');
    deeper_.back() = true;
  }
}

void JsonWriter::open(char bracket) {
  separate();
  buffer()->push_back(bracket);
  ++depth_;
  if (depth_ <= inlineDepth) {
    hasMember_ &= ~(std::uint64_t{1} << (depth_ - 1));
  } else {
    deeper_.push_back(false);
  }
}

void JsonWriter::close(char bracket) {
  buffer()->push_back(bracket);
  if (depth_ > inlineDepth) deeper_.pop_back();
  if (depth_ > 0) --depth_;
}

void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }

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
  // By length, not as an iterator range: clang 14 with libstdc++ 12 copies the whole string
  // for every range append.
  buffer()->append(digits, static_cast<std::size_t>(result.ptr - digits));
}

void JsonWriter::number(std::int64_t value) {
  separate();
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  buffer()->append(digits, static_cast<std::size_t>(result.ptr - digits));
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
