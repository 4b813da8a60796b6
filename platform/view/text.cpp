/*
 * Makes text views whose node holds one of three sources, a verbatim string, a localization key or
 * a timer interval, and adds a text's own font as a modifier.
 */
#include "platform/view/text.hpp"

#include "platform/view/view_content.hpp"
#include "platform/view/view_modifier.hpp"
#include "platform/view/view_node.hpp"

namespace platform {

using detail::NodeAccess;

// The text is copied once, straight into the new node.
Text Text::verbatim(std::string_view string) {
  View view = NodeAccess::make(TextContent{VerbatimText{}});
  // std::get throws unless the source holds the alternative put in just above, so both lines must
  // name the same type.
  detail::assign(std::get<VerbatimText>(NodeAccess::fresh<TextContent>(view).source).string, string);
  return Text(std::move(view));
}

Text Text::localized(std::string_view key) {
  View view = NodeAccess::make(TextContent{LocalizedText{}});
  detail::assign(std::get<LocalizedText>(NodeAccess::fresh<TextContent>(view).source).key, key);
  return Text(std::move(view));
}

Text Text::timer(ClosedDateRange interval, std::optional<Date> pauseTime, bool countsDown, bool showsHours) {
  return Text(NodeAccess::make(TextContent{TimerIntervalText{interval, pauseTime, countsDown, showsHours}}));
}

Text Text::font(Font value) const& { return Text(NodeAccess::append(*this, TextFontModifier{value})); }

// This text gives up its node here, while the const overload keeps it.
Text Text::font(Font value) && { return Text(NodeAccess::append(std::move(*this), TextFontModifier{value})); }

}  // namespace platform
