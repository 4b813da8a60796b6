/*
 * Turns the form fields of a request into a typed action, or into an error that names the field at
 * fault. Parsing first gathers the fields and refuses repeats, then picks a reader by the `action`
 * field; the reader refuses fields foreign to its action before it looks at values. Values are
 * matched against lists, and the list's own entry goes into the action. The table of places a tap
 * may land on is also built here, once, and both the tap reader and the lookup by surface kind use
 * it. The `appliedTo` methods merge a partial change into the current state.
 */
#include "host/simulator/simulator_action.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>

#include "host/render/other_app_activity.hpp"

namespace brindlex::host {

namespace {

// The phone's screens that show one of several surfaces, each where the page draws them.
struct PhoneScreen {
  std::string_view name;
  std::string_view description;
  // Both entries must be given: one left out would become a zero-valued kind, which `tapSurfaceOf`
  // would take for a surface shown here.
  std::array<SurfaceKind, 2> shows;
};
// The order counts: `placesOfTaps` adds the screens in it, and `tapSurfaceOf` finds a screen's
// place by its index here.
constexpr std::array phoneScreens{
    PhoneScreen{"islandMinimals",
                "the Dynamic Island's two minimal presentations",
                {SurfaceKind::islandMinimalAttached, SurfaceKind::islandMinimalDetached}},
    PhoneScreen{"standBy", "the StandBy screen", {SurfaceKind::standByFullScreen, SurfaceKind::standBySmall}},
};

// The screens must stay last, since `tapSurfaceOf` counts back from the end of the list to reach
// them. The places hold string views, so the texts they refer to must outlive the list.
std::vector<TapSurface> placesOfTaps() {
  std::vector<TapSurface> places;
  for (const SurfaceDescription& row : surfaceTable()) {
    if (row.inSimulator) places.push_back({row.kind, row.name, row.description, row.hasButtons});
  }
  for (const PhoneScreen& screen : phoneScreens) {
    bool hasButtons = false;
    // Which of its surfaces the screen shows at the moment isn't known here, so one that can hold
    // buttons is enough for the place to accept intents.
    for (const SurfaceKind shown : screen.shows) hasButtons = hasButtons || describe(shown).hasButtons;
    // Without a kind, the place never equals a surface kind in the first loop of `tapSurfaceOf`;
    // it is found through `phoneScreens` instead.
    places.push_back({std::nullopt, screen.name, screen.description, hasButtons});
  }
  return places;
}
constexpr std::array<std::string_view, 2> deepLinks{"brindlex://record", "brindlex://home"};
// Used for the error text only: `parseSimulatorAction` compares with its own literals, so a new
// action has to be added in both places.
constexpr std::array<std::string_view, 10> actionNames{"tap",         "startCall", "endCall",  "settings", "skipClock",
                                                       "rotateToken", "goOffline", "goOnline", "otherApp", "phone"};
constexpr std::array<std::string_view, 3> otherAppChanges{"start", "end", "relevance"};
constexpr std::array<std::string_view, 2> switchTexts{"on", "off"};
// Paired by index with `skipTexts`: 15 * 60.0 is 900 seconds, sent as "900". A change to one list
// needs the same change in the other.
constexpr std::array<double, 3> skips{15 * 60.0, 3600.0, 4 * 3600.0};
constexpr std::array<std::string_view, 3> skipTexts{"900", "3600", "14400"};

// Lists the accepted values for an error message, so "on" and "off" give "on, off"; an empty range
// gives an empty string. Going through `std::invoke` lets `nameOf` be a member pointer such as
// `&TapSurface::name` as well as a function.
template <class Range, class Name>
std::string joined(const Range& values, Name nameOf) {
  std::string out;
  for (const auto& value : values) {
    if (!out.empty()) out += ", ";
    out += std::invoke(nameOf, value);
  }
  return out;
}

std::string_view plain(std::string_view text) { return text; }

// Errors name the field at fault, but only by a name that can be shown anywhere as it is;
// anything else the request made up is just "a field".
std::string shownName(std::string_view name) {
  // "textSize" is shown as it is, while "text_size", an empty name or one of 25 letters becomes "a
  // field".
  bool plainName = !name.empty() && name.size() <= 24;
  for (const char c : name) plainName = plainName && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  return plainName ? std::string(name) : std::string("a field");
}

// `field` is a name written in this code, not one taken from the request, so it doesn't go through
// `shownName`.
ActionError notOneOf(std::string field, const std::string& accepted) {
  return ActionError{std::move(field), "not one of " + accepted};
}

// The fields by name, each at most once, and only those the action takes.
class Fields {
 public:
  // Copies names and values, so the result doesn't depend on `fields` staying alive. A second
  // field of the same name is refused even when both values are equal, so `find` never has to
  // choose between two.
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

  // Null means the field wasn't sent; a field sent empty gives a pointer to an empty string. The
  // pointer leads into this object and is valid only as long as it lives.
  [[nodiscard]] const std::string* find(std::string_view name) const {
    for (const auto& [field, value] : fields_) {
      if (field == name) return &value;
    }
    return nullptr;
  }

  /// The first field not among `allowed`, as an error.
  [[nodiscard]] std::optional<ActionError> unexpected(std::initializer_list<std::string_view> allowed,
                                                      std::string_view action) const {
    // `action` is itself among the fields, so each caller has to list it in `allowed`.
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

// Matches on the name alone and returns a copy of the table's entry, which brings along the
// description and whether buttons can be there.
std::expected<TapSurface, ActionError> readSurface(const Fields& fields) {
  const std::string* text = fields.find("surface");
  if (text == nullptr) return std::unexpected(ActionError{"surface", "missing"});
  for (const TapSurface& surface : tapSurfaces()) {
    if (surface.name == *text) return surface;
  }
  return std::unexpected(notOneOf("surface", joined(tapSurfaces(), &TapSurface::name)));
}

std::expected<SimulatorAction, ActionError> readTap(const Fields& fields, const SimulatorChoices& choices) {
  if (auto error = fields.unexpected({"action", "surface", "intent", "url"}, "tap")) return std::unexpected(*error);
  auto surface = readSurface(fields);
  if (!surface) return std::unexpected(surface.error());
  const std::string* intent = fields.find("intent");
  const std::string* url = fields.find("url");
  // Equal when both are missing or both are present. Past this check exactly one pointer is set,
  // which is why `intent` can be dereferenced below without a check once the `url` branch has
  // returned.
  if ((intent == nullptr) == (url == nullptr)) {
    return std::unexpected(ActionError{"", "a tap takes exactly one of intent and url"});
  }
  // Links are accepted on every place; the check for buttons further down concerns intents only.
  if (url != nullptr) {
    for (const std::string_view link : deepLinks) {
      if (*url == link) return TapLink{*surface, std::string(link)};
    }
    for (const OtherAppActivity& other : otherAppActivities()) {
      if (*url == other.address) return TapLink{*surface, other.address};
    }
    return std::unexpected(
        notOneOf("url", joined(deepLinks, plain) + ", " +
                            joined(otherAppActivities(), [](const OtherAppActivity& a) { return a.address; })));
  }
  // Buttons exist only where the Live Activity has room for them.
  if (!surface->hasButtons) {
    std::vector<TapSurface> buttoned;
    std::ranges::copy_if(tapSurfaces(), std::back_inserter(buttoned), &TapSurface::hasButtons);
    return std::unexpected(
        ActionError{"surface", "has no buttons: intents are tapped on " + joined(buttoned, &TapSurface::name)});
  }
  // The accepted intents come from the caller, so with an empty list every intent is refused.
  for (const std::string& known : choices.intents) {
    if (known == *intent) return TapIntent{*surface, known};
  }
  return std::unexpected(notOneOf("intent", joined(choices.intents, plain)));
}

// Each field is optional, and a request with none of them gives a change that leaves the settings
// as they are.
std::expected<SimulatorAction, ActionError> readSettings(const Fields& fields, const SimulatorChoices& choices) {
  if (auto error = fields.unexpected({"action", "textSize", "locale", "family", "system"}, "settings")) {
    return std::unexpected(*error);
  }
  ChangeSettings change;
  if (const std::string* text = fields.find("textSize")) {
    // The optional also records whether the loop found a match: still empty afterwards, it means
    // the text is unknown. The other fields below work the same way.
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
    for (const platform::WidgetFamily family : choices.families) {
      if (platform::name(family) == *text) change.family = family;
    }
    if (!change.family) {
      return std::unexpected(
          notOneOf("family", joined(choices.families, [](platform::WidgetFamily f) { return platform::name(f); })));
    }
  }
  if (const std::string* text = fields.find("system")) {
    for (const platform::SystemVersion system : simulatorSystems()) {
      // Compared as text, so a version has to be spelled just as `toString` writes it.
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
    // An exact text match: "900" is taken, "900.0" is not.
    if (*text == skipTexts[i]) return SkipClock{skips[i]};
  }
  return std::unexpected(notOneOf("seconds", joined(skipTexts, plain)));
}

// A decimal number as the page's number field sends it ("50", "12.5"), from 0 to 100.
std::expected<double, ActionError> readRelevance(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // `from_chars` ignores the locale and skips no leading spaces. With the fixed format it stops at
  // an exponent, so "1e2" leaves `stop` short of `end` and is refused below, as is "50x".
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // The finite check is needed because `from_chars` can read "nan", which compares false with both
  // limits and would pass the range check.
  if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value) || value < leastRelevance ||
      value > mostRelevance) {
    return std::unexpected(ActionError{"relevance", "not a decimal number from 0 to 100"});
  }
  return value;
}

std::expected<SimulatorAction, ActionError> readOtherApp(const Fields& fields) {
  if (auto error = fields.unexpected({"action", "app", "change", "relevance"}, "otherApp")) {
    return std::unexpected(*error);
  }
  ChangeOtherApp change;
  const std::string* app = fields.find("app");
  if (app == nullptr) return std::unexpected(ActionError{"app", "missing"});
  for (const OtherAppActivity& other : otherAppActivities()) {
    if (other.id == *app) change.app = other.id;
  }
  if (change.app.empty()) {
    return std::unexpected(
        notOneOf("app", joined(otherAppActivities(), [](const OtherAppActivity& a) { return a.id; })));
  }
  const std::string* kind = fields.find("change");
  if (kind == nullptr) return std::unexpected(ActionError{"change", "missing"});
  if (*kind == "start") {
    change.kind = ChangeOtherApp::Kind::start;
  } else if (*kind == "end") {
    change.kind = ChangeOtherApp::Kind::end;
  } else if (*kind == "relevance") {
    change.kind = ChangeOtherApp::Kind::relevance;
  } else {
    return std::unexpected(notOneOf("change", joined(otherAppChanges, plain)));
  }
  const std::string* relevance = fields.find("relevance");
  // An end refuses a relevance and a relevance change requires one; a start may have it or not,
  // and without it `relevanceScore` stays absent.
  if (change.kind == ChangeOtherApp::Kind::end && relevance != nullptr) {
    return std::unexpected(ActionError{"relevance", "not taken by an end"});
  }
  if (change.kind == ChangeOtherApp::Kind::relevance && relevance == nullptr) {
    return std::unexpected(ActionError{"relevance", "missing"});
  }
  if (relevance != nullptr) {
    auto score = readRelevance(*relevance);
    if (!score) return std::unexpected(score.error());
    change.relevanceScore = *score;
  }
  return change;
}

// There are three outcomes: an error for a text that is neither "on" nor "off", an empty optional
// when the field wasn't sent, and otherwise the value.
std::expected<std::optional<bool>, ActionError> readSwitch(const Fields& fields, const std::string& name) {
  const std::string* text = fields.find(name);
  if (text == nullptr) return std::nullopt;
  if (*text == "on") return true;
  if (*text == "off") return false;
  return std::unexpected(notOneOf(name, joined(switchTexts, plain)));
}

std::expected<SimulatorAction, ActionError> readPhone(const Fields& fields) {
  if (auto error = fields.unexpected({"action", "standBy", "night", "alwaysOn"}, "phone")) {
    return std::unexpected(*error);
  }
  ChangePhone change;
  if (const std::string* text = fields.find("standBy")) {
    change.standBy = standByModeNamed(*text);
    if (!change.standBy)
      return std::unexpected(notOneOf("standBy", joined(standByModes(), [](StandByMode m) { return name(m); })));
  }
  auto night = readSwitch(fields, "night");
  if (!night) return std::unexpected(night.error());
  // Copies the inner optional, so a switch that wasn't sent stays absent in the change.
  change.night = *night;
  auto alwaysOn = readSwitch(fields, "alwaysOn");
  if (!alwaysOn) return std::unexpected(alwaysOn.error());
  change.alwaysOn = *alwaysOn;
  return change;
}

}  // namespace

PhoneScene ChangePhone::appliedTo(PhoneScene scene) const {
  if (standBy) scene.standBy = *standBy;
  // Tests whether the switch was given, not its value: a given "off" is written as false, and an
  // absent one keeps the scene's value.
  if (night) scene.night = *night;
  if (alwaysOn) scene.alwaysOn = *alwaysOn;
  return scene;
}

std::span<const double> clockSkips() noexcept { return skips; }

std::span<const TapSurface> tapSurfaces() {
  // Built on the first call and never changed afterwards, so the spans and references handed out
  // stay valid.
  static const std::vector<TapSurface> places = placesOfTaps();
  return places;
}

// Looks first for a place showing `kind` alone, then for a screen that has it among its surfaces,
// and last falls back to the place of another surface.
const TapSurface& tapSurfaceOf(SurfaceKind kind) {
  const std::span<const TapSurface> places = tapSurfaces();
  for (const TapSurface& place : places) {
    if (place.kind == kind) return place;
  }
  for (std::size_t i = 0; i < phoneScreens.size(); ++i) {
    if (std::ranges::find(phoneScreens[i].shows, kind) != phoneScreens[i].shows.end()) {
      // The screens take up the end of the list in the order of `phoneScreens`. With ten places
      // and two screens, index 0 leads to place 8 and index 1 to place 9.
      return places[places.size() - phoneScreens.size() + i];
    }
  }
  // An end of the compact island shows in the place of its frame, the whole pill; the always-on
  // Lock Screen in the Lock Screen's place.
  const SurfaceKind frame = describe(kind).frame;
  // The recursion ends only because the Lock Screen is expected to have a place, and frames must
  // not lead back to one another.
  return tapSurfaceOf(frame != kind ? frame : SurfaceKind::lockScreen);
}

SimulatorSettings ChangeSettings::appliedTo(SimulatorSettings settings) const {
  if (textSize) settings.textSize = *textSize;
  if (locale) settings.locale = *locale;
  if (family) settings.family = *family;
  if (system) settings.system = *system;
  return settings;
}

// Only an error about the request as a whole has no field, such as a tap with both an intent and a
// url; otherwise the text reads like "surface: missing".
std::string ActionError::describe() const { return field.empty() ? message : field + ": " + message; }

// `fields` lives until the return, which keeps the pointers the readers get from `find` valid.
// Only taps and settings need `choices`.
std::expected<SimulatorAction, ActionError> parseSimulatorAction(const FormFields& form,
                                                                 const SimulatorChoices& choices) {
  auto fields = Fields::read(form);
  if (!fields) return std::unexpected(fields.error());
  const std::string* action = fields->find("action");
  if (action == nullptr) return std::unexpected(ActionError{"action", "missing"});
  if (*action == "tap") return readTap(*fields, choices);
  if (*action == "settings") return readSettings(*fields, choices);
  if (*action == "skipClock") return readSkip(*fields);
  if (*action == "otherApp") return readOtherApp(*fields);
  if (*action == "phone") return readPhone(*fields);
  // These actions take no field besides `action`, so they share one check.
  if (*action == "startCall" || *action == "endCall" || *action == "rotateToken" || *action == "goOffline" ||
      *action == "goOnline") {
    if (auto error = fields->unexpected({"action"}, *action)) return std::unexpected(*error);
    if (*action == "startCall") return StartCall{};
    if (*action == "endCall") return EndCall{};
    if (*action == "rotateToken") return RotatePushToken{};
    // Only goOffline and goOnline get this far, so the comparison gives true for the first and
    // false for the second.
    return SetOffline{*action == "goOffline"};
  }
  return std::unexpected(notOneOf("action", joined(actionNames, plain)));
}

}  // namespace brindlex::host
