#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "host/cli/cli_error.hpp"
#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/widget/host/host_request_error.hpp"

namespace brindlex::host {

/// The push service's size rule as the command line reports it: "error: the push payload is too
/// large: …" with the rule's own reason.
[[nodiscard]] std::expected<void, CliError> checkPushPayloadSize(std::size_t size);

/// One record inside the data, and the path to it from the document's top.
struct CodedRecord {
  platform::JsonValue value;
  platform::CodingPath path;
};

/// Coded activity data as the host receives it: either the bare record, or a push payload
/// `{"aps": {"event": …, "content-state": {…}, "attributes": {…}, …}}` that carries it. A document
/// is a push payload only when it is one: an object whose `aps` member is an object holding
/// "content-state" or "event". Anything else (a content state with an extra "aps" key among
/// them) is the bare record, since extra keys never hinder decoding.
class ActivityData {
 public:
  /// Parses `text`, the bytes as read. A push payload larger than the push service carries
  /// (`platform::maxPushPayloadSize`, the whole payload as sent) is refused here.
  [[nodiscard]] static std::expected<ActivityData, CliError> read(std::string_view text);

  [[nodiscard]] bool isPushPayload() const noexcept { return aps_.has_value(); }

  /// The content state: the document itself, or a payload's aps.content-state.
  [[nodiscard]] std::expected<CodedRecord, CliError> contentState() const;
  /// The attributes: the document itself, or a (start) payload's aps.attributes.
  [[nodiscard]] std::expected<CodedRecord, CliError> attributes() const;

  /// The bytes the activity data takes in compact JSON, as the platform's limit measures it:
  /// the bare record, or a payload's attributes and content state (those it holds).
  [[nodiscard]] std::size_t codedActivitySize() const;

 private:
  ActivityData() = default;
  [[nodiscard]] std::expected<CodedRecord, CliError> record(std::string_view payloadMember) const;

  platform::JsonDocument document_;
  std::optional<platform::JsonValue> root_;
  /// The payload's "aps" object; absent for a bare record.
  std::optional<platform::JsonValue> aps_;
};

/// The line that reports a decoding failure: "error: keyNotFound at aps.content-state.elapsed:
/// key not found". The path runs from the document's top.
[[nodiscard]] std::string decodingErrorLine(const platform::DecodingError& error);

/// The failure as a data error carrying `decodingErrorLine`.
[[nodiscard]] CliError decodingFailure(const platform::DecodingError& error);

/// A refusal of the hosted widgets as a data error: for a decoding failure of the content state,
/// `decodingErrorLine` with the path from `contentStatePath` on; otherwise "error: " and the
/// host's own message.
[[nodiscard]] CliError hostedFailure(const platform::HostRequestError& error,
                                     const platform::CodingPath& contentStatePath = {});

}  // namespace brindlex::host
