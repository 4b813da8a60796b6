#pragma once

#include <cstdint>
#include <string_view>

namespace brindlex::host {

/// Why the push service refuses a request, each with the status it answers: the reasons the
/// service names in `{"reason": …}`, no others.
enum class ServiceReason : std::uint8_t {
#define BRINDLEX_SERVICE_REASON(name, status) name,
#include "host/push/service_reasons.def"
#undef BRINDLEX_SERVICE_REASON
};

/// "BadDeviceToken".
[[nodiscard]] std::string_view name(ServiceReason reason) noexcept;
/// 400, 403, 404, 405, 410, 413, 429, 500 or 503.
[[nodiscard]] int httpStatus(ServiceReason reason) noexcept;

}  // namespace brindlex::host
