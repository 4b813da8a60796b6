#pragma once

#include <source_location>
#include <string_view>

namespace platform {

/// Reports a broken invariant of the runtime on standard error and aborts the process. Every
/// such failure goes through here, so they all read alike: "brindlex: <what> (<file>:<line>)".
[[noreturn]] void failFast(std::string_view what,
                           std::source_location where = std::source_location::current()) noexcept;

}  // namespace platform
