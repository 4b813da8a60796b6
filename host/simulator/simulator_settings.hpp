#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/hosting/hosted_extension.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/core/system_version.hpp"
#include "platform/view/widget_family.hpp"

namespace brindlex::host {

/// How the simulated phone draws: what a person can pick on the page. Each field takes its
/// values from a fixed list, so nothing the page sends reaches the renderer as free text.
struct SimulatorSettings {
  /// L and larger: widgets and Live Activities never draw smaller than L.
  ContentSizeCategory textSize = ContentSizeCategory::large;
  /// One of `simulatorLocales()`.
  std::string locale = "en";
  /// The start-recording widget's family: one of `SimulatorChoices::families`.
  platform::WidgetFamily family = platform::WidgetFamily::systemSmall;
  /// One of `simulatorSystems()`: on 16.x the Live Activity has no buttons.
  platform::SystemVersion system = platform::iOS17;

  friend bool operator==(const SimulatorSettings&, const SimulatorSettings&) = default;
};

/// Text sizes the page offers, by their short names: L, xL, xxL, xxxL, AX1 … AX5.
[[nodiscard]] std::span<const ContentSizeCategory> simulatorTextSizes() noexcept;
/// Locales the extension has string tables for, and English: en, de, es, fr, ja.
[[nodiscard]] std::span<const std::string_view> simulatorLocales() noexcept;

/// What the page may pick that the hosted extension decides.
struct SimulatorChoices {
  /// The families the start-recording widget declares, in its order.
  std::vector<platform::WidgetFamily> families;
  /// The type names of the intents its buttons run, in the catalog's order.
  std::vector<std::string> intents;

  [[nodiscard]] static SimulatorChoices of(const HostedExtension& extension);
};
/// The systems the page offers: 17.2 (the first with push-to-start), 17.0 and 16.4.
[[nodiscard]] std::span<const platform::SystemVersion> simulatorSystems() noexcept;

}  // namespace brindlex::host
