#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/push/provider_token.hpp"

namespace brindlex::host {

/// The topic a Live Activity push names: "<app bundle id>.push-type.liveactivity".
[[nodiscard]] std::string liveActivityTopic(std::string_view appBundleIdentifier);

/// One header field of a request as it came; its name is compared without regard to case.
struct HeaderField {
  std::string name;
  std::string value;
};

/// The headers of one push request that the service reads, each given at most once.
struct PushHeaders {
  std::optional<std::string> authorization;
  std::optional<std::string> pushType;
  std::optional<std::string> topic;
  std::optional<std::string> priority;
  std::optional<std::string> expiration;
  std::optional<std::string> apnsId;
  std::optional<std::string> collapseId;
};

/// Whether a header's name is `name` (lowercase), compared without regard to case.
[[nodiscard]] bool isHeaderNamed(std::string_view given, std::string_view name) noexcept;

/// The headers the service reads; 400 DuplicateHeaders when one is given twice.
[[nodiscard]] std::expected<PushHeaders, ServiceRefusal> readPushHeaders(std::span<const HeaderField> fields);

/// The apns-id an answer carries: the request's when it gives one, once, that is a canonical UUID
/// (8-4-4-4-12 hex digits), otherwise a new one, so that no answer names an id the request
/// didn't give as its own. `bad` is set when the one given was not a UUID (400 BadMessageId);
/// one given twice is refused as DuplicateHeaders instead.
[[nodiscard]] std::string answerApnsId(std::span<const HeaderField> fields, bool& bad);

/// A new random UUID, lowercase.
[[nodiscard]] std::string makeApnsId();

/// What the service takes from the headers of a push it accepts.
struct PushDeliveryOptions {
  /// 10 (at once), 5 (when convenient) or 1 (lowest).
  int priority = 10;
  /// Unix seconds after which the service no longer keeps the push for an offline phone; 0:
  /// deliver now or never. Absent: the service's own choice (it keeps the push).
  std::optional<std::int64_t> expiration;
  /// Pushes with the same collapse id replace one another; at most 64 bytes.
  std::optional<std::string> collapseId;
};

/// The service's checks of the headers after the provider token, in its order: the push type
/// (400 InvalidPushType unless "liveactivity"), the topic (400 MissingTopic, BadTopic), the
/// priority (400 BadPriority: 10, 5 or 1), the expiration (400 BadExpirationDate: whole Unix
/// seconds, not negative), the collapse id (400 BadCollapseId past 64 bytes). No detail
/// repeats what was sent.
[[nodiscard]] std::expected<PushDeliveryOptions, ServiceRefusal> checkPushHeaders(const PushHeaders& headers,
                                                                                  std::string_view topic);

/// The service's size rule for a payload: 400 PayloadEmpty, 413 PayloadTooLarge past 4096 bytes.
[[nodiscard]] std::expected<void, ServiceRefusal> checkPayloadSize(std::size_t size);

/// The device token of a request's path "/3/device/<hex>", lowercase: 404 BadPath for any other
/// path, 400 MissingDeviceToken for none, 400 BadDeviceToken for one that is not hex digits in pairs.
[[nodiscard]] std::expected<std::string, ServiceRefusal> deviceTokenOfPath(std::string_view path);

/// The simulator's own bearer token, for its HTTP/1.1 push route and tools: 403
/// MissingProviderToken without an authorization, 403 InvalidProviderToken for another. Compared
/// in constant time.
[[nodiscard]] std::expected<void, ServiceRefusal> checkSimulatorToken(const std::optional<std::string>& authorization,
                                                                      std::string_view token);

}  // namespace brindlex::host
