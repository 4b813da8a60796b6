#include "host/cli/activity_data.hpp"

#include <optional>

#include "platform/coder/coding_path.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_value.hpp"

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

// Where the record sits in `root`, and the path to it: the root itself, or aps.<member>.
struct Located {
  JsonValue value;
  CodingPath path;
};

std::expected<Located, DecodingError> locate(JsonValue root, std::string_view payloadMember) {
  if (root.kind() != JsonValue::Kind::object) return Located{root, {}};
  auto aps = uniqueMember(root, "aps", {});
  if (!aps) return std::unexpected(std::move(aps.error()));
  if (!*aps) return Located{root, {}};

  const CodingPath apsPath{"aps"};
  const JsonValue apsValue = **aps;
  if (apsValue.kind() != JsonValue::Kind::object) {
    std::string message = "expected an object, found ";
    message += JsonValue::describe(apsValue.kind());
    return std::unexpected(apsValue.isNull() ? DecodingError::valueNotFound(apsPath, std::move(message))
                                             : DecodingError::typeMismatch(apsPath, std::move(message)));
  }
  auto member = uniqueMember(apsValue, payloadMember, apsPath);
  if (!member) return std::unexpected(std::move(member.error()));
  CodingPath path = apsPath.appending(payloadMember);
  if (!*member) return std::unexpected(DecodingError::keyNotFound(std::move(path)));
  return Located{**member, std::move(path)};
}

template <class Record>
std::expected<Record, DecodingError> decodeRecord(std::string_view data, std::string_view payloadMember) {
  platform::JsonDocument document;
  auto root = document.parse(data);
  if (!root) return std::unexpected(std::move(root.error()));
  auto located = locate(*root, payloadMember);
  if (!located) return std::unexpected(std::move(located.error()));
  return platform::JsonDecoder::decode<Record>(located->value, located->path);
}

}  // namespace

std::expected<ContentState, DecodingError> decodeContentStateData(std::string_view data) {
  return decodeRecord<ContentState>(data, "content-state");
}

std::expected<RecordingActivityAttributes, DecodingError> decodeAttributesData(std::string_view data) {
  return decodeRecord<RecordingActivityAttributes>(data, "attributes");
}

std::string decodingErrorLine(const DecodingError& error) {
  std::string line = "error: ";
  line += platform::name(error.kind);
  line += " at ";
  line += error.codingPath.toString();
  line += ": ";
  line += error.message;
  return line;
}

CliError decodingFailure(const DecodingError& error) { return CliError::data(decodingErrorLine(error)); }

}  // namespace brindlex::host
