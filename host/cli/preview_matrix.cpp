/*
 * Turns the comma-separated text of an option into a list of distinct values for the preview
 * matrix. One template does the splitting, the checks and the removal of repeats; the function for
 * each option gives it a reader for single values and the values that `all` stands for. A list
 * that is returned holds at least one value, since empty text is refused, and callers rely on that
 * when they take the first.
 */
#include "host/cli/preview_matrix.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "host/cli/render_settings.hpp"

namespace brindlex::host {

namespace {

// At most this many values in one list: far more than there are, and a bound on the pages.
constexpr std::size_t mostListValues = 64;

// Splits `text` at commas and reads each value with `one`; `all` stands for every value of
// `every`. Empty values ("en,,de") and over-long lists are refused.
template <class Value, class ReadOne, class Every>
std::expected<std::vector<Value>, HostError> parseList(std::string_view option, std::string_view text, ReadOne one,
                                                       const Every& every) {
  std::vector<Value> values;
  const auto add = [&](Value value) {
    // The first place a value appears is the one it keeps: "de,all" gives de, en, fr, es, ja.
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(std::move(value));
  };
  std::size_t count = 0;
  // The `<=` lets a trailing comma be seen. For "en," the second round starts at 3, which is the
  // length, finds an empty part and refuses it. After a last value `start` is one past the length,
  // which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view part = text.substr(start, comma - start);
    if (part.empty()) {
      return std::unexpected(HostError::usage(
          std::string(option),
          "\"" + std::string(text) + "\" has an empty value (expected values separated by single commas)"));
    }
    // Counts values as typed, repeats included, and `all` as one. The 64th is still read and the
    // 65th is refused before it is.
    if (++count > mostListValues) {
      return std::unexpected(
          HostError::usage(std::string(option), "more than " + std::to_string(mostListValues) + " values"));
    }
    if (part == "all") {
      for (const auto& value : every) add(value);
    } else {
      auto value = one(part);
      if (!value) return std::unexpected(std::move(value.error()));
      add(std::move(*value));
    }
    start = comma + 1;
  }
  return values;
}

}  // namespace

std::expected<std::vector<platform::Locale>, HostError> parseLocaleList(std::string_view text) {
  std::vector<platform::Locale> every;
  every.reserve(previewLocales.size());
  for (const std::string_view identifier : previewLocales) every.push_back(platform::Locale::named(identifier));
  return parseList<platform::Locale>("--locale", text, parseLocaleOption, every);
}

std::expected<std::vector<ContentSizeCategory>, HostError> parseTextSizeList(std::string_view text) {
  std::vector<ContentSizeCategory> every;
  for (const ContentSizeCategory category : allContentSizeCategories) {
    // Relies on the categories being declared from small to large. Sizes below `large` are left
    // out of `all` only; whether one can be named by itself is up to parseTextSizeOption.
    if (category >= ContentSizeCategory::large) every.push_back(category);
  }
  return parseList<ContentSizeCategory>("--text-size", text, parseTextSizeOption, every);
}

std::expected<std::vector<Device>, HostError> parseDeviceList(std::string_view text) {
  constexpr std::array every{Device::width393, Device::width430};
  return parseList<Device>("--device", text, parseDeviceOption, every);
}

std::string_view deviceName(Device device) noexcept { return device == Device::width430 ? "430" : "393"; }

}  // namespace brindlex::host
