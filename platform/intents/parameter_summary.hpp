#pragma once

#include <string>

namespace platform {

/// How an intent describes its parameters in a sentence; empty for an intent without any.
struct ParameterSummary {
  std::string text;

  [[nodiscard]] bool isEmpty() const noexcept { return text.empty(); }

  friend bool operator==(const ParameterSummary&, const ParameterSummary&) = default;
};

}  // namespace platform
