/*
 * Maps each refusal reason to its text and HTTP status by using the enum value as an index into
 * two compile-time tables, both expanded from the list that makes the enum, so all three keep one
 * order.
 */
#include "host/push/service_reason.hpp"

#include <array>

namespace brindlex::host {

namespace {

constexpr auto names = std::to_array<std::string_view>({
#define BRINDLEX_SERVICE_REASON(name, status) #name,
#include "host/push/service_reasons.def"
#undef BRINDLEX_SERVICE_REASON
});

constexpr std::array<int, names.size()> statuses{
#define BRINDLEX_SERVICE_REASON(name, status) status,
#include "host/push/service_reasons.def"
#undef BRINDLEX_SERVICE_REASON
};

}  // namespace

// Indexed by the enumeration, which the same list makes in the same order.
std::string_view name(ServiceReason reason) noexcept {
  const auto index = static_cast<std::size_t>(reason);
  // A value outside the list, possible through a cast, gets the same fallback in both lookups:
  // InternalServerError and 500.
  return index < names.size() ? names[index] : "InternalServerError";
}

int httpStatus(ServiceReason reason) noexcept {
  const auto index = static_cast<std::size_t>(reason);
  return index < statuses.size() ? statuses[index] : 500;
}

}  // namespace brindlex::host
