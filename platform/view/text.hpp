#pragma once

#include <optional>
#include <string_view>

#include "platform/core/date.hpp"
#include "platform/view/closed_date_range.hpp"
#include "platform/view/view.hpp"
#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

/// A text view. Its own `font` sets the text's font (distinct from the environment font that
/// `View::font` sets); every other modifier makes it a plain `View`.
class Text : public View {
 public:
  /// The string exactly as given; it is never looked up.
  [[nodiscard]] static Text verbatim(std::string_view string);
  /// A localization key, which the host looks up for its locale when it draws.
  [[nodiscard]] static Text localized(std::string_view key);
  /// A clock the host keeps current itself over `interval`, standing still at `pauseTime`.
  [[nodiscard]] static Text timer(ClosedDateRange interval, std::optional<Date> pauseTime = std::nullopt,
                                  bool countsDown = true, bool showsHours = true);

  /// The text's own font.
  [[nodiscard]] Text font(Font value) const&;
  [[nodiscard]] Text font(Font value) &&;

 private:
  explicit Text(View&& view) noexcept : View(std::move(view)) {}
};

// Inline, as a text is built at nearly every node of a tree; the text is copied once, straight
// into the new node.

inline Text Text::verbatim(std::string_view string) {
  View view =
      detail::NodeAccess::make(detail::built([] { return TextContent{detail::built([] { return VerbatimText{}; })}; }));
  detail::assign(std::get<VerbatimText>(detail::NodeAccess::fresh<TextContent>(view).source).string, string);
  return Text(std::move(view));
}

inline Text Text::localized(std::string_view key) {
  View view = detail::NodeAccess::make(
      detail::built([] { return TextContent{detail::built([] { return LocalizedText{}; })}; }));
  detail::assign(std::get<LocalizedText>(detail::NodeAccess::fresh<TextContent>(view).source).key, key);
  return Text(std::move(view));
}

inline Text Text::timer(ClosedDateRange interval, std::optional<Date> pauseTime, bool countsDown, bool showsHours) {
  return Text(detail::NodeAccess::make(detail::built([&] {
    return TextContent{detail::built([&] { return TimerIntervalText{interval, pauseTime, countsDown, showsHours}; })};
  })));
}

inline Text Text::font(Font value) const& {
  return Text(detail::NodeAccess::append(*this, detail::built([&] { return TextFontModifier{value}; })));
}

inline Text Text::font(Font value) && {
  return Text(detail::NodeAccess::append(std::move(*this), detail::built([&] { return TextFontModifier{value}; })));
}

}  // namespace platform
