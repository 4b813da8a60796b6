#pragma once

#include <string>
#include <string_view>

namespace brindlex::host {

/// The gallery's style sheet, placed inline in the page and allowed by its hash: a light and a
/// dark theme, the dark one by the system's preference or when the page is switched to it.
[[nodiscard]] std::string_view galleryStyleSheet();

/// The gallery's script, placed inline in the page and allowed by its hash: it keeps each live
/// timer counting from the interval its element carries, as the phone's host does, and leaves
/// fixed clocks alone; it switches the theme and moves between the pages written together.
[[nodiscard]] const std::string& galleryScript();

}  // namespace brindlex::host
