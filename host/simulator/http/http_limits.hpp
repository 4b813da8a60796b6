#pragma once

#include <chrono>
#include <cstddef>

namespace brindlex::host {

/// What one request may send before the server refuses it, and how long it may take.
struct HttpLimits {
  /// The request line and all header fields together, in bytes; past it: 431.
  std::size_t headerBytes = 8192;
  /// Header fields in one request; past it: 431.
  std::size_t headerFields = 64;
  /// A body, in bytes, for a route that names no limit of its own; past it: 413.
  std::size_t bodyBytes = 4096;
  /// From the moment a connection is ready for a request (just accepted, or after its last
  /// answer) to the end of that request's body; an idle keep-alive connection is closed then.
  std::chrono::milliseconds requestTimeout{10'000};
};

}  // namespace brindlex::host
