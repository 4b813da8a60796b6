#pragma once

#include <string_view>

namespace brindlex::host {

/// What an element tells assistive technologies: its role, name and whether it takes the
/// keyboard focus. Empty fields write nothing. It borrows its texts: they outlive the writer's
/// call that writes it.
struct AccessibilityAttributes {
  std::string_view role{};      ///< "button", "link", "img", "timer", "group"; none: the element's own
  std::string_view label{};     ///< aria-label; any text, escaped on output
  bool focusable = false;       ///< tabindex="0": reached with Tab, in document order
  bool hidden = false;          ///< aria-hidden="true": left out, as when a control's label speaks for it
  std::string_view language{};  ///< lang, a BCP 47 tag ("de", "pt-BR")

  friend bool operator==(const AccessibilityAttributes&, const AccessibilityAttributes&) = default;
};

}  // namespace brindlex::host
