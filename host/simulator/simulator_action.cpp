#include "host/simulator/simulator_action.hpp"

#include <array>

#include "extension/commands/recording_intent_catalog.hpp"

namespace brindlex::host {

namespace {

constexpr std::array allTapSurfaces{TapSurface::widget, TapSurface::lockScreen, TapSurface::islandExpanded,
                                    TapSurface::islandCompact, TapSurface::islandMinimal};
// Buttons exist only where the Live Activity has room for them.
constexpr std::array buttonSurfaces{TapSurface::lockScreen, TapSurface::islandExpanded};
constexpr std::array<std::string_view, 2> deepLinks{"brindlex://record", "brindlex://home"};
constexpr std::array<std::string_view, 8> actionNames{"tap",       "startCall",   "endCall",   "settings",
                                                      "skipClock", "rotateToken", "goOffline", "goOnline"};
constexpr std::array<double, 3> skips{15 * 60.0, 3600.0, 4 * 3600.0};
constexpr std::array<std::string_view, 3> skipTexts{"900", "3600", "14400"};

template <class Range, class Name>
std::string joined(const Range& values, Name nameOf) {
  std::string out;
  for (const auto& value : values) {
    if (!out.empty()) out += ", ";
    out += nameOf(value);
  }
  return out;
}

std::string_view plain(std::string_view text) { return text; }

// Errors name the field at fault, but only by a name that can be shown anywhere as it is;
// anything else the request made up is just "a field".
std::string shownName(std::string_view name) {
  bool plainName = !name.empty() && name.size() <= 24;
  for (const char c : name) plainName = plainName && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  return plainName ? std::string(name) : std::string("a field");
}

ActionError notOneOf(std::string field, const std::string& accepted) {
  return ActionError{std::move(field), "not one of " + accepted};
}

// The fields by name, each at most once, and only those the action takes.
class Fields {
 public:
  static std::expected<Fields, ActionError> read(const FormFields& fields) {
    Fields out;
    for (const auto& [name, value] : fields) {
      for (const auto& [seen, unused] : out.fields_) {
        if (seen == name) return std::unexpected(ActionError{shownName(name), "given more than once"});
      }
      out.fields_.emplace_back(name, value);
    }
    return out;
  }

  [[nodiscard]] const std::string* find(std::string_view name) const {
    for (const auto& [field, value] : fields_) {
      if (field == name) return &value;
    }
    return nullptr;
  }

  /// The first field not among `allowed`, as an error.
  [[nodiscard]] std::optional<ActionError> unexpected(std::initializer_list<std::string_view> allowed,
                                                      std::string_view action) const {
    for (const auto& [field, value] : fields_) {
      bool known = false;
      for (const std::string_view name : allowed) known = known || field == name;
      if (!known) return ActionError{shownName(field), "not a field of the " + std::string(action) + " action"};
    }
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

std::expected<TapSurface, ActionError> readSurface(const Fields& fields) {
  const std::string* text = fields.find("surface");
  if (text == nullptr) return std::unexpected(ActionError{"surface", "missing"});
  for (const TapSurface surface : allTapSurfaces) {
    if (name(surface) == *text) return surface;
  }
  return std::unexpected(notOneOf("surface", joined(allTapSurfaces, [](TapSurface s) { return name(s); })));
}

std::expected<SimulatorAction, ActionError> readTap(const Fields& fields) {
  if (auto error = fields.unexpected({"action", "surface", "intent", "url"}, "tap")) return std::unexpected(*error);
  auto surface = readSurface(fields);
  if (!surface) return std::unexpected(surface.error());
  const std::string* intent = fields.find("intent");
  const std::string* url = fields.find("url");
  if ((intent == nullptr) == (url == nullptr)) {
    return std::unexpected(ActionError{"", "a tap takes exactly one of intent and url"});
  }
  if (url != nullptr) {
    for (const std::string_view link : deepLinks) {
      if (*url == link) return TapLink{*surface, std::string(link)};
    }
    return std::unexpected(notOneOf("url", joined(deepLinks, plain)));
  }
  bool hasButtons = false;
  for (const TapSurface candidate : buttonSurfaces) hasButtons = hasButtons || candidate == *surface;
  if (!hasButtons) {
    return std::unexpected(ActionError{"surface", "has no buttons: intents are tapped on " +
                                                      joined(buttonSurfaces, [](TapSurface s) { return name(s); })});
  }
  const platform::IntentCatalog catalog = recordingIntentCatalog();
  if (const auto* entry = catalog.find(*intent)) return TapIntent{*surface, std::string(entry->typeName)};
  return std::unexpected(notOneOf(
      "intent", joined(catalog.entries(), [](const platform::IntentCatalog::Entry& e) { return e.typeName; })));
}

std::expected<SimulatorAction, ActionError> readSettings(const Fields& fields) {
  if (auto error = fields.unexpected({"action", "textSize", "locale", "family", "system"}, "settings")) {
    return std::unexpected(*error);
  }
  ChangeSettings change;
  if (const std::string* text = fields.find("textSize")) {
    for (const ContentSizeCategory size : simulatorTextSizes()) {
      if (shortName(size) == *text) change.textSize = size;
    }
    if (!change.textSize) return std::unexpected(notOneOf("textSize", joined(simulatorTextSizes(), shortName)));
  }
  if (const std::string* text = fields.find("locale")) {
    for (const std::string_view locale : simulatorLocales()) {
      if (locale == *text) change.locale = std::string(locale);
    }
    if (!change.locale) return std::unexpected(notOneOf("locale", joined(simulatorLocales(), plain)));
  }
  if (const std::string* text = fields.find("family")) {
    for (const platform::WidgetFamily family : simulatorFamilies()) {
      if (platform::name(family) == *text) change.family = family;
    }
    if (!change.family) {
      return std::unexpected(
          notOneOf("family", joined(simulatorFamilies(), [](platform::WidgetFamily f) { return platform::name(f); })));
    }
  }
  if (const std::string* text = fields.find("system")) {
    for (const platform::SystemVersion system : simulatorSystems()) {
      if (system.toString() == *text) change.system = system;
    }
    if (!change.system) {
      return std::unexpected(
          notOneOf("system", joined(simulatorSystems(), [](platform::SystemVersion v) { return v.toString(); })));
    }
  }
  return change;
}

std::expected<SimulatorAction, ActionError> readSkip(const Fields& fields) {
  if (auto error = fields.unexpected({"action", "seconds"}, "skipClock")) return std::unexpected(*error);
  const std::string* text = fields.find("seconds");
  if (text == nullptr) return std::unexpected(ActionError{"seconds", "missing"});
  for (std::size_t i = 0; i < skips.size(); ++i) {
    if (*text == skipTexts[i]) return SkipClock{skips[i]};
  }
  return std::unexpected(notOneOf("seconds", joined(skipTexts, plain)));
}

}  // namespace

std::span<const double> clockSkips() noexcept { return skips; }

std::string_view name(TapSurface surface) noexcept {
  switch (surface) {
    case TapSurface::widget: return "widget";
    case TapSurface::lockScreen: return "lockScreen";
    case TapSurface::islandExpanded: return "islandExpanded";
    case TapSurface::islandCompact: return "islandCompact";
    case TapSurface::islandMinimal: return "islandMinimal";
  }
  return "widget";
}

std::string_view description(TapSurface surface) noexcept {
  switch (surface) {
    case TapSurface::widget: return "the start-recording widget";
    case TapSurface::lockScreen: return "the Lock Screen";
    case TapSurface::islandExpanded: return "the expanded Dynamic Island";
    case TapSurface::islandCompact: return "the compact Dynamic Island";
    case TapSurface::islandMinimal: return "the minimal Dynamic Island";
  }
  return "the phone";
}

SimulatorSettings ChangeSettings::appliedTo(SimulatorSettings settings) const {
  if (textSize) settings.textSize = *textSize;
  if (locale) settings.locale = *locale;
  if (family) settings.family = *family;
  if (system) settings.system = *system;
  return settings;
}

std::string ActionError::describe() const { return field.empty() ? message : field + ": " + message; }

std::expected<SimulatorAction, ActionError> parseSimulatorAction(const FormFields& form) {
  auto fields = Fields::read(form);
  if (!fields) return std::unexpected(fields.error());
  const std::string* action = fields->find("action");
  if (action == nullptr) return std::unexpected(ActionError{"action", "missing"});
  if (*action == "tap") return readTap(*fields);
  if (*action == "settings") return readSettings(*fields);
  if (*action == "skipClock") return readSkip(*fields);
  if (*action == "startCall" || *action == "endCall" || *action == "rotateToken" || *action == "goOffline" ||
      *action == "goOnline") {
    if (auto error = fields->unexpected({"action"}, *action)) return std::unexpected(*error);
    if (*action == "startCall") return StartCall{};
    if (*action == "endCall") return EndCall{};
    if (*action == "rotateToken") return RotatePushToken{};
    return SetOffline{*action == "goOffline"};
  }
  return std::unexpected(notOneOf("action", joined(actionNames, plain)));
}

}  // namespace brindlex::host
