#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "extension/model/recording_activity_attributes.hpp"
#include "host/cli/cli_error.hpp"
#include "platform/coder/decoding_error.hpp"

namespace brindlex::host {

// Coded activity data as the host receives it: either the bare record, or a push payload
// `{"aps": {"content-state": {…}, "attributes": {…}, …}}` that carries it. A document whose top
// level is an object with an "aps" member is a push payload.

/// The content state of `data`: the document itself, or a payload's aps.content-state.
[[nodiscard]] std::expected<ContentState, platform::DecodingError> decodeContentStateData(std::string_view data);

/// The attributes of `data`: the document itself, or a (start) payload's aps.attributes.
[[nodiscard]] std::expected<RecordingActivityAttributes, platform::DecodingError> decodeAttributesData(
    std::string_view data);

/// The line that reports a decoding failure: "error: keyNotFound at aps.content-state.elapsed:
/// key not found". The path runs from the document's top.
[[nodiscard]] std::string decodingErrorLine(const platform::DecodingError& error);

/// The failure as a data error carrying `decodingErrorLine`.
[[nodiscard]] CliError decodingFailure(const platform::DecodingError& error);

}  // namespace brindlex::host
