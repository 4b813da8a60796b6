/*
 * Keeps the fixed lists a person picks from as constant arrays and hands them out as spans, so
 * callers look at static storage and copy nothing. What depends on the hosted extension is
 * gathered into vectors instead.
 */
#include "host/simulator/simulator_settings.hpp"

#include <array>
#include <vector>

namespace brindlex::host {

namespace {

constexpr std::array textSizes{
    ContentSizeCategory::large,           ContentSizeCategory::extraLarge,
    ContentSizeCategory::extraExtraLarge, ContentSizeCategory::extraExtraExtraLarge,
    ContentSizeCategory::accessibility1,  ContentSizeCategory::accessibility2,
    ContentSizeCategory::accessibility3,  ContentSizeCategory::accessibility4,
    ContentSizeCategory::accessibility5,
};

// The element type is spelled out because deduction from the literals would give `const char*`,
// which a span of `std::string_view` can't view.
constexpr std::array<std::string_view, 5> locales{"en", "de", "es", "fr", "ja"};

// 17.2 is the first with push-to-start; the extension draws there as on 17.0.
constexpr std::array systems{platform::SystemVersion{17, 2, 0}, platform::iOS17, platform::SystemVersion{16, 4, 0}};

}  // namespace

std::span<const ContentSizeCategory> simulatorTextSizes() noexcept { return textSizes; }
std::span<const std::string_view> simulatorLocales() noexcept { return locales; }
SimulatorChoices SimulatorChoices::of(const HostedExtension& extension) {
  SimulatorChoices choices{extension.widgetFamilies(), {}};
  // Each name gets a string of its own, in the catalog's order; an empty catalog leaves `intents`
  // empty.
  for (const platform::IntentCatalog::Entry& entry : extension.intents().entries()) {
    choices.intents.emplace_back(entry.typeName);
  }
  return choices;
}
std::span<const platform::SystemVersion> simulatorSystems() noexcept { return systems; }

}  // namespace brindlex::host
