// Arbitrary bytes as a coded content state: never a crash, and a well-formed answer either way.
#include <cstddef>
#include <cstdint>

#include "extension/model/activity_json.hpp"
#include "extension/model/phase.hpp"
#include "fuzz/decoding_checks.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/core/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using brindlex::ContentState;
  const std::string_view json = fuzz::textOf(data, size);
  static platform::JsonDecoder reused;

  const auto fresh = brindlex::decodeContentState(json);
  const auto again = reused.decode<ContentState>(json);
  fuzz::check(fresh.has_value() == again.has_value(), "a reused decoder agrees with a fresh one");
  if (!fresh.has_value()) {
    fuzz::checkDecodingFailure(fresh.error(), again.error(), size);
    return 0;
  }
  fuzz::check(!brindlex::rawValue(fresh->phase).empty(), "a decoded phase is one of the five");
  if (fresh->detail) fuzz::check(platform::isValidUtf8(*fresh->detail), "a decoded detail is well-formed UTF-8");
  // JSON has no NaN, so what decodes equals itself, and the two decoders read the same value.
  fuzz::check(*fresh == *again, "a reused decoder reads the same content state");
  return 0;
}
