#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/activity/dynamic_island.hpp"
#include "platform/coder/coding_path.hpp"
#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_value.hpp"
#include "platform/localization/localized_string_resource.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"
#include "platform/view/widget_family.hpp"
#include "platform/widget/clock.hpp"
#include "platform/widget/host/host_request_error.hpp"
#include "platform/widget/timeline_provider_context.hpp"

namespace platform {

/// A static widget as the host serves it, its entry type hidden: entries cross the boundary in
/// their coded form.
struct HostedStaticWidget {
  std::string kind;
  LocalizedStringResource displayName;
  LocalizedStringResource description;
  std::vector<WidgetFamily> supportedFamilies;

  /// The placeholder entry, coded.
  std::function<std::expected<std::string, HostRequestError>(const TimelineProviderContext&, const Clock&)> placeholder;
  /// The snapshot entry, coded.
  std::function<std::expected<std::string, HostRequestError>(const TimelineProviderContext&, const Clock&)> snapshot;
  /// The timeline: {"entries": [coded entries…], "policy": {"kind": "never"}}.
  std::function<std::expected<std::string, HostRequestError>(const TimelineProviderContext&, const Clock&)> timeline;
  /// The view for a coded entry; without one, for the placeholder entry.
  std::function<std::expected<View, HostRequestError>(std::optional<JsonValue> entry, const TimelineProviderContext&,
                                                      const Clock&, const Environment&)>
      render;
};

/// A Live Activity's two presentations for one context.
struct ActivityPresentation {
  View lockScreen;
  DynamicIsland dynamicIsland;
};

/// A Live Activity widget as the host serves it, its attributes type hidden: attributes and
/// content state cross the boundary in their coded form.
struct HostedActivityWidget {
  std::string attributesType;
  /// Coded attributes or a coded content state decoded as the widget's own type and coded again:
  /// the form the phone keeps. A decoding error's path runs on from `base`. Empty for types
  /// that decode only.
  using Recode = std::function<std::expected<std::string, DecodingError>(JsonValue, const CodingPath& base)>;
  Recode recodeAttributes;
  Recode recodeContentState;
  /// Both presentations for the coded attributes and content state: refused when together they
  /// are larger than the platform carries (`checkActivityDataSize`), then decoded.
  std::function<std::expected<ActivityPresentation, HostRequestError>(JsonValue attributes, JsonValue contentState,
                                                                      const Environment&)>
      render;
};

using HostedWidget = std::variant<HostedStaticWidget, HostedActivityWidget>;

// How a host finds a widget among those it serves, the same for every host: a static widget by
// its kind, a Live Activity widget by its attributes type.

/// The static widget of `kind`, or null.
[[nodiscard]] const HostedStaticWidget* findStaticWidget(const std::vector<HostedWidget>& widgets,
                                                         std::string_view kind) noexcept;
/// The Live Activity widget of `attributesType`, or null; without a type, the first one (a
/// request that names none means the bundle's only Live Activity).
[[nodiscard]] const HostedActivityWidget* findActivityWidget(const std::vector<HostedWidget>& widgets,
                                                             std::optional<std::string_view> attributesType) noexcept;

}  // namespace platform
