#include "platform/view/view_json.hpp"

#include <cmath>
#include <variant>

#include "platform/core/text.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_value_format.hpp"

namespace platform {

namespace json_format {

void writeNumber(JsonWriter& json, double value) {
  if (std::isnan(value)) {
    json.string("nan");
  } else if (std::isinf(value)) {
    json.string(value > 0 ? "infinity" : "-infinity");
  } else {
    json.number(value);
  }
}

void writeString(JsonWriter& json, std::string_view text) {
  if (isValidUtf8(text)) {
    json.string(text);
  } else {
    json.string(dump_format::repairedUtf8(text));
  }
}

void writeColor(JsonWriter& json, const Color& color) {
  json.beginObject();
  json.key("name");
  if (color.name.empty()) {
    json.null();
  } else {
    json.string(color.name);
  }
  json.key("red");
  writeNumber(json, color.red);
  json.key("green");
  writeNumber(json, color.green);
  json.key("blue");
  writeNumber(json, color.blue);
  json.key("opacity");
  writeNumber(json, color.opacity);
  json.endObject();
}

void writeShapeStyle(JsonWriter& json, const ShapeStyle& style) {
  if (const Color* color = style.color()) {
    json.beginObject();
    json.key("type");
    json.string("color");
    json.key("color");
    writeColor(json, *color);
    json.endObject();
    return;
  }
  json.beginObject();
  json.key("type");
  json.string("hierarchical");
  json.key("level");
  json.string(name(*style.hierarchical()));
  json.endObject();
}

void writeAlignment(JsonWriter& json, Alignment alignment) {
  json.beginObject();
  json.key("horizontal");
  json.string(name(alignment.horizontal));
  json.key("vertical");
  json.string(name(alignment.vertical));
  json.endObject();
}

void writeEdges(JsonWriter& json, EdgeSet edges) {
  json.beginArray();
  for (const auto& [edge, edgeName] : Edge::singles) {
    if (edges.contains(edge)) json.string(edgeName);
  }
  json.endArray();
}

void writeFont(JsonWriter& json, Font font) {
  json.beginObject();
  json.key("style");
  json.string(name(font.style));
  json.key("monospacedDigit");
  json.boolean(font.monospacedDigits);
  json.endObject();
}

}  // namespace json_format

namespace {

using namespace json_format;

void writeOptionalNumber(JsonWriter& json, const std::optional<double>& value) {
  if (value) {
    writeNumber(json, *value);
  } else {
    json.null();
  }
}

void writeOptionalColor(JsonWriter& json, const std::optional<Color>& color) {
  if (color) {
    writeColor(json, *color);
  } else {
    json.null();
  }
}

// The node's own members after "kind", child views included.
struct NodeMembers {
  JsonWriter& json;

  void operator()(const EmptyContent&) const {}

  void operator()(const TextContent& text) const {
    json.key("form");
    if (const auto* verbatim = std::get_if<VerbatimText>(&text.source)) {
      json.string("verbatim");
      json.key("string");
      writeString(json, verbatim->string);
    } else if (const auto* localized = std::get_if<LocalizedText>(&text.source)) {
      json.string("localized");
      json.key("key");
      writeString(json, localized->key);
    } else {
      const auto& timer = std::get<TimerIntervalText>(text.source);
      json.string("timer");
      json.key("lowerBound");
      writeNumber(json, timer.interval.lowerBound().secondsSinceReferenceDate);
      json.key("upperBound");
      writeNumber(json, timer.interval.upperBound().secondsSinceReferenceDate);
      json.key("pauseTime");
      writeOptionalNumber(json,
                          timer.pauseTime ? std::optional(timer.pauseTime->secondsSinceReferenceDate) : std::nullopt);
      json.key("countsDown");
      json.boolean(timer.countsDown);
      json.key("showsHours");
      json.boolean(timer.showsHours);
    }
  }

  void operator()(const ImageContent& image) const {
    json.key("systemName");
    writeString(json, image.systemName);
  }

  void operator()(const StackContent& stack) const {
    json.key("alignment");
    if (stack.isHorizontal()) {
      json.string(name(std::get<VerticalAlignment>(stack.alignment)));
    } else {
      json.string(name(std::get<HorizontalAlignment>(stack.alignment)));
    }
    json.key("spacing");
    writeOptionalNumber(json, stack.spacing);
    children(stack.children);
  }

  void operator()(const SpacerContent& spacer) const {
    json.key("minLength");
    writeOptionalNumber(json, spacer.minLength);
  }

  void operator()(const GroupContent& group) const { children(group.children); }

  void operator()(const CircleContent& circle) const {
    json.key("fill");
    writeShapeStyle(json, circle.fill);
    json.key("fillStyle");
    json.beginObject();
    json.key("eoFill");
    json.boolean(circle.fillStyle.eoFill);
    json.key("antialiased");
    json.boolean(circle.fillStyle.antialiased);
    json.endObject();
  }

  void operator()(const ButtonContent& button) const {
    json.key("intent");
    writeString(json, button.intent.typeName);
    json.key("label");
    writeJson(json, button.label);
  }

  void operator()(const AnyViewContent& any) const {
    json.key("content");
    writeJson(json, any.content);
  }

  void operator()(const ConditionalContent& choice) const {
    json.key("branch");
    json.string(name(choice.branch));
    json.key("content");
    writeJson(json, choice.content);
  }

  void children(const ViewList& views) const {
    json.key("children");
    json.beginArray();
    for (const View& child : views) writeJson(json, child);
    json.endArray();
  }
};

// The modifier's own members after "kind".
struct ModifierMembers {
  JsonWriter& json;

  void operator()(const FontModifier& m) const {
    json.key("font");
    writeFont(json, m.font);
  }
  void operator()(const TextFontModifier& m) const {
    json.key("font");
    writeFont(json, m.font);
  }
  void operator()(const ForegroundStyleModifier& m) const {
    json.key("style");
    writeShapeStyle(json, m.style);
  }
  void operator()(const PaddingModifier& m) const {
    json.key("edges");
    writeEdges(json, m.edges);
    json.key("length");
    writeOptionalNumber(json, m.length);
  }
  void operator()(const FixedFrameModifier& m) const {
    json.key("width");
    writeOptionalNumber(json, m.width);
    json.key("height");
    writeOptionalNumber(json, m.height);
    json.key("alignment");
    writeAlignment(json, m.alignment);
  }
  void operator()(const FlexibleFrameModifier& m) const {
    const std::pair<const char*, const std::optional<double>*> bounds[] = {
        {"minWidth", &m.minWidth},   {"idealWidth", &m.idealWidth},   {"maxWidth", &m.maxWidth},
        {"minHeight", &m.minHeight}, {"idealHeight", &m.idealHeight}, {"maxHeight", &m.maxHeight},
    };
    for (const auto& [label, bound] : bounds) {
      json.key(label);
      writeOptionalNumber(json, *bound);
    }
    json.key("alignment");
    writeAlignment(json, m.alignment);
  }
  void operator()(const LineLimitModifier& m) const {
    json.key("limit");
    if (m.limit) {
      json.number(static_cast<std::int64_t>(*m.limit));
    } else {
      json.null();
    }
  }
  void operator()(const MonospacedDigitModifier&) const {}
  void operator()(const WidgetURLModifier& m) const {
    json.key("url");
    writeString(json, m.url.absoluteString());
  }
  void operator()(const WidgetAccentableModifier& m) const {
    json.key("accentable");
    json.boolean(m.accentable);
  }
  void operator()(const BackgroundModifier& m) const {
    json.key("alignment");
    writeAlignment(json, m.alignment);
    json.key("content");
    writeJson(json, m.content);
  }
  void operator()(const ContainerBackgroundModifier& m) const {
    json.key("style");
    writeShapeStyle(json, m.style);
    json.key("placement");
    json.string(name(m.placement));
  }
  void operator()(const BackgroundStyleModifier& m) const {
    json.key("style");
    writeShapeStyle(json, m.style);
    json.key("ignoresSafeAreaEdges");
    writeEdges(json, m.ignoresSafeAreaEdges);
  }
  void operator()(const ButtonStyleModifier& m) const {
    json.key("style");
    json.string(name(m.style));
  }
  void operator()(const AccessibilityLabelModifier& m) const {
    json.key("label");
    writeJson(json, m.label);
  }
  void operator()(const SymbolEffectModifier& m) const {
    json.key("effect");
    json.beginObject();
    json.key("type");
    json.string("variableColor");
    json.key("fill");
    json.string(name(m.effect.fill));
    json.key("reversing");
    json.boolean(m.effect.reversing);
    json.endObject();
    json.key("options");
    json.beginObject();
    json.key("repeating");
    json.boolean(m.options.repeats);
    json.endObject();
    json.key("isActive");
    json.boolean(m.isActive);
  }
  void operator()(const ActivityBackgroundTintModifier& m) const {
    json.key("color");
    writeOptionalColor(json, m.color);
  }
  void operator()(const ActivitySystemActionForegroundColorModifier& m) const {
    json.key("color");
    writeOptionalColor(json, m.color);
  }
};

}  // namespace

void writeJson(JsonWriter& json, const View& view) {
  json.beginObject();
  json.key("kind");
  json.string(name(view.kind()));
  std::visit(NodeMembers{json}, view.content().value);
  json.key("modifiers");
  json.beginArray();
  for (const Modifier& modifier : view.modifiers()) {
    json.beginObject();
    json.key("kind");
    json.string(name(modifier.kind()));
    std::visit(ModifierMembers{json}, modifier.value);
    json.endObject();
  }
  json.endArray();
  json.endObject();
}

std::string toJson(const View& view) {
  // A Lock Screen tree writes about 4 KB; one buffer of that size avoids regrowing it.
  std::string out;
  out.reserve(4096);
  JsonWriter json(out);
  writeJson(json, view);
  return out;
}

}  // namespace platform
