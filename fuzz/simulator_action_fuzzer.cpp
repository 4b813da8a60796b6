// Arbitrary bytes as the body of a form the simulator's page posts: parsing never fails without
// naming why, an action read describes itself, and settings it applies stay within the lists
// the page offers, so nothing a sender writes reaches the renderer as free text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "fuzz/fuzz_check.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/simulator/form_fields.hpp"
#include "host/simulator/simulator_action.hpp"
#include "host/simulator/simulator_settings.hpp"

namespace {

template <class List, class Value>
bool among(const List& list, const Value& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brindlex::host;
  const auto fields = parseFormBody(fuzz::textOf(data, size));
  if (!fields) {
    fuzz::check(!fields.error().message.empty(), "a form that can't be read says why");
    return 0;
  }
  static const SimulatorChoices choices = SimulatorChoices::of(hostedBrindlex());
  const auto action = parseSimulatorAction(*fields, choices);
  if (!action) {
    fuzz::check(!action.error().describe().empty(), "fields that name no action say why");
    return 0;
  }
  std::visit(
      [&](const auto& value) {
        using A = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<A, ChangeSettings>) {
          const SimulatorSettings settings = value.appliedTo(SimulatorSettings{});
          fuzz::check(among(simulatorTextSizes(), settings.textSize), "a text size the page offers");
          fuzz::check(among(simulatorLocales(), settings.locale), "a locale the page offers", settings.locale);
          fuzz::check(among(choices.families, settings.family), "a family the widget declares");
          fuzz::check(among(simulatorSystems(), settings.system), "a system the page offers");
        } else if constexpr (std::is_same_v<A, TapLink>) {
          fuzz::check(value.url == "brindlex://record" || value.url == "brindlex://home", "one of the deep links",
                      value.url);
        }
      },
      *action);
  return 0;
}
