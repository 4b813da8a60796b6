#pragma once

#include <expected>
#include <istream>
#include <string>

#include "host/error/host_error.hpp"
#include "host/hosting/hosted_extension.hpp"

namespace brindlex::host {

/// `brindlex-host decode [FILE|-] [--attributes]`.
struct DecodeRequest {
  /// The file to read; "-" reads standard input.
  std::string path = "-";
  /// Decode attributes instead of a content state.
  bool attributes = false;
};

/// What the command prints on success: the record re-encoded as compact JSON and a newline. A
/// push payload (without --attributes) is checked whole instead: one line per aps member with
/// its type and meaning, then what the phone would do; its faults are one error line each.
[[nodiscard]] std::expected<std::string, HostError> runDecode(const HostedExtension& extension,
                                                              const DecodeRequest& request,
                                                              std::istream& standardInput);

}  // namespace brindlex::host
