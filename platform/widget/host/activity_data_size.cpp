#include "platform/widget/host/activity_data_size.hpp"

#include <string>

#include "platform/activity/activity_data_limit.hpp"
#include "platform/widget/host/json_value_writing.hpp"

namespace platform {

std::expected<void, HostRequestError> checkActivityDataSize(std::size_t codedSize) {
  if (codedSize <= maxActivityDataSize) return {};
  return std::unexpected(HostRequestError::make(HostRequestError::Kind::activityDataTooLarge,
                                                "attributes and content state take " + std::to_string(codedSize) +
                                                    " bytes coded; the platform carries at most " +
                                                    std::to_string(maxActivityDataSize)));
}

std::expected<void, HostRequestError> checkActivityDataSize(JsonValue attributes, JsonValue contentState) {
  // Formatting a number costs more than the rest of the count: numbers are counted at their
  // longest first, and exactly only when that bound alone would pass the limit.
  if (compactJsonSizeBound(attributes) + compactJsonSizeBound(contentState) <= maxActivityDataSize) return {};
  return checkActivityDataSize(compactJsonSize(attributes) + compactJsonSize(contentState));
}

}  // namespace platform
