/*
 * Records what a phone did with a push and renders it as JSON for a header or as a sentence for a
 * log. The factories set the kind together with the fields that kind needs, and both renderers
 * choose by kind which fields to read. The header's JSON goes through an escaping pass last, which
 * leaves it in ASCII alone.
 */
#include "host/push/phone_outcome.hpp"

#include <cstdio>
#include <utility>

#include "host/push/push_time_text.hpp"
#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

PhoneOutcome PhoneOutcome::ignoredAsOlder(platform::Date timestamp, platform::Date last) {
  PhoneOutcome outcome;
  outcome.kind = Kind::ignoredAsOlder;
  outcome.timestamp = timestamp;
  outcome.lastTimestamp = last;
  return outcome;
}

PhoneOutcome PhoneOutcome::dropped(platform::DecodingError error) {
  PhoneOutcome outcome;
  outcome.kind = Kind::dropped;
  outcome.error = std::move(error);
  return outcome;
}

PhoneOutcome PhoneOutcome::tooLate(platform::Date endedAt) {
  PhoneOutcome outcome;
  outcome.kind = Kind::tooLate;
  outcome.endedAt = endedAt;
  return outcome;
}

PhoneOutcome PhoneOutcome::keptWhileOffline() {
  PhoneOutcome outcome;
  outcome.kind = Kind::keptWhileOffline;
  return outcome;
}

std::string_view name(PhoneOutcome::Kind kind) noexcept {
  switch (kind) {
    case PhoneOutcome::Kind::applied: return "applied";
    case PhoneOutcome::Kind::ignoredAsOlder: return "ignoredAsOlder";
    case PhoneOutcome::Kind::dropped: return "dropped";
    case PhoneOutcome::Kind::tooLate: return "tooLate";
    case PhoneOutcome::Kind::keptWhileOffline: return "keptWhileOffline";
  }
  return "applied";
}

std::string PhoneOutcome::header() const {
  platform::JsonWriter json;
  json.beginObject();
  json.key("outcome");
  json.string(name(kind));
  switch (kind) {
    case Kind::ignoredAsOlder:
      json.key("timestamp");
      json.number(timestamp.unixSeconds());
      json.key("last");
      json.number(lastTimestamp.unixSeconds());
      break;
    case Kind::dropped:
      json.key("kind");
      // `error` is read without a test, so an outcome of kind `dropped` must carry one; the
      // `dropped` factory sets both together. `text` relies on the same rule.
      json.string(platform::name(error->kind));
      json.key("path");
      json.string(error->codingPath.toString());
      json.key("message");
      json.string(error->message);
      break;
    case Kind::tooLate:
      json.key("endedAt");
      json.number(endedAt.unixSeconds());
      break;
    case Kind::applied:
    case Kind::keptWhileOffline: break;
  }
  json.endObject();
  return asciiJson(std::move(json).take());
}

std::string PhoneOutcome::text() const {
  switch (kind) {
    case Kind::applied: return "applied";
    case Kind::ignoredAsOlder:
      return "ignored as older: timestamp " + unixTimeText(timestamp) + " is before the last applied, " +
             unixTimeText(lastTimestamp);
    case Kind::dropped:
      return "dropped, the phone cannot read it: " + std::string(platform::name(error->kind)) + " at " +
             error->codingPath.toString() + ": " + error->message;
    case Kind::tooLate: return "too late: the Live Activity ended at " + unixTimeText(endedAt);
    case Kind::keptWhileOffline:
      return "kept by the service while the phone is offline (the newest push only), delivered on its return";
  }
  return "";
}

std::string asciiJson(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  const auto escape = [&out](unsigned unit) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
    out += buffer;
  };
  for (std::size_t i = 0; i < json.size();) {
    const auto byte = static_cast<unsigned char>(json[i]);
    // ASCII passes unchanged, quotes, backslashes and control characters included, so the input
    // must already be escaped as JSON.
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    // One UTF-8 sequence, checked whole; anything else is one U+FFFD per byte.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    // The masks strip the length marker from the lead byte. Stray continuation bytes and 0xC0 or
    // 0xC1 have length 0, and their `code` is never used.
    char32_t code = length == 4 ? byte & 0x07U : length == 3 ? byte & 0x0FU : byte & 0x1FU;
    // The check against the end of the input comes before the loop, which reads the following
    // bytes without testing the index again.
    bool valid = length != 0 && byte < 0xF5 && i + length <= json.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(json[i + k]);
      valid = (next & 0xC0U) == 0x80U;
      code = (code << 6U) | (next & 0x3FU);
    }
    // The least code point each length may carry, which refuses overlong forms: E0 80 80 decodes
    // to 0, below 0x800. Surrogates and values past 0x10FFFF are refused too, as F4 90 80 80
    // (0x110000) is.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
      escape(0xFFFD);
      // Only one byte is skipped, so valid text after a broken sequence survives: E2 82 followed
      // by "A" gives two U+FFFD and then "A".
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      const char32_t rest = code - 0x10000;
      escape(0xD800 + (rest >> 10U));
      escape(0xDC00 + (rest & 0x3FFU));
    } else {
      escape(code);
    }
    i += length;
  }
  return out;
}

}  // namespace brindlex::host
