#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <string_view>
#include <vector>

#include "host/error/host_error.hpp"
#include "host/surface/surface.hpp"
#include "host/type_scale/content_size_category.hpp"
#include "platform/localization/locale.hpp"

namespace brindlex::host {

/// The locales, text sizes and phones a preview draws: one page for each combination.
struct PreviewMatrix {
  std::vector<platform::Locale> locales;
  std::vector<ContentSizeCategory> textSizes;
  std::vector<Device> devices;

  [[nodiscard]] std::size_t pageCount() const noexcept { return locales.size() * textSizes.size() * devices.size(); }
};

/// The locales `all` stands for: the extension's own string tables and its development language.
inline constexpr std::array<std::string_view, 5> previewLocales{"en", "de", "fr", "es", "ja"};

// Option values as typed: one value, `all`, or a comma-separated list of them ("all,pt-BR"),
// each kept once in the order given. Each failure is a usage error naming the option.

/// --locale: `all` is en, de, fr, es and ja.
[[nodiscard]] std::expected<std::vector<platform::Locale>, HostError> parseLocaleList(std::string_view text);
/// --text-size: `all` is L … AX5.
[[nodiscard]] std::expected<std::vector<ContentSizeCategory>, HostError> parseTextSizeList(std::string_view text);
/// --device: `all` is 393 and 430.
[[nodiscard]] std::expected<std::vector<Device>, HostError> parseDeviceList(std::string_view text);

/// The width a device is named by in options and page files: "393" or "430".
[[nodiscard]] std::string_view deviceName(Device device) noexcept;

}  // namespace brindlex::host
