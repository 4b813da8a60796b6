/*
 * Runs the decode command: reads the input, sorts it into a push payload or a single record, and
 * returns the text to print or the first error met. A push payload is checked and described as a
 * whole. A record is measured, then passed through the hosted widget's own recoding function, so
 * the output shows what the extension made of it.
 */
#include "host/cli/decode_command.hpp"

#include "host/cli/activity_data.hpp"
#include "host/cli/activity_input.hpp"
#include "host/push/push_description.hpp"
#include "host/push/push_payload.hpp"
#include "platform/widget/host/activity_data_size.hpp"

namespace brindlex::host {

namespace {

// Decoded by the extension's own decoding, and coded again.
std::expected<std::string, HostError> decodeAndReencode(const platform::HostedActivityWidget::Recode& recode,
                                                        const CodedRecord& coded) {
  // The recoding function can be empty, and calling an empty one would throw, so it is tested
  // first.
  if (!recode) return std::unexpected(HostError::data("", "the extension's Live Activity can't code its data"));
  auto json = recode(coded.value, coded.path);
  if (!json) return std::unexpected(decodingFailure(json.error()));
  return std::move(*json) + "\n";
}

// A push payload is checked whole, as the phone takes it: every aps member, each fault with
// its path, and what it would do.
std::expected<std::string, HostError> checkPushPayload(std::string_view text, const HostedExtension& extension) {
  const PushReading reading = readPushPayload(text, extension);
  if (reading.payload) return describePushPayload(reading);
  HostError error;
  // The first fault becomes the error itself and the later ones are added to its `more`, in the
  // order they were found: three faults give one error with two in `more`. An empty message marks
  // that no fault has been taken yet.
  for (const PushFault& fault : reading.faults) {
    HostError line = HostError::data("", describePushFault(fault));
    if (error.message.empty()) {
      error = std::move(line);
    } else {
      error.more.push_back(std::move(line));
    }
  }
  return std::unexpected(std::move(error));
}

}  // namespace

std::expected<std::string, HostError> runDecode(const HostedExtension& extension, const DecodeRequest& request,
                                                std::istream& standardInput) {
  auto text = readActivityData(request.path, standardInput);
  if (!text) return std::unexpected(std::move(text.error()));
  auto data = ActivityData::read(*text);
  if (!data) return std::unexpected(std::move(data.error()));
  // Asking for attributes takes precedence: a push payload then goes down the record path below.
  // The check is given the text as read, not the parsed `data`.
  if (data->isPushPayload() && !request.attributes) return checkPushPayload(*text, extension);
  auto record = request.attributes ? data->attributes() : data->contentState();
  if (!record) return std::unexpected(std::move(record.error()));
  // As the platform measures it, before anything is decoded.
  if (auto size = platform::checkActivityDataSize(data->codedActivitySize()); !size) {
    return std::unexpected(hostedFailure(size.error()));
  }
  auto widget = extension.activityWidget();
  if (!widget) return std::unexpected(hostedFailure(widget.error()));
  // The recoder must match the record chosen above, so both choices test the same flag.
  return decodeAndReencode(request.attributes ? (*widget)->recodeAttributes : (*widget)->recodeContentState, *record);
}

}  // namespace brindlex::host
