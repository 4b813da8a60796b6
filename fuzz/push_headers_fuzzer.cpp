// Arbitrary bytes as a push request's path and header fields (the first line the path, each
// next line "name: value"): reading them never crashes, a refusal always names one of the
// service's reasons with its status, every answer gets a canonical apns-id, and what is
// accepted holds to the service's rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "host/push/push_answer.hpp"
#include "host/push/push_request.hpp"

namespace {

using namespace brindlex::host;

bool canonical(std::string_view id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (id[i] == '-')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view text = fuzz::textOf(data, size);
  const std::size_t end = text.find('\n');
  const std::string_view path = text.substr(0, end);
  std::vector<HeaderField> fields;
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  while (!text.empty()) {
    const std::size_t next = text.find('\n');
    const std::string_view line = text.substr(0, next);
    text.remove_prefix(next == std::string_view::npos ? text.size() : next + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    fields.push_back({std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))});
  }

  if (const auto token = deviceTokenOfPath(path)) {
    fuzz::check(token->size() % 2 == 0 && !token->empty(), "a device token is hex digits in pairs");
  }
  const auto headers = readPushHeaders(fields);
  if (!headers) {
    fuzz::check(headers.error().reason == ServiceReason::DuplicateHeaders, "reading refuses only a doubled header");
    return 0;
  }
  bool bad = false;
  const std::string id = answerApnsId(fields, bad);
  fuzz::check(canonical(id), "every answer carries a canonical apns-id", id);
  fuzz::check(bad || !headers->apnsId || id == *headers->apnsId, "a canonical apns-id sent comes back");

  const auto options = checkPushHeaders(*headers, "org.example.brindlex.push-type.liveactivity");
  if (!options) {
    const PushAnswer answer = refusedAnswer(options.error().reason, id, options.error().detail);
    fuzz::check(answer.status == 400, "a header is refused with 400");
    fuzz::check(answer.body.starts_with("{\"reason\":\""), "a refusal is the service's JSON");
    return 0;
  }
  fuzz::check(options->priority == 10 || options->priority == 5 || options->priority == 1,
              "a priority taken is 10, 5 or 1");
  fuzz::check(!options->expiration || *options->expiration >= 0, "an expiration taken is not negative");
  fuzz::check(!options->collapseId || options->collapseId->size() <= 64, "a collapse id taken is at most 64 bytes");
  return 0;
}
