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

namespace detail {

/// A text node whose source `make` builds, straight into the node.
template <class F>
[[nodiscard]] inline View textNode(F make) {
  return NodeAccess::make(built([&] { return TextContent{built(make)}; }));
}

/// A text node whose source, an `S`, holds `string` in its member `held`.
template <class S>
[[nodiscard]] inline View textNode(ViewString S::*held, std::string_view string) {
  View view = textNode([] { return S{}; });
  assign(std::get<S>(NodeAccess::fresh<TextContent>(view).source).*held, string);
  return view;
}

}  // namespace detail

inline Text Text::verbatim(std::string_view string) { return Text(detail::textNode(&VerbatimText::string, string)); }

inline Text Text::localized(std::string_view key) { return Text(detail::textNode(&LocalizedText::key, key)); }

inline Text Text::timer(ClosedDateRange interval, std::optional<Date> pauseTime, bool countsDown, bool showsHours) {
  return Text(detail::textNode([&] { return TimerIntervalText{interval, pauseTime, countsDown, showsHours}; }));
}

inline Text Text::font(Font value) const& {
  return Text(detail::NodeAccess::append(*this, detail::built([&] { return TextFontModifier{value}; })));
}

inline Text Text::font(Font value) && {
  return Text(detail::NodeAccess::append(std::move(*this), detail::built([&] { return TextFontModifier{value}; })));
}

}  // namespace platform
