#pragma once

#include <string>

namespace platform {

/// An intent was asked for by a type name that the catalog doesn't have.
struct UnknownIntentError {
  /// The name asked for, as given.
  std::string typeName;

  [[nodiscard]] std::string message() const { return "no intent is named \"" + typeName + "\""; }

  friend bool operator==(const UnknownIntentError&, const UnknownIntentError&) = default;
};

}  // namespace platform
