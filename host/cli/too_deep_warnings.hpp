#pragma once

#include <string>
#include <string_view>

#include "host/gallery/gallery_page.hpp"

namespace brindlex::host {

/// A "warning: PAGE: SURFACE: …" line for each surface of `gallery` that a view tree deeper
/// than layout follows left cut short, in any state or system, naming the page's file
/// ("en.L.393.html") and the surface ("systemSmall widget"); empty when every drawing is whole.
/// The gallery still shows such a drawing, as far as it was laid out.
[[nodiscard]] std::string tooDeepWarnings(const GalleryPage& gallery, std::string_view page);

}  // namespace brindlex::host
