// Arbitrary bytes as coded activity attributes: never a crash, and a well-formed answer either way.
#include <cstddef>
#include <cstdint>

#include "extension/model/activity_json.hpp"
#include "fuzz/decoding_checks.hpp"
#include "platform/coder/json_decoder.hpp"
#include "platform/core/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using brindlex::RecordingActivityAttributes;
  const std::string_view json = fuzz::textOf(data, size);
  // Static, so it carries its state from one input to the next; anything an earlier input left
  // behind would show as a difference from the fresh decoder.
  static platform::JsonDecoder reused;

  const auto fresh = brindlex::decodeAttributes(json);
  const auto again = reused.decode<RecordingActivityAttributes>(json);
  fuzz::check(fresh.has_value() == again.has_value(), "a reused decoder agrees with a fresh one");
  if (!fresh.has_value()) {
    // Reading again.error() is valid here because the check above aborts unless both decoders
    // failed or both succeeded.
    fuzz::checkDecodingFailure(fresh.error(), again.error(), size);
    return 0;
  }
  fuzz::check(platform::isValidUtf8(fresh->title), "a decoded title is well-formed UTF-8");
  fuzz::check(fresh->title == again->title, "a reused decoder reads the same title");
  return 0;
}
