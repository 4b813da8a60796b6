#include "extension/start_widget/start_recording_view.hpp"

#include <optional>
#include <utility>

#include "extension/live_activity/palette.hpp"
#include "platform/view/image.hpp"
#include "platform/view/stack.hpp"
#include "platform/view/text.hpp"
#include "platform/view/view_builders.hpp"
#include "platform/view/view_modifier.hpp"

namespace brindlex {

// Laid out by hand, one modifier a line, so the tree reads as the view it builds.
// clang-format off
using platform::Color;
using platform::Edge;
using platform::Font;
using platform::HorizontalAlignment;
using platform::Image;
using platform::Text;
using platform::VerticalAlignment;
using platform::View;
using platform::WidgetFamily;

namespace {

View circularTree() { return Image::systemName("mic.fill").font(Font::title2).widgetAccentable(true); }

View rectangularTree() {
  return platform::HStack(VerticalAlignment::center, 8,
                          {
                              // No font of its own: it takes the size the host gives the family.
                              Image::systemName("mic.fill").widgetAccentable(true),
                              platform::VStack(HorizontalAlignment::leading, std::nullopt,
                                               {
                                                   Text::localized("Brindlex").font(Font::headline),
                                                   Text::localized("Tap to record").font(Font::caption),
                                               }),
                          });
}

View smallTree() {
  return platform::VStack(HorizontalAlignment::leading, 8,
                          {
                              Image::systemName("waveform").font(Font::title2).foregroundStyle(accentYellow()),
                              platform::Spacer(),
                              Text::localized("Record").font(Font::headline).foregroundStyle(Color::white),
                              Text::localized("Tap to start").font(Font::caption).foregroundStyle(accentCream()),
                          })
      // Fills the widget at its leading edge: the symbol at the top, the texts at the bottom.
      .frame({.maxWidth = platform::infinity, .maxHeight = platform::infinity, .alignment = platform::Alignment::leading})
      .padding();
}

View familyTree(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::accessoryCircular: return circularTree();
    case WidgetFamily::accessoryRectangular: return rectangularTree();
    default: return smallTree();
  }
}

}  // namespace

View StartRecordingView::body(const platform::Environment& environment) const {
  const WidgetFamily family = environment.widgetFamily;
  // Only the Home Screen tile has a colour of its own; elsewhere the host's background shows.
  const Color background = family == WidgetFamily::systemSmall ? backgroundPurple() : Color::clear;
  View linked = platform::Group(familyTree(family)).widgetURL("brindlex://record");
  if (environment.isIOS17OrLater()) {
    return std::move(linked).containerBackground(background, platform::ContainerBackgroundPlacement::widget);
  }
  return std::move(linked).background(background, Edge::all);
}
// clang-format on

}  // namespace brindlex
