#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/audit/audit_finding.hpp"
#include "host/type_scale/content_size_category.hpp"

namespace brindlex::host {

/// A finding the design accepts: its kind, on one surface, for the elements it names.
struct AuditWaiver {
  FindingKind kind = FindingKind::cutText;
  std::string surface;  ///< data-surface ("lockScreen"), or "*" for every surface
  /// The smallest text size it holds at, and every larger one; none: every size.
  std::optional<ContentSizeCategory> fromSize{};
  std::string element = "*";  ///< the finding's element; "*" stands for any run of characters
  std::string reason;
  std::size_t line = 0;  ///< where it stands in its file

  [[nodiscard]] bool covers(const Finding& finding) const;
};

/// Why a waiver file was refused.
struct WaiverError {
  std::size_t line = 0;
  std::string message;  ///< "waivers.txt:3: no such kind \"cut\" (…)"
};

/// Reads a waiver file: one waiver a line, `kind | surface | from size | element | reason`, each
/// field trimmed ("*" for every surface, every size); blank lines and lines starting with "#"
/// say nothing. Every field is needed, the reason too. `source` names the file in errors.
[[nodiscard]] std::expected<std::vector<AuditWaiver>, WaiverError> parseWaivers(std::string_view text,
                                                                                std::string_view source);

/// The findings no waiver covers, in order.
[[nodiscard]] std::vector<Finding> unwaived(const std::vector<Finding>& findings,
                                            const std::vector<AuditWaiver>& waivers);

}  // namespace brindlex::host
