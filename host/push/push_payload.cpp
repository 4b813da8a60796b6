/*
 * Reads a push body into a PushPayload or a list of faults. readPushPayload checks the size,
 * parses the JSON, finds the one aps object and sorts its members into slots; a Reading then
 * decodes the slots, noting a fault and going on, so that one pass can report several. Content
 * state and attributes pass through the extension's recode functions, and what is kept is the text
 * these return. The payload is set only if no fault was noted, which parsePushPayload relies on to
 * return either it or the first fault.
 */
#include "host/push/push_payload.hpp"

#include <array>
#include <tuple>
#include <utility>
#include <variant>

#include "host/hosting/coded_value.hpp"
#include "platform/coder/coding_fields.hpp"
#include "platform/coder/coding_key.hpp"
#include "platform/coder/decoder.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::host {

namespace {

using platform::CodingPath;
using platform::CodingPathLink;
using platform::Decoder;
using platform::DecodingError;
using platform::JsonValue;
using Recode = platform::HostedActivityWidget::Recode;

constexpr platform::EnumText<PushAlert::CodingKeys> alertCodingKeys[] = {
    {PushAlert::CodingKeys::title, "title"},
    {PushAlert::CodingKeys::body, "body"},
    {PushAlert::CodingKeys::sound, "sound"},
};

// The members of aps the platform reads, each with the reason a fault in it gives.
enum class ApsKey : std::uint8_t {
  event,
  timestamp,
  contentState,
  staleDate,
  dismissalDate,
  alert,
  relevanceScore,
  attributesType,
  attributes,
};

// The names as they stand in the payload, with dashes. A new key needs an entry here and a case in
// reasonOf.
constexpr platform::EnumText<ApsKey> apsCodingKeys[] = {
    {ApsKey::event, "event"},
    {ApsKey::timestamp, "timestamp"},
    {ApsKey::contentState, "content-state"},
    {ApsKey::staleDate, "stale-date"},
    {ApsKey::dismissalDate, "dismissal-date"},
    {ApsKey::alert, "alert"},
    {ApsKey::relevanceScore, "relevance-score"},
    {ApsKey::attributesType, "attributes-type"},
    {ApsKey::attributes, "attributes"},
};

// Chosen by the argument's type alone; its value is not used.
[[nodiscard]] constexpr const auto& codingKeyTable(ApsKey) noexcept { return apsCodingKeys; }

// One reason per member, whatever is wrong with it: a missing "event", one of the wrong type and a
// second one all give badEvent.
constexpr PushReason reasonOf(ApsKey key) noexcept {
  switch (key) {
    case ApsKey::event: return PushReason::badEvent;
    case ApsKey::timestamp: return PushReason::badTimestamp;
    case ApsKey::contentState: return PushReason::badContentState;
    case ApsKey::staleDate: return PushReason::badStaleDate;
    case ApsKey::dismissalDate: return PushReason::badDismissalDate;
    case ApsKey::alert: return PushReason::badAlert;
    case ApsKey::relevanceScore: return PushReason::badRelevanceScore;
    case ApsKey::attributesType: return PushReason::badAttributesType;
    case ApsKey::attributes: return PushReason::badAttributes;
  }
  return PushReason::malformedPayload;
}

}  // namespace

[[nodiscard]] constexpr const auto& codingKeyTable(PushAlert::CodingKeys) noexcept { return alertCodingKeys; }
namespace {

constexpr auto alertFields = std::tuple{
    platform::codingField(PushAlert::CodingKeys::title, &PushAlert::title),
    platform::codingField(PushAlert::CodingKeys::body, &PushAlert::body),
    platform::codingField(PushAlert::CodingKeys::sound, &PushAlert::sound),
};

// The parent of the members' paths, so a fault names "aps.timestamp" and not just "timestamp".
// Decoders are given its address, which is valid for as long as the program runs.
const CodingPath apsPath{"aps"};

// The aps members the platform reads, found once each; a second one of a known key is refused
// (readers keeping the first and readers keeping the last would disagree).
struct ApsSlots {
  // An empty slot means the key was absent. A JSON null fills its slot, so the two can still be
  // told apart.
  std::array<std::optional<JsonValue>, platform::codingKeyCount<ApsKey>> values{};

  [[nodiscard]] const std::optional<JsonValue>& operator[](ApsKey key) const noexcept {
    return values[platform::codingKeyIndex(key)];
  }
};

// Decodes slots and notes the faults in the PushReading it refers to, which must outlive it. An
// empty result can mean either an absent optional member or a fault, so whether the payload is
// good is decided by the list of faults and not by the results.
class Reading {
 public:
  explicit Reading(PushReading& out) : out_(out) {}

  // Faults stay in the order they were found, and parsePushPayload returns the first.
  void fault(PushReason reason, DecodingError error) { out_.faults.push_back({reason, std::move(error)}); }

  // Decodes the member under `key` as a T, noting a fault; absent when missing (or null, for
  // an optional member) or faulty.
  template <class T>
  std::optional<T> member(const ApsSlots& slots, ApsKey key, bool required) {
    const std::optional<JsonValue>& value = slots[key];
    const std::string_view name = platform::stringValue(key);
    // A null counts as absent only for an optional member. For a required one it goes on to the
    // decoder, so "key not found" is said only of a key that really isn't there.
    if (!value || (!required && value->isNull())) {
      if (required) fault(reasonOf(key), DecodingError::keyNotFound(apsPath.appending(name)));
      return std::nullopt;
    }
    // The decoder points at this local link, so the decoding has to finish within this call.
    const CodingPathLink link{nullptr, name};
    auto decoded = Decoder(*value, &apsPath, &link).decode<T>();
    if (!decoded) {
      fault(reasonOf(key), std::move(decoded.error()));
      return std::nullopt;
    }
    return std::move(*decoded);
  }

  // The member under `key` decoded by the extension's `recode` and coded again; absent when
  // missing (or null, for an optional member) or faulty.
  std::optional<std::string> recoded(const ApsSlots& slots, ApsKey key, bool required, const Recode& recode) {
    const std::optional<JsonValue>& value = slots[key];
    const std::string_view name = platform::stringValue(key);
    if (!value || (!required && value->isNull())) {
      if (required) fault(reasonOf(key), DecodingError::keyNotFound(apsPath.appending(name)));
      return std::nullopt;
    }
    const CodingPath path = apsPath.appending(name);
    // Empty when the widget has no such function or no widget was found. As absence is dealt with
    // first, an end without a content state gives no fault here.
    if (!recode) {
      fault(reasonOf(key), DecodingError::dataCorrupted(path, "the extension's Live Activity can't code its data"));
      return std::nullopt;
    }
    auto coded = recode(*value, path);
    if (!coded) {
      fault(reasonOf(key), std::move(coded.error()));
      return std::nullopt;
    }
    return std::move(*coded);
  }

  // aps dates count seconds from 1970, unlike the dates inside the content state.
  std::optional<platform::Date> unixDate(const ApsSlots& slots, ApsKey key, bool required) {
    // Fractions of a second are kept, as the number is read as a double. A fault has already been
    // noted by `member`, so it isn't noted again.
    const auto seconds = member<double>(slots, key, required);
    if (!seconds) return std::nullopt;
    return platform::Date::fromUnixSeconds(*seconds);
  }

 private:
  PushReading& out_;
};

// Unix seconds from 1970 to the end of the year 9999: earlier is no server's clock, and a later
// one (milliseconds sent as seconds, say) would leave every real update older than it for good.
constexpr double latestTimestamp = 253402300799.0;

std::optional<std::string> timestampFault(platform::Date timestamp) {
  const double seconds = timestamp.unixSeconds();
  if (seconds < 0) return "the timestamp is before 1970: it counts Unix seconds";
  // Written as a negation so that NaN, for which both comparisons are false, is refused too.
  // 1767081600 passes; the same moment in milliseconds, 1767081600000, is over the limit.
  if (!(seconds <= latestTimestamp)) {
    return "the timestamp is after the year 9999: it counts Unix seconds, not milliseconds";
  }
  return std::nullopt;
}

std::optional<JsonValue> apsObject(JsonValue root, Reading& reading) {
  if (root.kind() != JsonValue::Kind::object) {
    std::string message = "expected an object, found ";
    message += JsonValue::describe(root.kind());
    // As the coder says of null for a required value.
    reading.fault(PushReason::malformedPayload, root.isNull() ? DecodingError::valueNotFound({}, std::move(message))
                                                              : DecodingError::typeMismatch({}, std::move(message)));
    return std::nullopt;
  }
  std::optional<JsonValue> aps;
  // Goes on to the end even after finding aps, since a second one further on makes the payload
  // ambiguous and is refused.
  for (std::size_t i = 0; i < root.size(); ++i) {
    if (root.keyAt(i) != "aps") continue;
    if (aps) {
      reading.fault(PushReason::malformedPayload, DecodingError::dataCorrupted(apsPath, "duplicate key"));
      return std::nullopt;
    }
    aps = root.at(i);
  }
  if (!aps) {
    reading.fault(PushReason::malformedPayload, DecodingError::keyNotFound(apsPath));
    return std::nullopt;
  }
  if (aps->kind() != JsonValue::Kind::object) {
    reading.fault(PushReason::malformedPayload, Decoder(*aps, &apsPath, nullptr).mismatch("an object"));
    return std::nullopt;
  }
  return aps;
}

}  // namespace

// The keys and the members they fill come from alertFields, so a new member of the alert has to be
// added there to be read.
std::expected<PushAlert, DecodingError> PushAlert::decode(const Decoder& decoder) {
  return platform::decodeFields<PushAlert>(decoder, alertFields);
}

std::string_view name(PushReason reason) noexcept {
  switch (reason) {
    case PushReason::payloadEmpty: return "PayloadEmpty";
    case PushReason::payloadTooLarge: return "PayloadTooLarge";
    case PushReason::malformedPayload: return "MalformedPayload";
    case PushReason::badEvent: return "BadEvent";
    case PushReason::badTimestamp: return "BadTimestamp";
    case PushReason::badContentState: return "BadContentState";
    case PushReason::badStaleDate: return "BadStaleDate";
    case PushReason::badDismissalDate: return "BadDismissalDate";
    case PushReason::badAlert: return "BadAlert";
    case PushReason::badRelevanceScore: return "BadRelevanceScore";
    case PushReason::badAttributesType: return "BadAttributesType";
    case PushReason::badAttributes: return "BadAttributes";
  }
  return "MalformedPayload";
}

int httpStatus(PushReason reason) noexcept { return reason == PushReason::payloadTooLarge ? 413 : 400; }

// The limit itself is allowed. Only the size is needed, not the body.
std::optional<std::string> pushPayloadSizeFault(std::size_t size) {
  if (size <= platform::maxPushPayloadSize) return std::nullopt;
  return std::to_string(size) + " bytes, more than the " + std::to_string(platform::maxPushPayloadSize) +
         " a push may carry";
}

// Faults that leave the members unclear end the reading at once: an empty or too large body, bad
// JSON, no single aps object, or a known key given twice. After that, a fault in one member
// doesn't stop the others from being read.
PushReading readPushPayload(std::string_view body, const HostedExtension& extension,
                            std::optional<std::string_view> runningAttributesType) {
  PushReading out;
  out.size = body.size();
  Reading reading(out);
  if (body.empty()) {
    reading.fault(PushReason::payloadEmpty, DecodingError::dataCorrupted({}, "the payload is empty"));
    return out;
  }
  if (auto tooLarge = pushPayloadSizeFault(body.size())) {
    reading.fault(PushReason::payloadTooLarge, DecodingError::dataCorrupted({}, std::move(*tooLarge)));
    return out;
  }
  // The document lives only for this call, so the result takes copies of keys and decoded values
  // and no JsonValue.
  platform::JsonDocument document(platform::maxPushPayloadSize);
  auto root = document.parse(body);
  if (!root) {
    reading.fault(PushReason::malformedPayload, std::move(root.error()));
    return out;
  }
  // Done before aps is looked for, so these names are listed even when aps is faulty. A root that
  // isn't an object skips the loop and gets its fault from apsObject.
  for (std::size_t i = 0; root->kind() == JsonValue::Kind::object && i < root->size(); ++i) {
    if (root->keyAt(i) != "aps") out.otherMembers.emplace_back(root->keyAt(i));
  }
  const std::optional<JsonValue> aps = apsObject(*root, reading);
  if (!aps) return out;

  ApsSlots slots;
  for (std::size_t i = 0; i < aps->size(); ++i) {
    const std::string_view key = aps->keyAt(i);
    const std::optional<ApsKey> known = platform::codingKeyNamed<ApsKey>(key);
    // Listed before the duplicate check, so a repeated known key appears twice. Unknown keys are
    // only listed: they give no fault, even when repeated.
    out.members.push_back({std::string(key), aps->at(i).kind(), known.has_value()});
    if (!known) continue;
    std::optional<JsonValue>& slot = slots.values[platform::codingKeyIndex(*known)];
    if (slot) {
      reading.fault(reasonOf(*known), DecodingError::dataCorrupted(apsPath.appending(key), "duplicate key"));
      return out;
    }
    slot = aps->at(i);
  }

  PushPayload payload;
  // The code below tests this optional and not payload.event, which keeps its default when the
  // event can't be read and would then pass for one that was sent.
  const std::optional<PushEvent> event = reading.member<PushEvent>(slots, ApsKey::event, true);
  if (event) payload.event = *event;
  if (const auto timestamp = reading.unixDate(slots, ApsKey::timestamp, true)) {
    if (auto outside = timestampFault(*timestamp)) {
      reading.fault(PushReason::badTimestamp, DecodingError::dataCorrupted(apsPath.appending("timestamp"), *outside));
    } else {
      payload.timestamp = *timestamp;
    }
  }
  // An end may leave the content as it is; with no readable event, only what is there is checked.
  const bool stateRequired = event && *event != PushEvent::end;
  // A start's content state is decoded as its new activity's (its attributes-type, checked in
  // its turn below), any other's as the running one's.
  const platform::HostedActivityWidget* widget =
      extension.findActivityWidget(runningAttributesType.value_or(extension.shownAttributesType()));
  const platform::HostedActivityWidget* started = nullptr;
  // The type is looked up ahead of its turn because the content state needs its widget. If "A" is
  // running and a start names "B", the state is decoded as B's. A type that can't be decoded is
  // passed over in silence here, since reading it again below notes the fault; noting it here as
  // well would report it twice.
  if (const std::optional<JsonValue>& type = slots[ApsKey::attributesType]; event == PushEvent::start && type) {
    if (auto name = Decoder(*type, &apsPath, nullptr).decode<std::string>()) {
      started = extension.findActivityWidget(*name);
    }
    // With an unknown type the earlier widget stays, so the content state is still checked against
    // something.
    if (started != nullptr) widget = started;
  }
  // Without a Live Activity to decode it, a content state is a fault, not passed over.
  payload.contentState = reading.recoded(slots, ApsKey::contentState, stateRequired,
                                         widget != nullptr ? widget->recodeContentState : Recode{});
  // Only the timestamp is held to a range. These two may lie in the past: a dismissal date that
  // has gone by removes the activity at once.
  payload.staleDate = reading.unixDate(slots, ApsKey::staleDate, false);
  payload.dismissalDate = reading.unixDate(slots, ApsKey::dismissalDate, false);
  payload.alert = reading.member<PushAlert>(slots, ApsKey::alert, false);
  payload.relevanceScore = reading.member<double>(slots, ApsKey::relevanceScore, false);
  const auto type =
      event == PushEvent::start ? reading.member<std::string>(slots, ApsKey::attributesType, true) : std::nullopt;
  // Attributes of an unknown type can't be checked against anything.
  if (type) {
    // The type was readable but names no widget. The message lists the types that exist, and the
    // attributes are left unread.
    if (started == nullptr) {
      std::string message = "no Live Activity of the extension has attributes type \"" + *type + "\"; it has";
      for (const std::string& each : extension.attributesTypes()) message += " " + each;
      reading.fault(PushReason::badAttributesType,
                    DecodingError::dataCorrupted(apsPath.appending("attributes-type"), std::move(message)));
    } else if (auto attributes = reading.recoded(slots, ApsKey::attributes, true, started->recodeAttributes)) {
      // The title is taken from the attributes as the extension coded them. If that text can't be
      // parsed it stays empty, which is no fault.
      std::string title;
      if (auto coded = CodedValue::parse(*attributes)) title = extension.activityTitle(coded->value());
      // The text is moved only now, after the title has been read from it.
      payload.attributes = CodedAttributes{*type, std::move(*attributes), std::move(title)};
    }
  }
  // The dates go into the reading and not the payload, so they are there even when another member
  // was faulty.
  if (payload.contentState) {
    if (auto coded = CodedValue::parse(*payload.contentState)) {
      out.contentStateDates = extension.contentStateDates(coded->value());
    }
  }
  // The one place the payload is set, so its presence means that no fault was found.
  if (out.faults.empty()) out.payload = std::move(payload);
  return out;
}

std::expected<PushPayload, PushFault> parsePushPayload(std::string_view body, const HostedExtension& extension,
                                                       std::optional<std::string_view> runningAttributesType) {
  PushReading reading = readPushPayload(body, extension, runningAttributesType);
  if (reading.payload) return std::move(*reading.payload);
  // There is a fault to take: each return without a payload comes after one was noted.
  return std::unexpected(std::move(reading.faults.front()));
}

}  // namespace brindlex::host
