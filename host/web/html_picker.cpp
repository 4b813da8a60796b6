/*
 * Writes an HTML select element with its label into a caller's string, escaping each choice as it
 * goes.
 */
#include "host/web/html_picker.hpp"

#include "host/svg/xml_escape.hpp"

namespace brindlex::host {

void appendPicker(std::string& out, std::string_view id, std::string_view label,
                  const std::vector<PickerChoice>& choices, std::string_view selected) {
  out += "<label>";
  out += label;
  out += " <select id=\"";
  out += id;
  out += "\">";
  for (const PickerChoice& choice : choices) {
    out += "<option value=\"";
    appendEscaped(out, choice.value);
    // Compares the unescaped values. If no choice equals the selected text, no option is marked,
    // and the browser shows the first one.
    out += choice.value == selected ? "\" selected>" : "\">";
    appendEscaped(out, choice.label);
    out += "</option>";
  }
  out += "</select></label>\n";
}

}  // namespace brindlex::host
