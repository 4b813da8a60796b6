#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "host/error/host_error.hpp"
#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/widget/host/host_request_error.hpp"

namespace brindlex::host {

/// The push service's size rule as the command line reports it: "error: the push payload is too
/// large: …" with the rule's own reason.
[[nodiscard]] std::expected<void, HostError> checkPushPayloadSize(std::size_t size);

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
  [[nodiscard]] static std::expected<ActivityData, HostError> read(std::string_view text);

  [[nodiscard]] bool isPushPayload() const noexcept { return aps_.has_value(); }

  /// The content state: the document itself, or a payload's aps.content-state.
  [[nodiscard]] std::expected<CodedRecord, HostError> contentState() const;
  /// The attributes: the document itself, or a (start) payload's aps.attributes.
  [[nodiscard]] std::expected<CodedRecord, HostError> attributes() const;

  /// The bytes the activity data takes in compact JSON, as the platform's limit measures it:
  /// the bare record, or a payload's attributes and content state (those it holds).
  [[nodiscard]] std::size_t codedActivitySize() const;

 private:
  ActivityData() = default;
  [[nodiscard]] std::expected<CodedRecord, HostError> record(std::string_view payloadMember) const;

  platform::JsonDocument document_;
  std::optional<platform::JsonValue> root_;
  /// The payload's "aps" object; absent for a bare record.
  std::optional<platform::JsonValue> aps_;
};

/// A decoding failure as a data error at its kind and path, printed "error: keyNotFound at
/// aps.content-state.elapsed: key not found". The path runs from the document's top.
[[nodiscard]] HostError decodingFailure(const platform::DecodingError& error);

/// A refusal of the hosted widgets as a data error: for a decoding failure, at its kind and
/// path (a content state's from `contentStatePath` on); otherwise the host's own message.
[[nodiscard]] HostError hostedFailure(const platform::HostRequestError& error,
                                      const platform::CodingPath& contentStatePath = {});

}  // namespace brindlex::host
