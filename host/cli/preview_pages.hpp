#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "host/cli/preview_command.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/error/host_error.hpp"
#include "host/gallery/gallery_navigation.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// One file of a preview written in pages.
struct PreviewPageFile {
  std::string name;  ///< "index.html", "de.AX1.430.html"
  std::string html;
};

/// One page of a preview written in pages: the request with that page's locale, text size and
/// phone.
struct PreviewPage {
  PreviewRequest request;
  std::string fileName;  ///< "de.AX1.430.html"
};

/// The selector between the pages of `matrix`, with none of them chosen.
[[nodiscard]] GalleryNavigation previewNavigation(const PreviewMatrix& matrix);

/// Every combination of `matrix`, by locale, then text size, then phone.
[[nodiscard]] std::vector<PreviewPage> previewPagesOf(const PreviewRequest& request, const PreviewMatrix& matrix);

/// The gallery of every combination of `matrix` (the request's title and moment, each page's own
/// locale, text size and phone), each with the selector that moves between them, then their index.
[[nodiscard]] std::expected<std::vector<PreviewPageFile>, HostError> previewPages(const HostedExtension& extension,
                                                                                  const PreviewRequest& request,
                                                                                  const PreviewMatrix& matrix,
                                                                                  const TextMeasurer& measurer);

/// `previewPages` drawn on `threads` threads at most, each with a measurer of its own: the same
/// files, byte for byte, as on one.
[[nodiscard]] std::expected<std::vector<PreviewPageFile>, HostError> previewPagesInParallel(
    const HostedExtension& extension, const PreviewRequest& request, const PreviewMatrix& matrix, std::size_t threads);

/// Draws the pages on every core the process has (see `previewPagesInParallel`) and writes them
/// into the request's folder as they are drawn, each whole or not at all, none replacing its
/// file before all are on the disk (see `StagedFiles`); the index's path, and the pages'
/// warnings in page order.
[[nodiscard]] std::expected<WrittenPreview, HostError> runPreviewPages(const HostedExtension& extension,
                                                                       const PreviewRequest& request,
                                                                       const PreviewMatrix& matrix);

}  // namespace brindlex::host
