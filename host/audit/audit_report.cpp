/*
 * Writes the findings as one JSON object, handing each piece to a streaming writer in the order it
 * appears in the output. Waivers only mark a finding here: a waived one stays in the report, where
 * `unwaived` would leave it out.
 */
#include "host/audit/audit_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/coder/json_writer.hpp"

namespace brindlex::host {

std::string auditReportJson(const std::vector<Finding>& findings, const std::vector<AuditWaiver>& waivers,
                            std::size_t surfaces) {
  std::string out;
  platform::JsonWriter json(out);
  json.beginObject();
  json.key("surfaces");
  json.number(static_cast<std::int64_t>(surfaces));
  json.key("findings");
  json.beginArray();
  for (const Finding& finding : findings) {
    json.beginObject();
    const auto field = [&](std::string_view key, std::string_view value) {
      json.key(key);
      json.string(value);
    };
    field("kind", name(finding.kind));
    field("surface", finding.place.surface);
    field("tile", finding.place.tile);
    field("state", finding.place.state);
    field("version", finding.place.version);
    field("locale", finding.place.locale);
    field("textSize", finding.place.textSize);
    field("phone", finding.place.phone);
    field("element", finding.element);
    field("figure", finding.figure);
    json.key("box");
    json.beginArray();
    for (const double v : {finding.box.x, finding.box.y, finding.box.width, finding.box.height}) {
      // Keeps two decimals: 12.3456 becomes 1235 after the rounding, then 12.35.
      json.number(std::round(v * 100) / 100);
    }
    json.endArray();
    json.key("waived");
    // The first waiver in the list that covers the finding is the one named; later ones that cover
    // it too don't show.
    const auto waiver = std::ranges::find_if(waivers, [&](const AuditWaiver& w) { return w.covers(finding); });
    if (waiver == waivers.end()) {
      // "waived" is either false or an object, so a consumer has to check its type before reading
      // "line".
      json.boolean(false);
    } else {
      json.beginObject();
      json.key("line");
      json.number(static_cast<std::int64_t>(waiver->line));
      json.key("reason");
      json.string(waiver->reason);
      json.endObject();
    }
    json.endObject();
  }
  json.endArray();
  json.endObject();
  out += '\n';
  return out;
}

}  // namespace brindlex::host
