/*
 * Writes one line to stderr, then aborts without unwinding or running exit handlers.
 */
#include "platform/runtime/fail_fast.hpp"

#include <cstdio>
#include <cstdlib>

namespace platform {

void failFast(std::string_view what, std::source_location where) noexcept {
  // The precision bounds the read, as `what` may lack a terminating null.
  std::fprintf(stderr, "brindlex: %.*s (%s:%u)\n", static_cast<int>(what.size()), what.data(), where.file_name(),
               static_cast<unsigned>(where.line()));
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
