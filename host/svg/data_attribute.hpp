#pragma once

#include <string>

namespace brindlex::host {

/// A `data-` attribute a page's script reads, such as `data-timer-start` on a live timer.
struct DataAttribute {
  std::string name{};   ///< without the "data-" prefix; characters other than A–Z a–z 0–9 - _ . become -
  std::string value{};  ///< any text; escaped on output

  friend bool operator==(const DataAttribute&, const DataAttribute&) = default;
};

}  // namespace brindlex::host
