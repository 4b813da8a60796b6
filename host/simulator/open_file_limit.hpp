#pragma once

#include <cstddef>
#include <cstdint>

namespace brindlex::host {

/// The process's open-file limit, after trying to raise it.
struct OpenFileLimit {
  std::uint64_t soft = 0;
  std::uint64_t hard = 0;
};

/// Raises the soft open-file limit to the hard one, as far as the system lets it: every open
/// connection of the server is a descriptor. Gives the limit in force afterwards.
[[nodiscard]] OpenFileLimit raiseOpenFileLimit();

/// How many connections the server takes within a number of descriptors.
struct ConnectionBudget {
  std::size_t streams = 0;
  std::size_t connections = 0;
  /// Whether the limit left less than was wanted.
  bool reduced = false;
};

/// Descriptors kept for everything other than connections (fonts, files, the listening socket).
inline constexpr std::uint64_t reservedDescriptors = 64;

/// The wanted caps when `descriptors` allow them; otherwise what fits, split in the same
/// proportion, so that a connection past it is refused with 503 rather than failing to open.
[[nodiscard]] ConnectionBudget connectionBudget(std::uint64_t descriptors, std::size_t wantedStreams,
                                                std::size_t wantedConnections);

}  // namespace brindlex::host
