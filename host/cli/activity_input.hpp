#pragma once

#include <cstddef>
#include <expected>
#include <istream>
#include <string>
#include <string_view>

#include "host/error/host_error.hpp"

namespace brindlex::host {

/// The most bytes read as activity data. The limits that matter are measured after reading
/// (compact JSON for the records, the bytes as sent for a push payload), and a record may come
/// spaced out; this only keeps an endless input from making the command wait or grow.
inline constexpr std::size_t maxActivityInputSize = std::size_t{1} << 20;

/// Reads the coded activity data at `path` ("-" reads `standardInput`), refusing more than
/// `maxActivityInputSize` bytes without reading further than one byte past it. A path must name
/// a regular file: a folder, a FIFO or a device is refused, never waited on.
[[nodiscard]] std::expected<std::string, HostError> readActivityData(std::string_view path,
                                                                     std::istream& standardInput);

/// `data` itself when it is within `maxActivityInputSize`; otherwise the error naming `source`.
[[nodiscard]] std::expected<void, HostError> checkActivityInputSize(std::string_view data, std::string_view source);

}  // namespace brindlex::host
