// Arbitrary request lines, as the widget host would send them: each line gets exactly one
// response line, a JSON object that says ok or names an error, whose "id" echoes the request's
// when the request carried a usable one; the same line always gets the same answer.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "extension/entry/extension_request_handler.hpp"
#include "fuzz/fuzz_check.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_writer.hpp"
#include "platform/widget/host/json_value_writing.hpp"
#include "platform/widget/host/widget_host_request_handler.hpp"

namespace {

using platform::JsonValue;
using platform::WidgetHostRequestHandler;

constexpr std::string_view failingIntent = "StopRecordingIntent";

WidgetHostRequestHandler makeHandler() {
  WidgetHostRequestHandler::Options options;
  options.clock = platform::Clock::fixed(platform::Date{700000000});
  // No runtime here: the intent "runs" at once, and one of them fails, so both answers occur.
  options.performIntent =
      [](const platform::IntentCatalog::Entry& entry) -> std::expected<platform::IntentResult, std::string> {
    if (entry.typeName == failingIntent) return std::unexpected(std::string("the recorder is gone"));
    return platform::IntentResult{};
  };
  return brindlex::makeExtensionRequestHandler(std::move(options));
}

std::string compact(JsonValue value) {
  std::string out;
  platform::JsonWriter json(out);
  platform::writeJsonValue(json, value);
  return out;
}

// What the response must agree with, read from the request line independently of the handler.
struct RequestFacts {
  bool isObject = false;
  bool hasDuplicate = false;
  bool idDuplicated = false;
  std::optional<std::string> id;
  std::optional<std::string> op;
  std::size_t activityDataSize = 0;
};

RequestFacts factsOf(platform::JsonDocument& document, std::string_view line) {
  RequestFacts facts;
  const auto root = document.parse(line);
  if (!root.has_value() || root->kind() != JsonValue::Kind::object) return facts;
  facts.isObject = true;
  for (std::size_t i = 0; i < root->size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (root->keyAt(i) != root->keyAt(j)) continue;
      facts.hasDuplicate = true;
      if (root->keyAt(i) == "id") facts.idDuplicated = true;
    }
  }
  if (const auto id = root->find("id");
      id && id->kind() != JsonValue::Kind::array && id->kind() != JsonValue::Kind::object) {
    facts.id = compact(*id);
  }
  if (const auto op = root->find("op"); op && op->string()) facts.op = std::string(*op->string());
  for (const std::string_view member : {"attributes", "contentState"}) {
    if (const auto value = root->find(member)) facts.activityDataSize += platform::compactJsonSize(*value);
  }
  return facts;
}

void checkResponse(platform::JsonDocument& document, std::string_view line, const std::string& response) {
  fuzz::check(response.find('\n') == std::string::npos && response.find('\r') == std::string::npos,
              "a response is one line", response);
  const RequestFacts facts = factsOf(document, line);

  const auto root = document.parse(response);
  fuzz::check(root.has_value(), "a response is JSON", response);
  fuzz::check(root->kind() == JsonValue::Kind::object, "a response is an object", response);
  const auto id = root->find("id");
  fuzz::check(id.has_value(), "a response has an id", response);
  const auto ok = root->find("ok");
  fuzz::check(ok && ok->boolean(), "a response says whether it succeeded", response);

  std::optional<std::string_view> errorKind;
  if (*ok->boolean()) {
    fuzz::check(root->find("result").has_value(), "a success has a result", response);
  } else {
    const auto error = root->find("error");
    fuzz::check(error && error->kind() == JsonValue::Kind::object, "a failure has an error object", response);
    const auto kind = error->find("kind");
    const auto message = error->find("message");
    fuzz::check(kind && kind->string() && !kind->string()->empty(), "an error names its kind", response);
    fuzz::check(message && message->string() && !message->string()->empty(), "an error says what was wrong", response);
    errorKind = *kind->string();
  }

  if (!facts.isObject) {
    fuzz::check(errorKind == "malformedRequest", "a line that is no JSON object is a malformed request", response);
    fuzz::check(id->isNull(), "a malformed request's response has a null id", response);
    return;
  }
  // A request that holds a member twice may be refused without its id; otherwise a scalar id
  // always comes back, and nothing else ever does.
  if (!id->isNull()) {
    fuzz::check(facts.id && !facts.idDuplicated && compact(*id) == *facts.id, "only the request's own id is echoed",
                response);
  }
  if (facts.id && !facts.hasDuplicate) {
    fuzz::check(compact(*id) == *facts.id, "the response echoes the request's id", *facts.id + " | " + response);
  }
  if (facts.op == "activity" && !errorKind) {
    fuzz::check(facts.activityDataSize <= platform::maxActivityDataSize,
                "no activity larger than the platform carries is shown", response);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static WidgetHostRequestHandler handler = makeHandler();
  static platform::JsonDocument document;

  std::string_view rest = fuzz::textOf(data, size);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // As the line reader hands lines over: without the newline and a carriage return before it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::string response = handler.handle(line);
    checkResponse(document, line, response);
    fuzz::check(handler.handle(line) == response, "the same line gets the same answer", response);
  }
  return 0;
}
