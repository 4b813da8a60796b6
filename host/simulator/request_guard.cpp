#include "host/simulator/request_guard.hpp"

namespace brindlex::host {

std::optional<RequestRefusal> checkRequestPeer(const std::vector<std::string>& hosts,
                                               const std::vector<std::string>& origins, std::string_view authority) {
  const std::string expectedHost(authority);
  if (hosts.size() != 1) return RequestRefusal{403, "refused: the request must carry one Host header, " + expectedHost};
  if (hosts.front() != authority) return RequestRefusal{403, "refused: the Host header must be " + expectedHost};
  const std::string expectedOrigin = "http://" + expectedHost;
  if (origins.size() > 1) return RequestRefusal{403, "refused: the request carries more than one Origin header"};
  if (!origins.empty() && origins.front() != expectedOrigin) {
    return RequestRefusal{403, "refused: the Origin header, when given, must be " + expectedOrigin};
  }
  return std::nullopt;
}

}  // namespace brindlex::host
