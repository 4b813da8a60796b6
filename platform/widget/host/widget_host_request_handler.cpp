/*
 * Answers one JSON request with one JSON object, appended to the caller's string. `handle` parses
 * the line, sorts the known members into a `Request` and writes the start of a success envelope;
 * `answer` then builds the environment and passes the request to the operation that its `op`
 * names, which appends its result in place. An error returned from there makes `handle` cut the
 * text back and write an error envelope instead, so an operation may fail at any point without
 * cleaning up its output.
 */
#include "platform/widget/host/widget_host_request_handler.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "platform/coder/json_writer.hpp"
#include "platform/core/system_version.hpp"
#include "platform/intents/unknown_intent_error.hpp"
#include "platform/localization/localized_string.hpp"
#include "platform/view/view_json.hpp"
#include "platform/widget/host/json_value_writing.hpp"
#include "platform/widget/timeline_provider_context.hpp"

namespace platform {
namespace {

using Kind = HostRequestError::Kind;

// The request members the host knows; others are ignored, so that a newer host can send more.
enum class Member : std::uint8_t {
  id,
  op,
  systemVersion,
  locale,
  family,
  kind,
  isPreview,
  displaySize,
  entry,
  attributesType,
  attributes,
  contentState,
  intent,
};

// Indexed by `Member`, so the names must stand in the order of the enumerators: `family` has the
// value 4 and `memberNames[4]` is "family". `memberNamed` casts an index back to a `Member`, and
// the array's size also sets the number of slots in a `Request`, so a new member needs an
// enumerator and a name at the same position.
constexpr std::array<std::string_view, 13> memberNames{
    "id",          "op",    "systemVersion",  "locale",     "family",       "kind",   "isPreview",
    "displaySize", "entry", "attributesType", "attributes", "contentState", "intent",
};

// The comparison is exact, so a name that differs only in case is unknown and gives none.
std::optional<Member> memberNamed(std::string_view text) {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == text) return static_cast<Member>(i);
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// For a member that is absent from the request. One that is present with the value null is not
// missing: where text is required, it ends in `wrongType`.
HostRequestError missing(Member member) {
  const std::string_view parameter = memberNames[static_cast<std::size_t>(member)];
  return HostRequestError::make(Kind::missingParameter, "the request has no " + quoted(parameter),
                                std::string(parameter));
}

HostRequestError invalid(Member member, std::string message) {
  return HostRequestError::make(Kind::invalidParameter, std::move(message),
                                std::string(memberNames[static_cast<std::size_t>(member)]));
}

// `expected` is placed after "must be", so pass a noun phrase such as `a boolean`.
HostRequestError wrongType(Member member, std::string_view expected, JsonValue found) {
  const std::string_view parameter = memberNames[static_cast<std::size_t>(member)];
  return invalid(member, quoted(parameter) + " must be " + std::string(expected) + ", not " +
                             std::string(JsonValue::describe(found.kind())));
}

bool isScalar(JsonValue value) {
  return value.kind() != JsonValue::Kind::array && value.kind() != JsonValue::Kind::object;
}

// A locale identifier: letters, digits, "-" and "_" (and "." or "@" of a POSIX name), short.
bool looksLikeLocaleIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (const char c : text) {
    // The ranges are spelled out because `std::isalnum` depends on the C locale and is undefined
    // for a negative `char`, which a byte of non-ASCII text can be.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.' || c == '@';
    if (!allowed) return false;
  }
  return true;
}

void writeCodingPath(JsonWriter& json, const CodingPath& path) {
  json.beginArray();
  for (const std::string& key : path.keys()) json.string(key);
  json.endArray();
}

// An absent id and an id of null are both written as null, so the host can't tell them apart in
// the answer.
void writeId(JsonWriter& json, const std::optional<JsonValue>& id) {
  if (id) {
    writeJsonValue(json, *id);
  } else {
    json.null();
  }
}

// Writes a whole envelope, closing brace included, unlike `writeSuccessStart`. `parameter` and
// `codingPath` are written even when there is nothing to say, as null, so the error object has the
// same four members each time.
void writeError(std::string& out, const std::optional<JsonValue>& id, const HostRequestError& error) {
  JsonWriter json(out);
  json.beginObject();
  json.key("id");
  writeId(json, id);
  json.key("ok");
  json.boolean(false);
  json.key("error");
  json.beginObject();
  json.key("kind");
  json.string(name(error.kind));
  json.key("message");
  json.string(error.message);
  json.key("parameter");
  // An empty name stands for "no single parameter is at fault".
  if (error.parameter.empty()) {
    json.null();
  } else {
    json.string(error.parameter);
  }
  json.key("codingPath");
  if (error.codingPath) {
    writeCodingPath(json, *error.codingPath);
  } else {
    json.null();
  }
  json.endObject();
  json.endObject();
}

// The success envelope up to its result, which the answer then writes in place.
void writeSuccessStart(std::string& out, const std::optional<JsonValue>& id) {
  // Spelled out as text because the object stays open when this function returns: the writer here
  // sees only the id as a complete value, and the result comes from another writer. For the id 7
  // this leaves `{"id":7,"ok":true,"result":`, and `handle` adds the final brace.
  out += "{\"id\":";
  JsonWriter json(out);
  writeId(json, id);
  out += ",\"ok\":true,\"result\":";
}

void writeFamilies(JsonWriter& json, const std::vector<WidgetFamily>& families) {
  json.beginArray();
  for (const WidgetFamily family : families) json.string(name(family));
  json.endArray();
}

}  // namespace

// One request's members, by `Member`, with the environment built for it. An empty slot means that
// the line didn't hold the member. `op` is a view that owns no text, so a `Request` must not be
// kept after the parsed line it came from.
struct WidgetHostRequestHandler::Request {
  std::array<std::optional<JsonValue>, memberNames.size()> members{};
  Environment environment;
  std::string_view op;

  [[nodiscard]] const std::optional<JsonValue>& operator[](Member member) const {
    return members[static_cast<std::size_t>(member)];
  }

  // Tells apart the two ways to fail: an absent member gives `missingParameter`, a member of
  // another kind gives `invalidParameter`.
  [[nodiscard]] std::expected<std::string_view, HostRequestError> text(Member member) const {
    const std::optional<JsonValue>& value = (*this)[member];
    if (!value) return std::unexpected(missing(member));
    const std::optional<std::string_view> string = value->string();
    if (!string) return std::unexpected(wrongType(member, "text", *value));
    return *string;
  }

  // Checks presence only: a value of any kind passes, null included, and judging it is left to
  // whoever receives it.
  [[nodiscard]] std::expected<JsonValue, HostRequestError> value(Member member) const {
    const std::optional<JsonValue>& found = (*this)[member];
    if (!found) return std::unexpected(missing(member));
    return *found;
  }
};

// `strings` is kept by address while the other arguments are moved in, so the bundle must outlive
// the handler.
WidgetHostRequestHandler::WidgetHostRequestHandler(std::vector<HostedWidget> widgets, const Bundle& strings,
                                                   IntentCatalog intents, Options options)
    : widgets_(std::move(widgets)),
      strings_(&strings),
      intents_(std::move(intents)),
      options_(std::move(options)),
      // A request line is at most 64 KiB; the document never needs more.
      document_(1u << 20) {}

std::string WidgetHostRequestHandler::handle(std::string_view line) {
  std::string out;
  handle(line, out);
  return out;
}

// Appends to `out` and leaves what it already holds, so a caller can gather several answers in one
// string. No newline is added; separating the answers is the caller's part.
void WidgetHostRequestHandler::handle(std::string_view line, std::string& out) {
  auto root = document_.parse(line);
  if (!root) {
    // No id can be read from text that doesn't parse, so the answer carries a null id and the host
    // must match it by order.
    writeError(out, std::nullopt, HostRequestError::make(Kind::malformedRequest, root.error().message));
    return;
  }
  if (root->kind() != JsonValue::Kind::object) {
    writeError(out, std::nullopt,
               HostRequestError::make(Kind::malformedRequest, "a request is a JSON object, not " +
                                                                  std::string(JsonValue::describe(root->kind()))));
    return;
  }

  Request request;
  for (std::size_t i = 0; i < root->size(); ++i) {
    const std::optional<Member> member = memberNamed(root->keyAt(i));
    // Unknown members are skipped before the check for duplicates, so only a known name is refused
    // when it appears twice.
    if (!member) continue;
    std::optional<JsonValue>& slot = request.members[static_cast<std::size_t>(*member)];
    // Readers that keep the first and readers that keep the last would disagree on which to use.
    if (slot) {
      // The answer has a null id whichever member is doubled, even if an id was read earlier in
      // the loop.
      writeError(
          out, std::nullopt,
          HostRequestError::make(Kind::malformedRequest, "the request holds " + quoted(root->keyAt(i)) + " twice",
                                 std::string(root->keyAt(i))));
      return;
    }
    slot = root->at(i);
  }

  const std::optional<JsonValue> id = request[Member::id];
  // The id is echoed in the answer, so only a single plain value is accepted. A request without an
  // id passes. An array or object is refused here, before anything of it is written.
  if (id && !isScalar(*id)) {
    writeError(out, std::nullopt, wrongType(Member::id, "text, a number, a boolean or null", *id));
    return;
  }

  // `out` may already hold answers to earlier lines, so the place where this one begins is noted.
  // If it is 40 and the operation fails after 200 more bytes, the resize below goes back to 40,
  // which drops the unfinished success envelope and keeps the earlier answers.
  const std::size_t start = out.size();
  writeSuccessStart(out, id);
  if (auto answered = answer(request, out); !answered) {
    out.resize(start);
    writeError(out, id, answered.error());
    return;
  }
  // Closes the brace that `writeSuccessStart` opened.
  out += '}';
}

// The text of such a line was dropped by the reader, so there is no id to echo and the answer
// carries null. `length` and `limit` serve only the message; the caller has already made the
// decision.
std::string WidgetHostRequestHandler::lineTooLong(std::size_t length, std::size_t limit) {
  std::string out;
  writeError(
      out, std::nullopt,
      HostRequestError::make(Kind::lineTooLong, "the line holds " + std::to_string(length) +
                                                    " bytes; a request line holds at most " + std::to_string(limit)));
  return out;
}

// Checks `op` first, then the members that shape the environment, and only then looks at which
// operation is asked for. A malformed `locale` therefore fails a `perform` too, though that
// operation doesn't use it, and a wrong `family` is reported before an unknown operation.
std::expected<void, HostRequestError> WidgetHostRequestHandler::answer(Request& request, std::string& result) {
  const auto op = request.text(Member::op);
  if (!op) return std::unexpected(op.error());
  request.op = *op;

  // Starts from a fresh copy each time, so that a locale or version named by one request doesn't
  // carry over to the next.
  request.environment = options_.defaultEnvironment;
  if (const auto& version = request[Member::systemVersion]) {
    const std::optional<std::string_view> text = version->string();
    if (!text) return std::unexpected(wrongType(Member::systemVersion, "text such as \"17.0\"", *version));
    auto parsed = SystemVersion::parse(*text);
    if (!parsed) return std::unexpected(invalid(Member::systemVersion, parsed.error()));
    request.environment.systemVersion = *parsed;
  }
  if (const auto& locale = request[Member::locale]) {
    const std::optional<std::string_view> text = locale->string();
    if (!text) return std::unexpected(wrongType(Member::locale, "text such as \"de-CH\"", *locale));
    // Checks only the shape, so an identifier that passes may still name no real locale. Empty
    // text and text of more than 64 bytes never reach `locales_`.
    if (!looksLikeLocaleIdentifier(*text)) {
      return std::unexpected(invalid(Member::locale, quoted(*text) + " is no locale identifier"));
    }
    request.environment.locale = locales_.named(*text);
  }
  if (const auto& family = request[Member::family]) {
    const std::optional<std::string_view> text = family->string();
    if (!text) return std::unexpected(wrongType(Member::family, "text such as \"systemSmall\"", *family));
    const std::optional<WidgetFamily> named = widgetFamilyNamed(*text);
    if (!named) return std::unexpected(invalid(Member::family, quoted(*text) + " is no widget family"));
    // Without a `family` the default environment's family stays in place, which suits `describe`;
    // the operations on static widgets insist on the member themselves, in `staticTarget`.
    request.environment.widgetFamily = *named;
  }

  // A new operation needs a branch here and its name in the message below, which lists the
  // operations by hand.
  if (request.op == "describe") return describe(request, result);
  if (request.op == "placeholder" || request.op == "snapshot" || request.op == "timeline") {
    return timelineOperation(request, request.op, result);
  }
  if (request.op == "render") return render(request, result);
  if (request.op == "activity") return activity(request, result);
  if (request.op == "perform") return perform(request, result);
  return std::unexpected(HostRequestError::make(
      Kind::unknownOperation,
      quoted(request.op) + " is no operation; the operations are describe, placeholder, snapshot, timeline, "
                           "render, activity and perform",
      "op"));
}

// Names and descriptions are looked up for the request's locale, so the answer can differ from one
// request to the next. The widgets appear in the order of `widgets_`.
std::expected<void, HostRequestError> WidgetHostRequestHandler::describe(const Request& request,
                                                                         std::string& result) const {
  JsonWriter json(result);
  json.beginObject();
  json.key("widgets");
  json.beginArray();
  for (const HostedWidget& widget : widgets_) {
    json.beginObject();
    if (const auto* hosted = std::get_if<HostedStaticWidget>(&widget)) {
      json.key("type");
      json.string("static");
      json.key("kind");
      json.string(hosted->kind);
      json.key("displayName");
      json.string(localizedString(hosted->displayName, request.environment.locale, *strings_));
      json.key("description");
      json.string(localizedString(hosted->description, request.environment.locale, *strings_));
      json.key("supportedFamilies");
      writeFamilies(json, hosted->supportedFamilies);
    } else {
      // Relies on the variant holding one of two types: with a third, `std::get` would throw
      // `std::bad_variant_access` here.
      const auto& activityWidget = std::get<HostedActivityWidget>(widget);
      json.key("type");
      json.string("activity");
      json.key("attributesType");
      json.string(activityWidget.attributesType);
    }
    json.endObject();
  }
  json.endArray();
  json.endObject();
  return {};
}

namespace {

// The static widget of that kind, and the provider context the request describes.
struct StaticTarget {
  // Borrowed, not owned. `staticTarget` returns a target only once this is set, so its callers
  // dereference it without a check.
  const HostedStaticWidget* widget = nullptr;
  TimelineProviderContext context;
};

// Takes the family twice: `family` is the value that `answer` has already parsed, and
// `familyValue` serves only to show that the request named one. Without that check, a request that
// left it out would quietly be answered for the default environment's family.
std::expected<StaticTarget, HostRequestError> staticTarget(const std::vector<HostedWidget>& widgets,
                                                           const std::optional<JsonValue>& kindValue,
                                                           const std::optional<JsonValue>& familyValue,
                                                           const std::optional<JsonValue>& previewValue,
                                                           const std::optional<JsonValue>& sizeValue,
                                                           WidgetFamily family) {
  if (!kindValue) return std::unexpected(missing(Member::kind));
  const std::optional<std::string_view> kind = kindValue->string();
  if (!kind) return std::unexpected(wrongType(Member::kind, "text", *kindValue));
  if (!familyValue) return std::unexpected(missing(Member::family));

  StaticTarget target;
  target.widget = findStaticWidget(widgets, *kind);
  if (target.widget == nullptr) {
    return std::unexpected(
        HostRequestError::make(Kind::unknownWidget, "no static widget has the kind " + quoted(*kind), "kind"));
  }

  target.context.family = family;
  // The family's reference size applies unless the request gives its own below.
  target.context.displaySize = referenceDisplaySize(family);
  if (previewValue) {
    const std::optional<bool> preview = previewValue->boolean();
    if (!preview) return std::unexpected(wrongType(Member::isPreview, "a boolean", *previewValue));
    target.context.isPreview = *preview;
  }
  if (sizeValue) {
    if (sizeValue->kind() != JsonValue::Kind::object) {
      return std::unexpected(wrongType(Member::displaySize, "an object with \"width\" and \"height\"", *sizeValue));
    }
    // Pairs with `names` by index, so one loop reads and stores both dimensions. Both are required
    // once `displaySize` is given: `{"width":170}` fails at "height", and the width already stored
    // goes away with `target`.
    double* const dimensions[] = {&target.context.displaySize.width, &target.context.displaySize.height};
    const std::string_view names[] = {"width", "height"};
    for (std::size_t i = 0; i < 2; ++i) {
      const std::optional<JsonValue> dimension = sizeValue->find(names[i]);
      const std::optional<double> number = dimension ? dimension->number() : std::nullopt;
      // Written as `!(x >= 0)` rather than `x < 0` so that NaN, for which each comparison is
      // false, is refused as well. 0 passes, -1 doesn't, and infinity is stopped by the last test.
      // An absent dimension and one that isn't a number arrive here as no number and get the same
      // message.
      if (!number || !(*number >= 0) || !std::isfinite(*number)) {
        return std::unexpected(invalid(Member::displaySize, "\"displaySize\" needs a \"" + std::string(names[i]) +
                                                                "\" that is a finite number of points, 0 or more"));
      }
      *dimensions[i] = *number;
    }
  }
  return target;
}

}  // namespace

std::expected<void, HostRequestError> WidgetHostRequestHandler::timelineOperation(const Request& request,
                                                                                  std::string_view op,
                                                                                  std::string& result) const {
  auto target = staticTarget(widgets_, request[Member::kind], request[Member::family], request[Member::isPreview],
                             request[Member::displaySize], request.environment.widgetFamily);
  if (!target) return std::unexpected(std::move(target.error()));
  const HostedStaticWidget& widget = *target->widget;

  // A timeline's text is the complete result and is appended as it stands, while a placeholder or
  // snapshot yields one entry that is wrapped in an object below.
  if (op == "timeline") {
    auto timeline = widget.timeline(target->context, options_.clock);
    if (!timeline) return std::unexpected(std::move(timeline.error()));
    result += *timeline;
    return {};
  }
  // `answer` passes only three operations here and "timeline" has returned, so anything but
  // "placeholder" is "snapshot".
  auto entry = op == "placeholder" ? widget.placeholder(target->context, options_.clock)
                                   : widget.snapshot(target->context, options_.clock);
  if (!entry) return std::unexpected(std::move(entry.error()));
  JsonWriter json(result);
  json.beginObject();
  json.key("entry");
  // The entry is already JSON text. Writing it with `string` would turn it into a quoted string.
  json.raw(*entry);
  json.endObject();
  return {};
}

std::expected<void, HostRequestError> WidgetHostRequestHandler::render(const Request& request, std::string& result) {
  auto target = staticTarget(widgets_, request[Member::kind], request[Member::family], request[Member::isPreview],
                             request[Member::displaySize], request.environment.widgetFamily);
  if (!target) return std::unexpected(std::move(target.error()));
  // The entry is handed over as an optional, unchecked, so a request without one gets as far as
  // the widget's own `render`, whose error is passed on.
  auto view = target->widget->render(request[Member::entry], target->context, options_.clock, request.environment);
  if (!view) return std::unexpected(std::move(view.error()));
  JsonWriter json(result);
  json.beginObject();
  json.key("view");
  writeJson(json, *view);
  json.endObject();
  return {};
}

std::expected<void, HostRequestError> WidgetHostRequestHandler::activity(const Request& request, std::string& result) {
  // Stays empty when the request names no type, and the search then runs without one. A type that
  // is present but isn't text is an error and is not treated as absent.
  std::optional<std::string_view> wanted;
  if (const auto& type = request[Member::attributesType]) {
    wanted = type->string();
    if (!wanted) return std::unexpected(wrongType(Member::attributesType, "text", *type));
  }
  const HostedActivityWidget* target = findActivityWidget(widgets_, wanted);
  if (target == nullptr) {
    // The message and the parameter follow the same condition: when no type was asked for, no
    // parameter is to blame, and the empty name becomes null in the answer.
    return std::unexpected(
        HostRequestError::make(Kind::unknownWidget,
                               wanted ? "no Live Activity widget has the attributes type " + quoted(*wanted)
                                      : "the bundle has no Live Activity widget",
                               wanted ? "attributesType" : ""));
  }

  // Both values must be present, but their contents are left to the widget's `render`, which
  // returns its own error.
  const auto attributes = request.value(Member::attributes);
  if (!attributes) return std::unexpected(attributes.error());
  const auto state = request.value(Member::contentState);
  if (!state) return std::unexpected(state.error());
  auto presentation = target->render(*attributes, *state, request.environment);
  if (!presentation) return std::unexpected(std::move(presentation.error()));
  // Both trees through one cursor, in place in the response.
  TreeJsonWriter out(result);
  // The fragments given to `json` carry the braces, keys and commas themselves, so together they
  // must form one balanced object; a new member needs its leading comma in its fragment.
  out.json(R"({"attributesType":)");
  out.string(target->attributesType);
  out.json(R"(,"lockScreen":)");
  out.view(presentation->lockScreen);
  out.json(R"(,"dynamicIsland":)");
  writeJson(out, presentation->dynamicIsland);
  out.json("}");
  return {};
}

// Finds the intent by its type name and runs it before answering. With `performOnRuntime` as the
// option, this blocks until the intent is done, so later requests wait for it and the handler must
// not run on the main actor.
std::expected<void, HostRequestError> WidgetHostRequestHandler::perform(const Request& request,
                                                                        std::string& result) const {
  const auto typeName = request.text(Member::intent);
  if (!typeName) return std::unexpected(typeName.error());
  const IntentCatalog::Entry* entry = intents_.find(*typeName);
  if (entry == nullptr) {
    return std::unexpected(
        HostRequestError::make(Kind::unknownIntent, UnknownIntentError{std::string(*typeName)}.message(), "intent"));
  }
  // When the option isn't set, a known intent is answered with success and nothing is run; an
  // unknown one has already failed above.
  if (options_.performIntent) {
    auto performed = options_.performIntent(*entry);
    if (!performed) {
      return std::unexpected(HostRequestError::make(Kind::performFailed, std::move(performed.error()), "intent"));
    }
  }
  // The empty result: no value, no dialog, no view.
  result += "{}";
  return {};
}

}  // namespace platform
