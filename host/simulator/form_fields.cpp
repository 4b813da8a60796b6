/*
 * Cuts the body at each '&' and each pair at its first '=', then decodes the name and the value
 * apart. Cutting comes before decoding, so an escaped "%26" or "%3D" stays part of the text
 * instead of splitting it. The first error ends the reading, and the fields gathered so far are
 * dropped.
 */
#include "host/simulator/form_fields.hpp"

#include <string>

namespace brindlex::host {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::expected<std::string, ActionError> decoded(std::string_view text, std::size_t position) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // The length test comes first, so the two reads after it stay inside the text: "%4" stops
      // here, since 0 + 2 >= 2.
      if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0) {
        return std::unexpected(
            ActionError{"", "form field " + std::to_string(position) + " has a '%' not followed by two hex digits"});
      }
      // "%2F" gives 2 * 16 + 15 = 47, a '/'.
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::expected<FormFields, ActionError> parseFormBody(std::string_view body) {
  FormFields fields;
  std::size_t position = 0;
  while (!body.empty()) {
    const std::size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    // Without the npos case, `end + 1` would wrap to 0 and the last pair would be read forever.
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    // Counted before empty pairs are skipped: in "a=1&&b" the pair without '=' is field 3.
    ++position;
    if (pair.empty()) continue;  // "a=1&&b=2" and a trailing '&' are harmless
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
      return std::unexpected(ActionError{"", "form field " + std::to_string(position) + " has no '='"});
    }
    auto name = decoded(pair.substr(0, equals), position);
    if (!name) return std::unexpected(name.error());
    if (name->empty()) {
      return std::unexpected(ActionError{"", "form field " + std::to_string(position) + " has no name"});
    }
    auto value = decoded(pair.substr(equals + 1), position);
    if (!value) return std::unexpected(value.error());
    fields.emplace_back(std::move(*name), std::move(*value));
  }
  return fields;
}

}  // namespace brindlex::host
