#pragma once

#include <string>
#include <vector>

#include "host/audit/audit_finding.hpp"
#include "host/audit/audit_waivers.hpp"

namespace brindlex::host {

/// The audit's JSON report: the number of surfaces audited, then every finding with its place,
/// element, figure, box and whether (and by which line of the waiver file) it is waived.
[[nodiscard]] std::string auditReportJson(const std::vector<Finding>& findings, const std::vector<AuditWaiver>& waivers,
                                          std::size_t surfaces);

}  // namespace brindlex::host
