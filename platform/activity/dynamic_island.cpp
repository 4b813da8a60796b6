#include "platform/activity/dynamic_island.hpp"

#include "platform/view/view_dump.hpp"
#include "platform/view/view_json.hpp"
#include "platform/view/view_value_format.hpp"

namespace platform {

std::string dump(const DynamicIsland& island) {
  std::string out = "DynamicIsland\n  expanded\n";
  for (const auto& region : island.expanded().regions) {
    out += "    region(";
    out += name(region.position);
    out += ", priority: ";
    dump_format::appendShortestNumber(out, region.priority);
    out += ")\n";
    appendDump(out, region.content, 3);
  }
  const std::pair<const char*, const View*> presentations[] = {
      {"  compactLeading\n", &island.compactLeading()},
      {"  compactTrailing\n", &island.compactTrailing()},
      {"  minimal\n", &island.minimal()},
  };
  for (const auto& [label, view] : presentations) {
    out += label;
    appendDump(out, *view, 2);
  }
  if (island.url()) {
    out += ".widgetURL(";
    dump_format::appendQuoted(out, island.url()->absoluteString());
    out += ")\n";
  }
  if (island.keylineTint()) {
    out += ".keylineTint(";
    dump_format::appendColor(out, *island.keylineTint());
    out += ")\n";
  }
  return out;
}

void writeJson(JsonWriter& json, const DynamicIsland& island) {
  json.beginObject();
  json.key("expanded");
  json.beginArray();
  for (const auto& region : island.expanded().regions) {
    json.beginObject();
    json.key("position");
    json.string(name(region.position));
    json.key("priority");
    json_format::writeNumber(json, region.priority);
    json.key("content");
    writeJson(json, region.content);
    json.endObject();
  }
  json.endArray();
  json.key("compactLeading");
  writeJson(json, island.compactLeading());
  json.key("compactTrailing");
  writeJson(json, island.compactTrailing());
  json.key("minimal");
  writeJson(json, island.minimal());
  json.key("widgetURL");
  if (island.url()) {
    json_format::writeString(json, island.url()->absoluteString());
  } else {
    json.null();
  }
  json.key("keylineTint");
  if (island.keylineTint()) {
    json_format::writeColor(json, *island.keylineTint());
  } else {
    json.null();
  }
  json.endObject();
}

std::string toJson(const DynamicIsland& island) {
  // Four presentations write some 8 KB; one buffer of that size avoids regrowing it.
  std::string out;
  out.reserve(8192);
  JsonWriter json(out);
  writeJson(json, island);
  return out;
}

}  // namespace platform
