#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/web/html_picker.hpp"

namespace brindlex::host {

/// One option of a page selector: the value that names its pages' files (letters, digits, '-'
/// and '_' only), and what it shows.
using GalleryChoice = PickerChoice;

/// The pages written together, one per locale, text size and phone, and which one a page is.
struct GalleryNavigation {
  std::vector<GalleryChoice> locales;
  std::vector<GalleryChoice> textSizes;
  std::vector<GalleryChoice> devices;
  /// This page's values; empty on the index.
  std::string locale;
  std::string textSize;
  std::string device;
};

/// The file of one combination's page, beside the index: "de.AX1.430.html". The page's
/// script builds the same name from the selector, so that it moves between pages by itself.
[[nodiscard]] std::string galleryPageFileName(std::string_view locale, std::string_view textSize,
                                              std::string_view device);

/// The index of the pages: the selector and a link to every page, grouped by locale. The same
/// style sheet and script as the pages, and the same policy.
[[nodiscard]] std::string galleryIndexHtml(std::string_view title, const GalleryNavigation& navigation);

/// Appends the selector (a picker for each of locale, text size and phone, and a button that
/// opens the chosen page) and a link to the index.
void appendGallerySelector(std::string& out, const GalleryNavigation& navigation);

}  // namespace brindlex::host
