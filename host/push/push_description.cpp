/*
 * Puts a payload's reading into words. describePushPayload writes the size, a line for each aps
 * member, a line for each member beside aps and last the effect, which pushEffect also gives on
 * its own; describePushFault words a single fault. The optional fields are read without a check
 * where readPushPayload has made sure of them, since it sets a payload only when no fault was
 * found.
 */
#include "host/push/push_description.hpp"

#include <charconv>

#include "host/push/activity_lifecycle.hpp"
#include "host/push/push_time_text.hpp"
#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

namespace {

using Kind = platform::JsonValue::Kind;

// JSON escapes line breaks inside a string, so a title holding one can't split its line of the
// description.
std::string quoted(std::string_view text) {
  std::string out;
  platform::appendJsonString(out, text);
  return out;
}

// to_chars gives the shortest text that reads back as the same double, whatever the locale. That
// is at most 24 characters, so the buffer can't be too small and the error code needs no look.
std::string number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// An alert without a sound reads like "Goal": "1-0", no sound.
std::string alertText(const PushAlert& alert) {
  std::string text = quoted(alert.title) + ": " + quoted(alert.body);
  text += alert.sound ? ", sound " + quoted(*alert.sound) : ", no sound";
  return text;
}

std::string_view eventMeaning(PushEvent event) {
  switch (event) {
    case PushEvent::start: return "starts a new Live Activity (push-to-start, from iOS 17.2)";
    case PushEvent::update: return "replaces the running Live Activity's content state (from iOS 16.1)";
    case PushEvent::end: return "ends the Live Activity; it stays on the Lock Screen until its dismissal date";
  }
  return "";
}

// The value and meaning of one aps member of a payload that read well.
std::string memberLine(const PushMember& member, const PushReading& reading) {
  // The payload must be there: describePushPayload returns before its member loop when it isn't.
  const PushPayload& payload = *reading.payload;
  std::string line = "aps." + member.key + ": " + std::string(platform::JsonValue::describe(member.kind));
  const bool start = payload.event == PushEvent::start;
  const bool end = payload.event == PushEvent::end;
  // Adds the value, if there is one, and the meaning. An empty value drops its comma too, so the
  // meaning follows the kind directly.
  auto with = [&](const std::string& value, std::string_view meaning) {
    line += value.empty() ? "" : ", " + value;
    line += ": ";
    line += meaning;
  };
  if (!member.known) {
    with("", "not read by the platform: ignored");
  } else if (member.kind == Kind::null) {
    // This has to come before the branches below: a null optional member leaves its payload field
    // empty, and they read those fields without a check.
    with("", "null: as if left out");
  } else if (member.key == "event") {
    with(quoted(platform::rawValue(payload.event)), eventMeaning(payload.event));
  } else if (member.key == "timestamp") {
    with(unixTimeText(payload.timestamp),
         "when the server made it; the phone ignores a change older than the last it applied");
  } else if (member.key == "content-state") {
    std::string meaning = "the activity's new content state, decoded by the extension (its dates count from 2001-01-01";
    // A Unix time put there by mistake shows as a date some 31 years late.
    for (const HostedExtension::NamedDate& date : reading.contentStateDates) {
      // For example 1767081600, a moment at the end of 2025 in Unix time, lands at the end of 2056
      // when it is counted from 2001.
      meaning += "; " + date.name + " is " + unixTimeText(date.date);
    }
    // The state shown is the extension's own coding of it, not the text that was sent. The bracket
    // closed here was opened before the dates were added.
    with(*payload.contentState, meaning + ")");
  } else if (member.key == "stale-date") {
    with(unixTimeText(*payload.staleDate), "from then on the activity shows as stale, until a later update");
  } else if (member.key == "dismissal-date") {
    with(unixTimeText(*payload.dismissalDate),
         end ? "when the ended activity leaves the Lock Screen (at most 4 hours after its end; a past moment "
               "removes it at once)"
             : "read by an end only: ignored");
  } else if (member.key == "alert") {
    with(alertText(*payload.alert),
         "a banner on the phone and, with a Dynamic Island, a moment of its expanded presentation");
  } else if (member.key == "relevance-score") {
    with(number(*payload.relevanceScore), "orders the app's activities on the phone, highest first");
  } else if (member.key == "attributes-type") {
    with("", start ? "the Live Activity widget to start: one of the extension's" : "read by a start only: ignored");
  } else if (member.key == "attributes") {
    // Only a start's attributes are ever read into the payload, so for other events the field is
    // empty and must not be touched.
    with(start ? payload.attributes->json : "",
         start ? "the new activity's attributes, decoded by the extension" : "read by a start only: ignored");
  }
  return line;
}

}  // namespace

// Needs a payload that read without faults: a start then has its attributes and content state and
// an update its content state, and these are used unchecked. Only an end may lack a content state,
// and its text says so.
std::string pushEffect(const PushPayload& payload) {
  std::string text;
  switch (payload.event) {
    case PushEvent::start:
      text = "start a Live Activity " + quoted(payload.attributes->title) + " with " + *payload.contentState +
             " (the platform ends it after 8 hours)";
      break;
    case PushEvent::update: text = "update the Live Activity to " + *payload.contentState; break;
    case PushEvent::end:
      text = "end the Live Activity";
      text += payload.contentState ? " with " + *payload.contentState : ", keeping its content state";
      text += payload.dismissalDate ? ", on the Lock Screen until " + unixTimeText(*payload.dismissalDate) +
                                          " (at most 4 hours; at once if already past)"
                                    : ", on the Lock Screen for 4 more hours";
      break;
  }
  // An end's stale date is left out of the summary, though the member's own line still shows it.
  if (payload.staleDate && payload.event != PushEvent::end) {
    text += "; stale from " + unixTimeText(*payload.staleDate);
  }
  if (payload.alert) text += "; alert " + alertText(*payload.alert);
  return text;
}

std::string describePushPayload(const PushReading& reading) {
  std::string out = "push payload: " + std::to_string(reading.size) + " bytes of the " +
                    std::to_string(platform::maxPushPayloadSize) + " a push may carry\n";
  // A payload with faults gets the size line alone; the faults are not listed here.
  if (!reading.payload) return out;
  const PushPayload& payload = *reading.payload;
  for (const PushMember& member : reading.members) out += memberLine(member, reading) + "\n";
  for (const std::string& other : reading.otherMembers) {
    out += quoted(other) + " beside aps: handed to the app; the Live Activity ignores it\n";
  }
  out += "would: " + pushEffect(payload) + "\n";
  if (payload.event != PushEvent::start) {
    // A start has no running activity whose last change could be newer, so it gets no such line.
    out += "ignored if the running activity has applied a change stamped after " + unixTimeText(payload.timestamp) +
           ", or has ended\n";
  }
  return out;
}

// Both enums have a `name`: the unqualified one words the push reason, the platform's the decoding
// error's kind.
std::string describePushFault(const PushFault& fault) {
  std::string line(name(fault.reason));
  line += ": ";
  line += platform::name(fault.error.kind);
  line += " at ";
  line += fault.error.codingPath.toString();
  line += ": ";
  line += fault.error.message;
  return line;
}

}  // namespace brindlex::host
