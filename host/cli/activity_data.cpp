#include "host/cli/activity_data.hpp"

#include <utility>

#include "host/push/push_payload.hpp"
#include "platform/activity/activity_data_limit.hpp"
#include "platform/widget/host/json_value_writing.hpp"

namespace brindlex::host {

using platform::CodingPath;
using platform::DecodingError;
using platform::JsonValue;

namespace {

// The member `key` of `object`, refusing a duplicate as keyed decoding does for known keys.
std::expected<std::optional<JsonValue>, DecodingError> uniqueMember(JsonValue object, std::string_view key,
                                                                    const CodingPath& path) {
  std::optional<JsonValue> found;
  for (std::size_t i = 0; i < object.size(); ++i) {
    if (object.keyAt(i) != key) continue;
    if (found) return std::unexpected(DecodingError::dataCorrupted(path.appending(key), "duplicate key"));
    found = object.at(i);
  }
  return found;
}

}  // namespace

std::expected<void, HostError> checkPushPayloadSize(std::size_t size) {
  if (auto tooLarge = pushPayloadSizeFault(size)) {
    return std::unexpected(HostError::data("", "the push payload is too large: " + *tooLarge));
  }
  return {};
}

std::expected<ActivityData, HostError> ActivityData::read(std::string_view text) {
  ActivityData data;
  auto root = data.document_.parse(text);
  if (!root) return std::unexpected(decodingFailure(root.error()));
  data.root_ = *root;
  if (root->kind() != JsonValue::Kind::object) return data;

  std::size_t apsCount = 0;
  // A document with "aps" is a push payload whatever "aps" holds ({"aps":null} is a payload
  // that doesn't read, not a content state), unless it is a content state with a member
  // beside its own: it has a phase.
  const bool contentState = root->find("phase").has_value();
  for (std::size_t i = 0; i < root->size(); ++i) {
    if (root->keyAt(i) != "aps") continue;
    ++apsCount;
    if (!data.aps_ && !contentState) data.aps_ = root->at(i);
  }
  if (!data.aps_) return data;
  // Two readers of a payload with two "aps" members could pick different ones.
  if (apsCount > 1) return std::unexpected(decodingFailure(DecodingError::dataCorrupted({"aps"}, "duplicate key")));
  if (auto fits = checkPushPayloadSize(text.size()); !fits) return std::unexpected(std::move(fits.error()));
  return data;
}

std::expected<CodedRecord, HostError> ActivityData::record(std::string_view payloadMember) const {
  if (!aps_) return CodedRecord{*root_, {}};
  const CodingPath apsPath{"aps"};
  auto member = uniqueMember(*aps_, payloadMember, apsPath);
  if (!member) return std::unexpected(decodingFailure(member.error()));
  CodingPath path = apsPath.appending(payloadMember);
  if (!*member) return std::unexpected(decodingFailure(DecodingError::keyNotFound(std::move(path))));
  return CodedRecord{**member, std::move(path)};
}

std::expected<CodedRecord, HostError> ActivityData::contentState() const { return record("content-state"); }

std::expected<CodedRecord, HostError> ActivityData::attributes() const { return record("attributes"); }

std::size_t ActivityData::codedActivitySize() const {
  if (!aps_) return platform::compactJsonSize(*root_);
  std::size_t size = 0;
  for (const std::string_view member : {"attributes", "content-state"}) {
    if (const auto value = aps_->find(member)) size += platform::compactJsonSize(*value);
  }
  return size;
}

namespace {

// "keyNotFound at aps.content-state.elapsed": the coder's kind of fault and its path.
HostError decodingFaultAt(std::string_view kind, const CodingPath& path, std::string message) {
  return HostError::data(std::string(kind) + " at " + path.toString(), std::move(message));
}

}  // namespace

HostError decodingFailure(const DecodingError& error) {
  return decodingFaultAt(platform::name(error.kind), error.codingPath, error.message);
}

HostError hostedFailure(const platform::HostRequestError& error, const CodingPath& contentStatePath) {
  if (!error.codingPath) return HostError::data("", error.message);
  CodingPath path = error.parameter == "contentState" ? contentStatePath : CodingPath{};
  for (const std::string& key : error.codingPath->keys()) path.append(key);
  return decodingFaultAt(platform::name(error.kind), path, error.message);
}

}  // namespace brindlex::host
