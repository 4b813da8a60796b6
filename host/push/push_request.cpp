/*
 * Turns the raw parts of a push request (header fields, path, payload size) into checked values or
 * a ServiceRefusal holding a reason and a detail text. Header fields are first gathered by
 * readPushHeaders into PushHeaders, which checkPushHeaders then turns into delivery options. The
 * id for the answer is worked out separately from the raw fields, so it can be had even when
 * gathering them is refused. The functions keep no state between calls, and each check stops at
 * its first failure.
 */
#include "host/push/push_request.hpp"

#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <charconv>

#include "platform/activity/activity_data_limit.hpp"

namespace brindlex::host {

namespace {

// The trailing slash belongs to the prefix, so whatever follows it is taken whole as the token.
constexpr std::string_view devicePrefix = "/3/device/";
constexpr std::size_t longestCollapseId = 64;
// Device tokens are a few dozen bytes; a path far longer is no token.
constexpr std::size_t longestDeviceToken = 200;

// The cast matters: std::isxdigit is undefined for a negative char, which a byte above 0x7F can
// be.
bool isHex(char c) noexcept { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool isUuid(std::string_view text) noexcept {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dashes of 8-4-4-4-12 fall at 8, 8+1+4 = 13, 18 and 23; hex digits of either case pass
    // elsewhere.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !isHex(text[i])) return false;
  }
  return true;
}

// Compares without stopping at the first difference, so the time taken tells nothing of how
// much of a guess was right.
bool sameSecret(std::string_view given, std::string_view expected) noexcept {
  // A difference in length is recorded here rather than returned early, and the loop runs over the
  // expected length whatever was given.
  unsigned difference = given.size() == expected.size() ? 0U : 1U;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const char each = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned>(static_cast<unsigned char>(each) ^ static_cast<unsigned char>(expected[i]));
  }
  return difference == 0;
}

// The result carries no value type, so functions returning different std::expected types can all
// return it directly.
std::unexpected<ServiceRefusal> refuse(ServiceReason reason, std::string detail) {
  return std::unexpected(ServiceRefusal{reason, std::move(detail)});
}

}  // namespace

// Only the given name is lowered, so a `name` containing a capital would never match.
bool isHeaderNamed(std::string_view given, std::string_view name) noexcept {
  if (given.size() != name.size()) return false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(given[i])) != name[i]) return false;
  }
  return true;
}

std::string liveActivityTopic(std::string_view appBundleIdentifier) {
  return std::string(appBundleIdentifier) + ".push-type.liveactivity";
}

std::expected<PushHeaders, ServiceRefusal> readPushHeaders(std::span<const HeaderField> fields) {
  PushHeaders headers;
  // Each slot points into the local `headers`, so a match fills the right member without a chain
  // of comparisons. A new header needs a member and a row here, with its name in lowercase.
  const std::array<std::pair<std::string_view, std::optional<std::string>*>, 7> slots{{
      {"authorization", &headers.authorization},
      {"apns-push-type", &headers.pushType},
      {"apns-topic", &headers.topic},
      {"apns-priority", &headers.priority},
      {"apns-expiration", &headers.expiration},
      {"apns-id", &headers.apnsId},
      {"apns-collapse-id", &headers.collapseId},
  }};
  for (const HeaderField& field : fields) {
    for (const auto& [name, slot] : slots) {
      if (!isHeaderNamed(field.name, name)) continue;
      // An empty value still counts as given, and a repeat is refused even when both values are
      // equal.
      if (slot->has_value()) return refuse(ServiceReason::DuplicateHeaders, std::string(name) + " is given twice");
      *slot = field.value;
    }
  }
  return headers;
}

std::string makeApnsId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) bytes.fill(0);
  // Keeps the low four bits and sets the high four to 4: 0xAB becomes 0x4B, so the third group
  // starts with 4.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0FU) | 0x40U);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3FU) | 0x80U);  // the RFC's variant
  static constexpr char digits[] = "0123456789abcdef";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Each byte gives two digits, so dashes before bytes 4, 6, 8 and 10 produce the 8-4-4-4-12
    // form isUuid accepts.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += digits[bytes[i] >> 4U];
    id += digits[bytes[i] & 0x0FU];
  }
  return id;
}

std::string answerApnsId(std::span<const HeaderField> fields, bool& bad) {
  const HeaderField* requested = nullptr;
  std::size_t given = 0;
  for (const HeaderField& field : fields) {
    if (!isHeaderNamed(field.name, "apns-id")) continue;
    requested = &field;
    ++given;
  }
  // `bad` is written on every call, so the caller need not set it first. The count is tested
  // before `requested` is dereferenced, as the pointer is null when no field matched.
  bad = given == 1 && !isUuid(requested->value);
  if (given == 1 && !bad) return requested->value;
  return makeApnsId();
}

std::expected<PushDeliveryOptions, ServiceRefusal> checkPushHeaders(const PushHeaders& headers,
                                                                    std::string_view topic) {
  // An absent push type compares unequal too, so it gets the same refusal as a wrong one.
  if (headers.pushType != "liveactivity") {
    return refuse(ServiceReason::InvalidPushType, "a Live Activity push is sent with apns-push-type: liveactivity");
  }
  if (!headers.topic) return refuse(ServiceReason::MissingTopic, "send apns-topic: " + std::string(topic));
  if (*headers.topic != topic) return refuse(ServiceReason::BadTopic, "the topic is " + std::string(topic));
  PushDeliveryOptions options;
  if (headers.priority) {
    // Priorities are compared as text, so "05" or "10 " is refused although a number parser might
    // accept it.
    if (*headers.priority == "10") {
      options.priority = 10;
    } else if (*headers.priority == "5") {
      options.priority = 5;
    } else if (*headers.priority == "1") {
      options.priority = 1;
    } else {
      return refuse(ServiceReason::BadPriority, "apns-priority is 10, 5 or 1");
    }
  }
  if (headers.expiration) {
    const std::string& text = *headers.expiration;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The sign is tested separately because from_chars accepts a minus, and "-0" would otherwise
    // pass as 0. Comparing `end` with the end of the text rejects trailing characters, as in
    // "12x", and the error code catches values too large for 64 bits.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()) {
      return refuse(ServiceReason::BadExpirationDate, "apns-expiration is whole Unix seconds, or 0");
    }
    options.expiration = seconds;
  }
  if (headers.collapseId) {
    // Counts bytes, not characters: 64 pass and 65 are refused.
    if (headers.collapseId->size() > longestCollapseId) {
      return refuse(ServiceReason::BadCollapseId, "apns-collapse-id is at most 64 bytes");
    }
    options.collapseId = headers.collapseId;
  }
  return options;
}

std::expected<void, ServiceRefusal> checkPayloadSize(std::size_t size) {
  if (size == 0) return refuse(ServiceReason::PayloadEmpty, "the payload is empty");
  // The limit itself is allowed; only a size above it is refused.
  if (size > platform::maxPushPayloadSize) {
    return refuse(ServiceReason::PayloadTooLarge, std::to_string(size) + " bytes, more than the " +
                                                      std::to_string(platform::maxPushPayloadSize) +
                                                      " a push may carry");
  }
  return {};
}

std::expected<std::string, ServiceRefusal> deviceTokenOfPath(std::string_view path) {
  if (!path.starts_with(devicePrefix)) return refuse(ServiceReason::BadPath, "pushes go to /3/device/<device token>");
  const std::string_view token = path.substr(devicePrefix.size());
  if (token.empty()) return refuse(ServiceReason::MissingDeviceToken, "the path names no device token");
  // An odd digit count fails before any character is looked at, since `hex` also guards the loop.
  // A further slash or a query after the token fails as a non-hex character.
  bool hex = token.size() % 2 == 0 && token.size() <= longestDeviceToken;
  for (std::size_t i = 0; hex && i < token.size(); ++i) hex = isHex(token[i]);
  if (!hex) return refuse(ServiceReason::BadDeviceToken, "a device token is hex digits, two for each byte");
  std::string lower(token);
  // Lowering gives one spelling per token: "/3/device/0AfF" and "/3/device/0aff" both return
  // "0aff".
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::expected<void, ServiceRefusal> checkSimulatorToken(const std::optional<std::string>& authorization,
                                                        std::string_view token) {
  if (!authorization) {
    return refuse(ServiceReason::MissingProviderToken, "send Authorization: Bearer <the token the simulator printed>");
  }
  const std::optional<std::string_view> given = bearerToken(*authorization);
  // A header from which bearerToken gets no token is answered just like a wrong token; the test of
  // `given` must come first, as it is dereferenced next.
  if (!given || !sameSecret(*given, token)) {
    return refuse(ServiceReason::InvalidProviderToken, "the bearer token is not the one the simulator printed");
  }
  return {};
}

}  // namespace brindlex::host
