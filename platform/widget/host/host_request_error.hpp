#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/encoding_error.hpp"

namespace platform {

/// Why the host's request could not be answered: what was wrong, in which parameter, and for
/// data that failed to decode, where inside it.
struct HostRequestError {
  enum class Kind : std::uint8_t {
    /// The line is not a JSON object, or holds a member twice.
    malformedRequest,
    /// The "op" names no operation.
    unknownOperation,
    /// A required parameter is absent.
    missingParameter,
    /// A parameter has the wrong type or an unusable value.
    invalidParameter,
    /// No widget of the bundle has that kind or attributes type.
    unknownWidget,
    /// No intent of the extension has that type name.
    unknownIntent,
    /// Attributes and content state together are larger than the platform carries.
    activityDataTooLarge,
    /// The line was longer than the host reads.
    lineTooLong,
    /// The coder's own kinds, for activity data or an entry that failed to decode.
    keyNotFound,
    valueNotFound,
    typeMismatch,
    dataCorrupted,
    /// An entry the provider made could not be encoded.
    encodingFailed,
    /// The provider returned without calling its completion.
    providerDidNotComplete,
    /// The intent's perform failed.
    performFailed,
  };

  Kind kind = Kind::malformedRequest;
  /// Short, lowercase and specific.
  std::string message;
  /// The request member at fault; empty when the fault is not in one.
  std::string parameter;
  /// For decoding and encoding failures: where inside the parameter's value.
  std::optional<CodingPath> codingPath;

  [[nodiscard]] static HostRequestError make(Kind kind, std::string message, std::string parameter = {});
  /// The coder's error for the value of `parameter`, with its kind and path.
  [[nodiscard]] static HostRequestError decoding(std::string_view parameter, const DecodingError& error);
  [[nodiscard]] static HostRequestError encoding(std::string_view parameter, const EncodingError& error);
};

/// The kind's name as the responses spell it ("dataCorrupted").
[[nodiscard]] std::string_view name(HostRequestError::Kind kind) noexcept;

}  // namespace platform
