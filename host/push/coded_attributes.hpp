#pragma once

#include <string>

namespace brindlex::host {

/// A Live Activity's attributes as the phone keeps them: coded by the extension's own coding,
/// with their type and what the tools' texts call the activity. The host reads them only
/// through the extension.
struct CodedAttributes {
  /// The attributes type, which names the Live Activity widget.
  std::string type;
  /// The coded form: `{"title":"Recording 1"}`.
  std::string json;
  /// "Recording 1".
  std::string title;

  friend bool operator==(const CodedAttributes&, const CodedAttributes&) = default;
};

}  // namespace brindlex::host
