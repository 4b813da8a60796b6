#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// Why a string table could not be read, and where: line and column count from 1, the
/// column in characters (a byte that is no valid UTF-8 counts as one).
struct StringsParseError {
  enum class Kind {
    invalidEncoding,      ///< Not UTF-8, or ill-formed UTF-8.
    expectedToken,        ///< A quote, '=' or ';' is missing.
    unterminatedString,   ///< A quoted text runs to the end of the file.
    unterminatedComment,  ///< A block comment runs to the end of the file.
    invalidEscape,        ///< An escape that is unknown or malformed.
    unpairedSurrogate,    ///< A UTF-16 surrogate escape without its other half.
    duplicateKey,         ///< A key that the table already holds.
  };

  Kind kind;
  std::string file;
  std::size_t line = 0;
  std::size_t column = 0;
  std::string message;

  /// The compiler-style form, "de.lproj/Localizable.strings:12:5: expected ';' after value".
  [[nodiscard]] std::string description() const {
    return file + ':' + std::to_string(line) + ':' + std::to_string(column) + ": " + message;
  }

  friend bool operator==(const StringsParseError&, const StringsParseError&) = default;
};

}  // namespace platform
