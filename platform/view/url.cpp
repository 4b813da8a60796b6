/*
 * Checks text before making a URL of it and words a failed check as a message.
 */
#include "platform/view/url.hpp"

namespace platform {

std::string URLError::message() const {
  const char* what = "";
  switch (kind) {
    case Kind::empty: what = "empty URL"; break;
    case Kind::missingScheme: what = "missing scheme"; break;
    case Kind::invalidScheme: what = "invalid scheme character"; break;
    case Kind::invalidCharacter: what = "invalid character"; break;
    case Kind::invalidEscape: what = "invalid percent escape"; break;
  }
  return std::string(what) + " at byte " + std::to_string(offset);
}

std::expected<URL, URLError> URL::make(std::string_view text) {
  // The constructor checks nothing itself, so a fault has to be ruled out first.
  if (const auto fault = urlFault(text)) return std::unexpected(*fault);
  return URL(text);
}

std::string_view URL::scheme() const noexcept { return std::string_view(text_).substr(0, text_.find(':')); }

}  // namespace platform
