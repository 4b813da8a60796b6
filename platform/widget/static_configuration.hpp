#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/localization/localized_string_resource.hpp"
#include "platform/view/environment.hpp"
#include "platform/view/view.hpp"
#include "platform/view/widget_family.hpp"
#include "platform/widget/timeline_provider.hpp"

namespace platform {

/// A widget whose entries come from a provider and need no configuration by the user: its
/// kind, its provider, the content drawn for each entry, and the texts and families the host
/// offers it under. The settings are applied fluently; each returns a new configuration.
template <TimelineProvider Provider>
class StaticConfiguration {
 public:
  using Entry = typename Provider::Entry;

  /// `content` turns an entry into a view or a custom view; the host draws its body in an
  /// environment whose `widgetFamily` is the family drawn.
  template <class Content>
  requires std::invocable<const Content&, const Entry&> StaticConfiguration(std::string kind, Provider provider,
                                                                            Content content)
      : kind_(std::move(kind)), provider_(std::move(provider)), content_(wrap(std::move(content))) {}

  /// The name the host shows for the widget, a localization key.
  [[nodiscard]] StaticConfiguration configurationDisplayName(std::string_view key) const& {
    return StaticConfiguration(*this).configurationDisplayName(key);
  }
  [[nodiscard]] StaticConfiguration configurationDisplayName(std::string_view key) && {
    displayName_ = LocalizedStringResource::literal(std::string(key));
    return std::move(*this);
  }
  /// The sentence the host shows under the name, a localization key.
  [[nodiscard]] StaticConfiguration description(std::string_view key) const& {
    return StaticConfiguration(*this).description(key);
  }
  [[nodiscard]] StaticConfiguration description(std::string_view key) && {
    description_ = LocalizedStringResource::literal(std::string(key));
    return std::move(*this);
  }
  /// The families the widget may be placed in, in the order offered.
  [[nodiscard]] StaticConfiguration supportedFamilies(std::initializer_list<WidgetFamily> families) const& {
    return StaticConfiguration(*this).supportedFamilies(families);
  }
  [[nodiscard]] StaticConfiguration supportedFamilies(std::initializer_list<WidgetFamily> families) && {
    families_.assign(families);
    return std::move(*this);
  }

  [[nodiscard]] const std::string& kind() const noexcept { return kind_; }
  [[nodiscard]] const Provider& provider() const noexcept { return provider_; }
  /// Empty until set.
  [[nodiscard]] const LocalizedStringResource& configurationDisplayName() const noexcept { return displayName_; }
  /// Empty until set.
  [[nodiscard]] const LocalizedStringResource& description() const noexcept { return description_; }
  /// Until set, the system families a phone shows: small, medium and large.
  [[nodiscard]] const std::vector<WidgetFamily>& supportedFamilies() const noexcept { return families_; }

  /// The view drawn for `entry` in `environment`.
  [[nodiscard]] View content(const Entry& entry, const Environment& environment) const {
    return content_(entry, environment);
  }

 private:
  using ContentBuilder = std::function<View(const Entry&, const Environment&)>;

  template <class Content>
  static ContentBuilder wrap(Content content) {
    return [content = std::move(content)](const Entry& entry, const Environment& environment) -> View {
      auto made = content(entry);
      // Asked directly rather than through CustomView: checking a View's convertibility to
      // itself here recurses through its constructor from an optional view.
      if constexpr (requires { made.body(environment); }) {
        return View(made.body(environment));
      } else {
        return View(std::move(made));
      }
    };
  }

  std::string kind_;
  Provider provider_;
  ContentBuilder content_;
  LocalizedStringResource displayName_;
  LocalizedStringResource description_;
  std::vector<WidgetFamily> families_{WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge};
};

}  // namespace platform
