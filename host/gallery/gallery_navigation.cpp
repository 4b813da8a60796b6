/*
 * Joins a page's three values into its file name and writes the pickers that lead to it.
 */
#include "host/gallery/gallery_navigation.hpp"

namespace brindlex::host {

std::string galleryPageFileName(std::string_view locale, std::string_view textSize, std::string_view device) {
  std::string name(locale);
  name += '.';
  name += textSize;
  name += '.';
  name += device;
  name += ".html";
  return name;
}

// The gallery script finds the pickers and the button by these ids, so a renamed id must change
// there too.
void appendGallerySelector(std::string& out, const GalleryNavigation& navigation) {
  out += "<nav class=\"pages\" aria-label=\"Pages\">\n";
  appendPicker(out, "page-locale", "Locale", navigation.locales, navigation.locale);
  appendPicker(out, "page-text-size", "Text size", navigation.textSizes, navigation.textSize);
  appendPicker(out, "page-device", "Phone", navigation.devices, navigation.device);
  out += "<button type=\"button\" id=\"page-show\">Show</button> <a href=\"index.html\">All pages</a>\n</nav>\n";
}

}  // namespace brindlex::host
