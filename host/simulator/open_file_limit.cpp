/*
 * Raises the process's limit on open descriptors and divides a number of descriptors between
 * streams and other connections. The two steps share no state: the caller passes the number on.
 */
#include "host/simulator/open_file_limit.hpp"

#include <sys/resource.h>

#include <algorithm>

namespace brindlex::host {

OpenFileLimit raiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return OpenFileLimit{};
  if (limit.rlim_cur != limit.rlim_max) {
    rlimit raised = limit;
    // An unlimited hard limit still stops at the kernel's own ceiling (fs.nr_open).
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? rlim_t{1} << 20 : limit.rlim_max;
    // `limit` changes only on success, so the result shows the values in force either way.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  const auto shown = [](rlim_t value) {
    return value == RLIM_INFINITY ? UINT64_MAX : static_cast<std::uint64_t>(value);
  };
  return OpenFileLimit{shown(limit.rlim_cur), shown(limit.rlim_max)};
}

// With 164 descriptors and 300 streams and 100 connections wanted, 100 are usable: 100 * 100 / 400
// = 25 connections and 75 streams.
ConnectionBudget connectionBudget(std::uint64_t descriptors, std::size_t wantedStreams, std::size_t wantedConnections) {
  const std::uint64_t wanted = static_cast<std::uint64_t>(wantedStreams) + wantedConnections;
  // Compared first because the unsigned subtraction would wrap below the reserve.
  const std::uint64_t usable = descriptors > reservedDescriptors ? descriptors - reservedDescriptors : 0;
  if (usable >= wanted) return ConnectionBudget{wantedStreams, wantedConnections, false};
  // At least a few of each, so the page still loads on a tiny limit.
  const std::uint64_t connections =
      std::max<std::uint64_t>(4, usable * wantedConnections / std::max<std::uint64_t>(wanted, 1));
  // Streams take the remainder, so rounding down above loses no descriptor.
  const std::uint64_t streams = usable > connections ? usable - connections : 1;
  return ConnectionBudget{static_cast<std::size_t>(std::max<std::uint64_t>(streams, 1)),
                          static_cast<std::size_t>(connections), true};
}

}  // namespace brindlex::host
