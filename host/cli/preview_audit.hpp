#pragma once

#include "host/cli/preview_command.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/cli/preview_options.hpp"
#include "host/cli/run_cli.hpp"
#include "host/hosting/hosted_extension.hpp"

namespace brindlex::host {

/// `preview --audit [--waivers FILE]`: draws the pages as `preview` does, audits every surface
/// on them (`auditSurface`), badges and outlines the findings on the pages, writes them all to
/// audit.json beside the pages, and exits 1 naming each finding the waiver file doesn't cover
/// (0 when it covers them all).
[[nodiscard]] CliRun runPreviewAudit(const HostedExtension& extension, const PreviewOptions& options,
                                     const PreviewMatrix& matrix, const PreviewRequest& request);

}  // namespace brindlex::host
