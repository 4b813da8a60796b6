#pragma once

#include <optional>
#include <string_view>

#include "platform/core/date.hpp"
#include "platform/view/closed_date_range.hpp"
#include "platform/view/view.hpp"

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

}  // namespace platform
