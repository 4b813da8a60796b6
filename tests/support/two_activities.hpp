/*
 * Builds an extension with two activity widgets, for tests that need to see which widget a content
 * state reaches. One lambda makes both from a type name and a key; recoding a state yields that
 * name and rendering draws it, so the string or the picture tells which widget answered. The
 * extension is built on the first call and shared by later ones.
 */
#pragma once

#include <expected>
#include <string>
#include <utility>

#include "host/hosting/hosted_extension.hpp"
#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/localization/bundle.hpp"
#include "platform/view/views.hpp"
#include "platform/widget/host/hosted_widget.hpp"

namespace brindlex::testing_support {

// Two Live Activities whose content states don't read as each other's: "Shown" takes only
// {"a":…}, "Other" only {"b":…}, each coding it again as its own name; each draws its name.
inline const host::HostedExtension& twoActivities() {
  // `parts.strings` is given this address, so the bundle is static too, and declared first so that
  // it is destroyed after the extension.
  static const platform::Bundle noStrings;
  static const host::HostedExtension extension = [] {
    const auto activity = [](const std::string& type, const std::string& key) {
      platform::HostedActivityWidget widget;
      widget.attributesType = type;
      widget.recodeContentState =
          [type, key](platform::JsonValue value,
                      const platform::CodingPath& base) -> std::expected<std::string, platform::DecodingError> {
        // A value that isn't an object is refused before the lookup. {"a":1} gives "Shown" from
        // the first widget and a keyNotFound error for "b" from the second.
        if (value.kind() == platform::JsonValue::Kind::object && value.find(key)) return type;
        return std::unexpected(platform::DecodingError::keyNotFound(base.appending(key)));
      };
      widget.render = [type](platform::JsonValue, platform::JsonValue, const platform::Environment&)
          -> std::expected<platform::ActivityPresentation, platform::HostRequestError> {
        const platform::View named = platform::Text::verbatim(type);
        return platform::ActivityPresentation{named, platform::DynamicIsland({}, named, named, named)};
      };
      return widget;
    };
    host::HostedExtension::Parts parts;
    parts.widgets.emplace_back(activity("Shown", "a"));
    parts.widgets.emplace_back(activity("Other", "b"));
    parts.strings = &noStrings;
    parts.attributesType = "Shown";
    return host::HostedExtension(std::move(parts));
  }();
  return extension;
}

}  // namespace brindlex::testing_support
