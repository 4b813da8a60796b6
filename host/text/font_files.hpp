#pragma once

#include <string>

namespace brindlex::host {

/// The font files a FreeType measurer opens.
struct FontFiles {
  std::string regular;   ///< weights up to medium
  std::string bold;      ///< semibold and heavier
  std::string fallback;  ///< code points the primary lacks (CJK among them); empty for none
  std::string emoji;     ///< colour emoji, tried first for what asks to be an emoji; empty for none

  /// Debian's DejaVu Sans (fonts-dejavu-core) with Droid Sans Fallback (fonts-droid-fallback)
  /// and Noto Color Emoji (fonts-noto-color-emoji).
  [[nodiscard]] static FontFiles debian();
};

/// Why a font could not be opened.
struct FontError {
  enum class Kind {
    missingFile,     ///< nothing at the path
    unreadableFont,  ///< a file is there but FreeType cannot use it
    libraryFailure,  ///< FreeType itself failed to start
  };
  Kind kind = Kind::missingFile;
  std::string path;    ///< the font file concerned; empty for libraryFailure
  std::string detail;  ///< FreeType's own words, when it gave any

  /// A one-line explanation naming the file.
  [[nodiscard]] std::string message() const;
};

}  // namespace brindlex::host
