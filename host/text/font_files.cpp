#include "host/text/font_files.hpp"

namespace brindlex::host {

FontFiles FontFiles::debian() {
  return {
      .regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      .bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      .fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      .emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
  };
}

std::string FontError::message() const {
  switch (kind) {
    case Kind::missingFile: return "font file not found: " + path;
    case Kind::unreadableFont: return "font file unusable: " + path + (detail.empty() ? "" : " (" + detail + ")");
    case Kind::libraryFailure: return "FreeType failed to start" + (detail.empty() ? "" : " (" + detail + ")");
  }
  return "font error";
}

}  // namespace brindlex::host
