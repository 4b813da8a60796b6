#include "platform/view/view_dump.hpp"

#include <variant>

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_value_format.hpp"

namespace platform {

namespace {

using namespace dump_format;

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void appendOptionalNumber(std::string& out, const std::optional<double>& value) {
  if (value) {
    appendNumber(out, *value);
  } else {
    out += "nil";
  }
}

void appendOptionalColor(std::string& out, const std::optional<Color>& color) {
  if (color) {
    appendColor(out, *color);
  } else {
    out += "nil";
  }
}

// The node's own line, without indentation or newline.
struct NodeLine {
  std::string& out;

  void operator()(const EmptyContent&) const { out += "EmptyView"; }

  void operator()(const TextContent& text) const {
    if (const auto* verbatim = std::get_if<VerbatimText>(&text.source)) {
      out += "Text(verbatim: ";
      appendQuoted(out, verbatim->string);
      out += ')';
    } else if (const auto* localized = std::get_if<LocalizedText>(&text.source)) {
      out += "Text(key: ";
      appendQuoted(out, localized->key);
      out += ')';
    } else {
      const auto& timer = std::get<TimerIntervalText>(text.source);
      out += "Text(timerInterval: ";
      appendNumber(out, timer.interval.lowerBound().secondsSinceReferenceDate);
      out += "...";
      appendNumber(out, timer.interval.upperBound().secondsSinceReferenceDate);
      out += ", pauseTime: ";
      appendOptionalNumber(out,
                           timer.pauseTime ? std::optional(timer.pauseTime->secondsSinceReferenceDate) : std::nullopt);
      out += timer.countsDown ? ", countsDown: true" : ", countsDown: false";
      out += timer.showsHours ? ", showsHours: true)" : ", showsHours: false)";
    }
  }

  void operator()(const ImageContent& image) const {
    out += "Image(systemName: ";
    appendQuoted(out, image.systemName);
    out += ')';
  }

  void operator()(const StackContent& stack) const {
    out += stack.isHorizontal() ? "HStack(alignment: " : "VStack(alignment: ";
    if (stack.isHorizontal()) {
      out += name(std::get<VerticalAlignment>(stack.alignment));
    } else {
      out += name(std::get<HorizontalAlignment>(stack.alignment));
    }
    if (stack.spacing) {
      out += ", spacing: ";
      appendNumber(out, *stack.spacing);
    }
    out += ')';
  }

  void operator()(const SpacerContent& spacer) const {
    out += "Spacer(";
    if (spacer.minLength) {
      out += "minLength: ";
      appendNumber(out, *spacer.minLength);
    }
    out += ')';
  }

  void operator()(const GroupContent&) const { out += "Group"; }

  void operator()(const CircleContent& circle) const {
    out += "Circle(fill: ";
    appendShapeStyle(out, circle.fill);
    out += circle.fillStyle.eoFill ? ", eoFill: true" : ", eoFill: false";
    out += circle.fillStyle.antialiased ? ", antialiased: true)" : ", antialiased: false)";
  }

  void operator()(const ButtonContent& button) const {
    out += "Button(intent: ";
    out += button.intent.typeName;
    out += ')';
  }

  void operator()(const AnyViewContent&) const { out += "AnyView"; }

  void operator()(const ConditionalContent& choice) const {
    out += "Conditional(branch: ";
    out += name(choice.branch);
    out += ')';
  }
};

// The modifier's line (without indentation or newline); returns the view it holds, if any,
// which goes on the lines below.
struct ModifierLine {
  std::string& out;

  const View* operator()(const FontModifier& m) const {
    out += ".font(";
    appendFont(out, m.font);
    out += ')';
    return nullptr;
  }
  const View* operator()(const TextFontModifier& m) const {
    out += ".textFont(";
    appendFont(out, m.font);
    out += ')';
    return nullptr;
  }
  const View* operator()(const ForegroundStyleModifier& m) const {
    out += ".foregroundStyle(";
    appendShapeStyle(out, m.style);
    out += ')';
    return nullptr;
  }
  const View* operator()(const PaddingModifier& m) const {
    out += ".padding(";
    appendEdges(out, m.edges);
    if (m.length) {
      out += ", ";
      appendNumber(out, *m.length);
    }
    out += ')';
    return nullptr;
  }
  const View* operator()(const FixedFrameModifier& m) const {
    out += ".frame(width: ";
    appendOptionalNumber(out, m.width);
    out += ", height: ";
    appendOptionalNumber(out, m.height);
    out += ", alignment: ";
    appendAlignment(out, m.alignment);
    out += ')';
    return nullptr;
  }
  const View* operator()(const FlexibleFrameModifier& m) const {
    out += ".frame(";
    const std::pair<const char*, const std::optional<double>*> bounds[] = {
        {"minWidth", &m.minWidth},   {"idealWidth", &m.idealWidth},   {"maxWidth", &m.maxWidth},
        {"minHeight", &m.minHeight}, {"idealHeight", &m.idealHeight}, {"maxHeight", &m.maxHeight},
    };
    for (const auto& [label, bound] : bounds) {
      if (!*bound) continue;
      out += label;
      out += ": ";
      appendNumber(out, **bound);
      out += ", ";
    }
    out += "alignment: ";
    appendAlignment(out, m.alignment);
    out += ')';
    return nullptr;
  }
  const View* operator()(const LineLimitModifier& m) const {
    out += ".lineLimit(";
    if (m.limit) {
      out += std::to_string(*m.limit);
    } else {
      out += "nil";
    }
    out += ')';
    return nullptr;
  }
  const View* operator()(const MonospacedDigitModifier&) const {
    out += ".monospacedDigit()";
    return nullptr;
  }
  const View* operator()(const WidgetURLModifier& m) const {
    out += ".widgetURL(";
    appendQuoted(out, m.url.absoluteString());
    out += ')';
    return nullptr;
  }
  const View* operator()(const WidgetAccentableModifier& m) const {
    out += m.accentable ? ".widgetAccentable(true)" : ".widgetAccentable(false)";
    return nullptr;
  }
  const View* operator()(const BackgroundModifier& m) const {
    out += ".background(alignment: ";
    appendAlignment(out, m.alignment);
    out += ')';
    return &m.content;
  }
  const View* operator()(const ContainerBackgroundModifier& m) const {
    out += ".containerBackground(";
    appendShapeStyle(out, m.style);
    out += ", for: ";
    out += name(m.placement);
    out += ')';
    return nullptr;
  }
  const View* operator()(const BackgroundStyleModifier& m) const {
    out += ".background(";
    appendShapeStyle(out, m.style);
    out += ", ignoresSafeAreaEdges: ";
    appendEdges(out, m.ignoresSafeAreaEdges);
    out += ')';
    return nullptr;
  }
  const View* operator()(const ButtonStyleModifier& m) const {
    out += ".buttonStyle(";
    out += name(m.style);
    out += ')';
    return nullptr;
  }
  const View* operator()(const AccessibilityLabelModifier& m) const {
    out += ".accessibilityLabel";
    return &m.label;
  }
  const View* operator()(const SymbolEffectModifier& m) const {
    out += ".symbolEffect(variableColor.";
    out += name(m.effect.fill);
    if (m.effect.reversing) out += ".reversing";
    out += m.options.repeats ? ", options: repeating" : ", options: nonRepeating";
    out += m.isActive ? ", isActive: true)" : ", isActive: false)";
    return nullptr;
  }
  const View* operator()(const ActivityBackgroundTintModifier& m) const {
    out += ".activityBackgroundTint(";
    appendOptionalColor(out, m.color);
    out += ')';
    return nullptr;
  }
  const View* operator()(const ActivitySystemActionForegroundColorModifier& m) const {
    out += ".activitySystemActionForegroundColor(";
    appendOptionalColor(out, m.color);
    out += ')';
    return nullptr;
  }
};

}  // namespace

void appendDump(std::string& out, const View& view, int depth) {
  indent(out, depth);
  std::visit(NodeLine{out}, view.content().value);
  out += '\n';
  for (const View& child : view.children()) appendDump(out, child, depth + 1);
  for (const Modifier& modifier : view.modifiers()) {
    indent(out, depth);
    const View* held = std::visit(ModifierLine{out}, modifier.value);
    out += '\n';
    if (held) appendDump(out, *held, depth + 1);
  }
}

std::string dump(const View& view) {
  std::string out;
  appendDump(out, view, 0);
  return out;
}

}  // namespace platform
