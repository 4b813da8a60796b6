#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/hosting/hosted_extension.hpp"
#include "host/push/coded_attributes.hpp"
#include "host/push/push_event.hpp"
#include "platform/activity/activity_data_limit.hpp"
#include "platform/coder/decoder.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// An alert as a push carries it: {"title": …, "body": …, "sound": …}.
struct PushAlert {
  enum class CodingKeys : std::uint8_t { title, body, sound };

  std::string title;
  std::string body;
  /// "default" or the name of a sound file of the app; absent: silent.
  std::optional<std::string> sound;

  [[nodiscard]] static std::expected<PushAlert, platform::DecodingError> decode(const platform::Decoder& decoder);
};

/// A Live Activity push that reads well: every member of the right type, a start with the
/// attributes of one of the extension's Live Activities.
struct PushPayload {
  PushEvent event = PushEvent::update;
  /// When the server made the update; the phone ignores one older than the last it applied.
  platform::Date timestamp;
  /// Present in a start and an update; an end without one keeps the last content. Decoded by
  /// the extension's own decoding and coded again: the form the phone keeps.
  std::optional<std::string> contentState;
  /// From then on the activity shows as stale, until a later update.
  std::optional<platform::Date> staleDate;
  /// Read by an end only: when the ended activity leaves the Lock Screen.
  std::optional<platform::Date> dismissalDate;
  /// A banner on the phone and, with a Dynamic Island, a moment of the expanded presentation.
  std::optional<PushAlert> alert;
  /// Orders several activities of one app; higher comes first.
  std::optional<double> relevanceScore;
  /// A start's attributes, decoded and coded again as its content state is.
  std::optional<CodedAttributes> attributes;
};

/// Why a push service refuses a payload, in its own words where it has them.
enum class PushReason : std::uint8_t {
  payloadEmpty,
  payloadTooLarge,
  /// Not JSON, not an object, or without an "aps" object.
  malformedPayload,
  badEvent,
  badTimestamp,
  badContentState,
  badStaleDate,
  badDismissalDate,
  badAlert,
  badRelevanceScore,
  badAttributesType,
  badAttributes,
};

/// The reason as the answer names it ("BadContentState").
[[nodiscard]] std::string_view name(PushReason reason) noexcept;
/// The answer's status: 413 for size, 400 for everything else.
[[nodiscard]] int httpStatus(PushReason reason) noexcept;

/// One fault of a payload: the reason, and the coder's error with its path from the top
/// ("aps.content-state.phase").
struct PushFault {
  PushReason reason = PushReason::malformedPayload;
  platform::DecodingError error;
};

/// One member of `aps`, as the payload holds it.
struct PushMember {
  std::string key;
  platform::JsonValue::Kind kind = platform::JsonValue::Kind::null;
  /// A member the platform reads; others are ignored.
  bool known = false;
};

/// Everything reading a payload found out, so that a report can say what each member is and
/// what is wrong with it.
struct PushReading {
  std::size_t size = 0;
  /// The aps members in document order (empty when there is no aps object).
  std::vector<PushMember> members;
  /// The members beside aps; the platform hands them to the app, the activity ignores them.
  std::vector<std::string> otherMembers;
  /// Every fault, in the order of the payload's members.
  std::vector<PushFault> faults;
  /// The dates in the content state, by name, for a report to show as times.
  std::vector<HostedExtension::NamedDate> contentStateDates;
  /// Present exactly when there is no fault.
  std::optional<PushPayload> payload;
};

/// The push service's one size rule, for every reader and sender of payloads: why a payload of
/// `size` bytes is refused ("4097 bytes, more than the 4096 a push may carry"), or nothing when
/// it fits within `platform::maxPushPayloadSize`.
[[nodiscard]] std::optional<std::string> pushPayloadSizeFault(std::size_t size);

/// Reads a push payload as the phone would: size first (nothing past `platform::maxPushPayloadSize` is
/// parsed), then the JSON, then each aps member. A content state and a start's attributes are
/// decoded by the extension's own decoding (a start's by the widget its attributes-type names,
/// which must be one of the extension's Live Activity widgets; an update's or an end's by the
/// running activity's widget, of `runningAttributesType`, and without one by the Live Activity
/// the host shows).
[[nodiscard]] PushReading readPushPayload(std::string_view body, const HostedExtension& extension,
                                          std::optional<std::string_view> runningAttributesType = {});

/// The payload, or its first fault.
[[nodiscard]] std::expected<PushPayload, PushFault> parsePushPayload(
    std::string_view body, const HostedExtension& extension,
    std::optional<std::string_view> runningAttributesType = {});

}  // namespace brindlex::host
