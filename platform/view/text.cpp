#include "platform/view/text.hpp"

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"

namespace platform {

Text Text::verbatim(std::string string) {
  return Text(View(ViewContent{TextContent{VerbatimText{std::move(string)}}}));
}

Text Text::localized(std::string key) { return Text(View(ViewContent{TextContent{LocalizedText{std::move(key)}}})); }

Text Text::timer(ClosedDateRange interval, std::optional<Date> pauseTime, bool countsDown, bool showsHours) {
  return Text(View(ViewContent{TextContent{TimerIntervalText{interval, pauseTime, countsDown, showsHours}}}));
}

Text Text::font(Font value) const& { return Text(applying(Modifier{TextFontModifier{value}})); }

Text Text::font(Font value) && { return Text(std::move(*this).applying(Modifier{TextFontModifier{value}})); }

}  // namespace platform
