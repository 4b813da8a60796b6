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

namespace {

// One value written in place at the end of `out`, through a writer of its own.
template <class T, class Write>
void valueAt(std::string& out, const T& value, Write write) {
  JsonWriter json(out);
  write(json, value);
}

}  // namespace

// The island's own members are fixed texts, appended whole; its views and values go in through
// the view writers, each in place. Written at every update, beside the Lock Screen's tree.
void writeJson(JsonWriter& json, const DynamicIsland& island) {
  std::string& out = json.valueInPlace();
  out += R"({"expanded":[)";
  bool first = true;
  for (const auto& region : island.expanded().regions) {
    out += first ? R"({"position":")" : R"(,{"position":")";
    first = false;
    out += name(region.position);
    out += R"(","priority":)";
    valueAt(out, region.priority, json_format::writeNumber);
    out += R"(,"content":)";
    valueAt(out, region.content, [](JsonWriter& to, const View& view) { writeJson(to, view); });
    out += '}';
  }
  out += R"(],"compactLeading":)";
  valueAt(out, island.compactLeading(), [](JsonWriter& to, const View& view) { writeJson(to, view); });
  out += R"(,"compactTrailing":)";
  valueAt(out, island.compactTrailing(), [](JsonWriter& to, const View& view) { writeJson(to, view); });
  out += R"(,"minimal":)";
  valueAt(out, island.minimal(), [](JsonWriter& to, const View& view) { writeJson(to, view); });
  out += R"(,"widgetURL":)";
  if (island.url()) {
    valueAt(out, island.url()->absoluteString(), json_format::writeString);
  } else {
    out += "null";
  }
  out += R"(,"keylineTint":)";
  if (island.keylineTint()) {
    valueAt(out, *island.keylineTint(), json_format::writeColor);
  } else {
    out += "null";
  }
  out += '}';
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
