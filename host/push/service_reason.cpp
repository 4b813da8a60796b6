#include "host/push/service_reason.hpp"

namespace brindlex::host {

std::string_view name(ServiceReason reason) noexcept {
  switch (reason) {
#define BRINDLEX_SERVICE_REASON(name, status) \
  case ServiceReason::name:                   \
    return #name;
#include "host/push/service_reasons.def"
#undef BRINDLEX_SERVICE_REASON
  }
  return "InternalServerError";
}

int httpStatus(ServiceReason reason) noexcept {
  switch (reason) {
#define BRINDLEX_SERVICE_REASON(name, status) \
  case ServiceReason::name:                   \
    return status;
#include "host/push/service_reasons.def"
#undef BRINDLEX_SERVICE_REASON
  }
  return 500;
}

}  // namespace brindlex::host
