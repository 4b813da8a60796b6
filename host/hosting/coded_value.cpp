/*
 * Parses into a document the result itself keeps, and sets the value only once parsing has
 * succeeded.
 */
#include "host/hosting/coded_value.hpp"

#include <utility>

namespace brindlex::host {

std::expected<CodedValue, platform::DecodingError> CodedValue::parse(std::string_view json) {
  CodedValue coded;
  auto value = coded.document_.parse(json);
  if (!value) return std::unexpected(std::move(value.error()));
  coded.value_ = *value;
  return coded;
}

}  // namespace brindlex::host
