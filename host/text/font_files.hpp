#pragma once

#include <string>
#include <vector>

namespace brindlex::host {

/// A font kept for the characters of one script that the primary font lacks (Devanagari, Thai,
/// Hangul, …). It is opened the first time such a character is drawn.
struct ScriptFontFile {
  std::string script;   ///< the script's ISO 15924 code: "Deva", "Thai", "Hang"
  std::string regular;  ///< weights up to medium
  std::string bold;     ///< semibold and heavier; empty: the regular file serves them too
  int faceIndex = 0;    ///< the face within a font collection (.ttc)
  /// Some families come in one weight only: true, a missing `bold` leaves the regular serving
  /// (a viewer then thickens it); false, it is an error as any missing file is.
  bool boldIfPresent = false;
};

/// The font files a FreeType measurer opens.
struct FontFiles {
  std::string regular;   ///< weights up to medium
  std::string bold;      ///< semibold and heavier
  std::string fallback;  ///< code points the primary and the script fonts lack (CJK among them); empty for none
  std::string emoji;     ///< colour emoji, tried first for what asks to be an emoji; empty for none
  /// Tried after the primary and before the fallback, each for the characters of its own script.
  std::vector<ScriptFontFile> scriptFonts{};

  /// Debian's DejaVu Sans (fonts-dejavu-core) with Droid Sans Fallback (fonts-droid-fallback),
  /// Noto Color Emoji (fonts-noto-color-emoji), and for the world's other scripts in use the Noto
  /// family of each (fonts-noto-core; Hangul from fonts-noto-cjk).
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
