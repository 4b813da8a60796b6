#include "platform/view/text.hpp"

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

using detail::NodeAccess;

Text Text::verbatim(std::string_view string) {
  return Text(NodeAccess::make(TextContent{VerbatimText{ViewString(string)}}));
}

Text Text::localized(std::string_view key) {
  return Text(NodeAccess::make(TextContent{LocalizedText{ViewString(key)}}));
}

Text Text::timer(ClosedDateRange interval, std::optional<Date> pauseTime, bool countsDown, bool showsHours) {
  return Text(NodeAccess::make(TextContent{TimerIntervalText{interval, pauseTime, countsDown, showsHours}}));
}

Text Text::font(Font value) const& { return Text(NodeAccess::append(*this, TextFontModifier{value})); }

Text Text::font(Font value) && { return Text(NodeAccess::append(std::move(*this), TextFontModifier{value})); }

}  // namespace platform
