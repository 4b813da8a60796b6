#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindlex::host {

/// One option of a picker: the value the page reads, and what it shows.
struct PickerChoice {
  std::string value;  ///< "AX1", "430", "de-CH"
  std::string label;  ///< "AX1", "430-pt phone", "de-CH"
};

/// Appends a labelled picker, the one form every page of the host uses:
/// `<label>LABEL <select id="ID"><option value="…" selected>…</option>…</select></label>` and a
/// newline. `id` and `label` are the page's own texts; values and labels are escaped.
void appendPicker(std::string& out, std::string_view id, std::string_view label,
                  const std::vector<PickerChoice>& choices, std::string_view selected);

}  // namespace brindlex::host
