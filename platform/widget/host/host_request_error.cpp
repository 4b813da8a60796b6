/*
 * Builds the errors a host request ends in and gives their kinds the names used in responses.
 * Errors from the coder keep its message and coding path and gain the name of the request
 * parameter they arose in; errors made directly carry no path. Decoding failures keep their own
 * kind, while encoding failures all share one.
 */
#include "platform/widget/host/host_request_error.hpp"

#include <utility>

namespace platform {

HostRequestError HostRequestError::make(Kind kind, std::string message, std::string parameter) {
  return HostRequestError{kind, std::move(message), std::move(parameter), std::nullopt};
}

HostRequestError HostRequestError::decoding(std::string_view parameter, const DecodingError& error) {
  // The switch has no default, so this value also covers a kind outside the four cases.
  Kind kind = Kind::dataCorrupted;
  switch (error.kind) {
    case DecodingError::Kind::keyNotFound: kind = Kind::keyNotFound; break;
    case DecodingError::Kind::valueNotFound: kind = Kind::valueNotFound; break;
    case DecodingError::Kind::typeMismatch: kind = Kind::typeMismatch; break;
    case DecodingError::Kind::dataCorrupted: kind = Kind::dataCorrupted; break;
  }
  // `error` is only borrowed, so its message and path are copied and the caller can go on using
  // it.
  return HostRequestError{kind, error.message, std::string(parameter), error.codingPath};
}

HostRequestError HostRequestError::encoding(std::string_view parameter, const EncodingError& error) {
  // The coder's own kind is not carried over; what sets one encoding failure apart from another is
  // its message and path.
  return HostRequestError{Kind::encodingFailed, error.message, std::string(parameter), error.codingPath};
}

std::string_view name(HostRequestError::Kind kind) noexcept {
  using Kind = HostRequestError::Kind;
  switch (kind) {
    case Kind::malformedRequest: return "malformedRequest";
    case Kind::unknownOperation: return "unknownOperation";
    case Kind::missingParameter: return "missingParameter";
    case Kind::invalidParameter: return "invalidParameter";
    case Kind::unknownWidget: return "unknownWidget";
    case Kind::unknownIntent: return "unknownIntent";
    case Kind::activityDataTooLarge: return "activityDataTooLarge";
    case Kind::lineTooLong: return "lineTooLong";
    case Kind::keyNotFound: return "keyNotFound";
    case Kind::valueNotFound: return "valueNotFound";
    case Kind::typeMismatch: return "typeMismatch";
    case Kind::dataCorrupted: return "dataCorrupted";
    case Kind::encodingFailed: return "encodingFailed";
    case Kind::providerDidNotComplete: return "providerDidNotComplete";
    case Kind::performFailed: return "performFailed";
  }
  // Reached only by a value without a case above. A new kind needs its own case, or responses
  // would call it "malformedRequest".
  return "malformedRequest";
}

}  // namespace platform
