#pragma once

#include <expected>
#include <optional>
#include <string_view>

#include "platform/coder/decoding_error.hpp"
#include "platform/coder/json_document.hpp"
#include "platform/coder/json_value.hpp"

namespace brindlex::host {

/// A JSON text parsed and kept together with the document that holds it: a record in its coded
/// form, as the app hands it to the host. Moving it keeps `value()` valid.
class CodedValue {
 public:
  [[nodiscard]] static std::expected<CodedValue, platform::DecodingError> parse(std::string_view json);

  [[nodiscard]] platform::JsonValue value() const noexcept { return *value_; }

 private:
  CodedValue() = default;

  platform::JsonDocument document_;
  std::optional<platform::JsonValue> value_;
};

}  // namespace brindlex::host
