#pragma once

#include <string>
#include <string_view>

namespace brindlex::host {

/// The gallery's style sheet, placed inline in the page and allowed by its hash.
[[nodiscard]] std::string_view galleryStyleSheet() noexcept;

/// The gallery's script, placed inline in the page and allowed by its hash: it keeps each live
/// timer counting from the interval its element carries, as the phone's host does, and leaves
/// fixed clocks alone.
[[nodiscard]] const std::string& galleryScript();

}  // namespace brindlex::host
