// Arbitrary bytes as the activity data `brindlex-host decode` reads (a content state, attributes,
// or a push payload carrying them): it prints the record re-encoded (a payload's description),
// or its errors; a record it prints decodes to itself again; and nothing passes that the
// platform or the push service would refuse as too large.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/cli/activity_data.hpp"
#include "host/cli/decode_command.hpp"
#include "platform/activity/activity_data_limit.hpp"

namespace {

std::expected<std::string, brindlex::host::HostError> decode(const std::string& input, bool attributes) {
  static const brindlex::host::HostedExtension extension = brindlex::host::hostedBrindlex();
  std::istringstream standardInput(input);
  return brindlex::host::runDecode(extension, {"-", attributes}, standardInput);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(fuzz::textOf(data, size));
  const auto read = brindlex::host::ActivityData::read(input);
  for (const bool attributes : {false, true}) {
    const auto decoded = decode(input, attributes);
    if (!decoded) {
      fuzz::check(brindlex::host::errorLines(decoded.error()).starts_with("error: "), "a failure is an error line");
      fuzz::check(decoded.error().exitCode() == 1, "bad data is the data's fault, not the command line's");
      continue;
    }
    fuzz::check(read.has_value(), "what decodes, reads");
    if (read->isPushPayload()) {
      fuzz::check(size <= platform::maxPushPayloadSize, "no payload past the push service's limit passes");
    }
    fuzz::check(read->codedActivitySize() <= platform::maxActivityDataSize, "no data past the platform's limit passes");
    fuzz::check(decoded->ends_with('\n'), "the output ends its line");
    // A push payload's content state is described member by member rather than re-encoded.
    if (read->isPushPayload() && !attributes) continue;
    const auto again = decode(decoded->substr(0, decoded->size() - 1), attributes);
    fuzz::check(again.has_value() && *again == *decoded, "the printed record decodes to itself", *decoded);
  }
  return 0;
}
