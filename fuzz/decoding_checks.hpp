#pragma once

#include <string>
#include <string_view>

#include "fuzz/fuzz_check.hpp"
#include "platform/coder/decoding_error.hpp"

namespace fuzz {

/// What every decoding failure must give: a reason, a place inside the input, and the same
/// answer from a fresh decoder as from one whose buffers earlier inputs have used.
inline void checkDecodingFailure(const platform::DecodingError& fresh, const platform::DecodingError& reused,
                                 std::size_t inputSize) {
  check(!fresh.message.empty(), "a decoding error says what was wrong");
  if (fresh.byteOffset) check(*fresh.byteOffset <= inputSize, "the error's byte offset lies inside the input");
  check(fresh.kind == reused.kind && fresh.description() == reused.description(),
        "a reused decoder fails the way a fresh one does", fresh.description() + " | " + reused.description());
}

}  // namespace fuzz
