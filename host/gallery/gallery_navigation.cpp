#include "host/gallery/gallery_navigation.hpp"

#include "host/svg/xml_escape.hpp"

namespace brindlex::host {

namespace {

void appendPicker(std::string& out, std::string_view id, std::string_view label,
                  const std::vector<GalleryChoice>& choices, std::string_view selected) {
  out += "<label>";
  out += label;
  out += " <select id=\"";
  out += id;
  out += "\">";
  for (const GalleryChoice& choice : choices) {
    out += "<option value=\"";
    appendEscaped(out, choice.value);
    out += choice.value == selected ? "\" selected>" : "\">";
    appendEscaped(out, choice.label);
    out += "</option>";
  }
  out += "</select></label>\n";
}

}  // namespace

std::string galleryPageFileName(std::string_view locale, std::string_view textSize, std::string_view device) {
  std::string name(locale);
  name += '.';
  name += textSize;
  name += '.';
  name += device;
  name += ".html";
  return name;
}

void appendGallerySelector(std::string& out, const GalleryNavigation& navigation) {
  out += "<nav class=\"pages\" aria-label=\"Pages\">\n";
  appendPicker(out, "page-locale", "Locale", navigation.locales, navigation.locale);
  appendPicker(out, "page-text-size", "Text size", navigation.textSizes, navigation.textSize);
  appendPicker(out, "page-device", "Phone", navigation.devices, navigation.device);
  out += "<button type=\"button\" id=\"page-show\">Show</button> <a href=\"index.html\">All pages</a>\n</nav>\n";
}

}  // namespace brindlex::host
