/*
 * Renders a Dynamic Island in two forms, an indented text dump and a JSON object. Both take the
 * parts in the same order: expanded regions, compact leading, compact trailing, minimal, then the
 * two optional settings. The JSON functions are layered: toJson owns the string and passes a
 * JsonWriter over it, which is wrapped in a TreeJsonWriter that writes the members, so each entry
 * point gives the same layout.
 */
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
    // Depth 3 sets the content one level below its region line, which is indented by four spaces;
    // the other presentations have labels at two spaces, hence depth 2 for them.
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

// The island's own members are fixed texts, written whole around its views and values, all
// through one cursor: this runs at every update, beside the Lock Screen's tree.
void writeJson(TreeJsonWriter& out, const DynamicIsland& island) {
  out.json(R"({"expanded":[)");
  // The comma belongs to the opening text of each region after the first, so an island without
  // regions still gives a valid empty array.
  bool first = true;
  for (const auto& region : island.expanded().regions) {
    out.json(first ? R"({"position":")" : R"(,{"position":")");
    first = false;
    out.json(name(region.position));
    out.json(R"(","priority":)");
    out.number(region.priority);
    out.json(R"(,"content":)");
    out.view(region.content);
    out.json("}");
  }
  out.json(R"(],"compactLeading":)");
  out.view(island.compactLeading());
  out.json(R"(,"compactTrailing":)");
  out.view(island.compactTrailing());
  out.json(R"(,"minimal":)");
  out.view(island.minimal());
  out.json(R"(,"widgetURL":)");
  // Unlike the dump, which leaves out an unset setting, the JSON writes null, so the object has
  // the same six members whatever is set.
  if (island.url()) {
    out.string(island.url()->absoluteString());
  } else {
    out.json("null");
  }
  out.json(R"(,"keylineTint":)");
  if (island.keylineTint()) {
    out.color(*island.keylineTint());
  } else {
    out.json("null");
  }
  out.json("}");
}

void writeJson(JsonWriter& json, const DynamicIsland& island) {
  TreeJsonWriter out(json.valueInPlace());
  writeJson(out, island);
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
