#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/coder/decoding_error.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// What the phone did with a push the service accepted: what no real device shows a server.
struct PhoneOutcome {
  enum class Kind : std::uint8_t {
    /// The activity took it (started, updated or ended).
    applied,
    /// Its timestamp is older than the last change the activity applied.
    ignoredAsOlder,
    /// The phone could not read it (a content state the extension can't decode, say).
    dropped,
    /// The activity it was sent to has ended: it takes nothing more.
    tooLate,
    /// The phone is offline: the service keeps it (the newest one only) until the phone is back.
    keptWhileOffline,
  };
  Kind kind = Kind::applied;
  /// ignoredAsOlder: the push's timestamp and the last applied one.
  platform::Date timestamp;
  platform::Date lastTimestamp;
  /// dropped: the coder's error, its path from the top of the payload.
  std::optional<platform::DecodingError> error;
  /// tooLate: when the activity ended.
  platform::Date endedAt;

  [[nodiscard]] static PhoneOutcome applied() { return {}; }
  [[nodiscard]] static PhoneOutcome ignoredAsOlder(platform::Date timestamp, platform::Date last);
  [[nodiscard]] static PhoneOutcome dropped(platform::DecodingError error);
  [[nodiscard]] static PhoneOutcome tooLate(platform::Date endedAt);
  [[nodiscard]] static PhoneOutcome keptWhileOffline();

  /// The `brindlex-phone` header's value: one line of JSON in ASCII alone,
  /// {"outcome":"ignoredAsOlder","timestamp":150,"last":200}.
  [[nodiscard]] std::string header() const;
  /// For the log: "ignored as older: timestamp 150 (…) is before the last applied, 200 (…)".
  [[nodiscard]] std::string text() const;
};

/// "applied", "ignoredAsOlder", "dropped", "tooLate", "keptWhileOffline".
[[nodiscard]] std::string_view name(PhoneOutcome::Kind kind) noexcept;

/// `text` as JSON writes it, with every character past ASCII (and any byte that is no UTF-8)
/// written as a \u escape, so that it can go in a header.
[[nodiscard]] std::string asciiJson(std::string_view json);

}  // namespace brindlex::host
