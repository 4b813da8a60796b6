#include "host/cli/decode_command.hpp"

#include "extension/model/activity_json.hpp"
#include "host/cli/activity_data.hpp"
#include "host/cli/activity_input.hpp"

namespace brindlex::host {

namespace {

template <class Record>
std::expected<std::string, CliError> reencode(const Record& record) {
  auto json = encodeJson(record);
  if (!json) return std::unexpected(CliError::data("error: cannot encode " + json.error().description()));
  return std::move(*json) + "\n";
}

}  // namespace

std::expected<std::string, CliError> runDecode(const DecodeRequest& request, std::istream& standardInput) {
  auto data = readActivityData(request.path, standardInput);
  if (!data) return std::unexpected(std::move(data.error()));
  if (request.attributes) {
    auto attributes = decodeAttributesData(*data);
    if (!attributes) return std::unexpected(decodingFailure(attributes.error()));
    return reencode(*attributes);
  }
  auto state = decodeContentStateData(*data);
  if (!state) return std::unexpected(decodingFailure(state.error()));
  return reencode(*state);
}

}  // namespace brindlex::host
