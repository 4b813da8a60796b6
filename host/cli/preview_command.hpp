#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "host/error/host_error.hpp"
#include "host/gallery/gallery_page.hpp"
#include "host/hosting/drawing_settings.hpp"
#include "host/hosting/hosted_extension.hpp"
#include "host/text/text_measurer.hpp"

namespace brindlex::host {

/// `brindlex-host preview [--out DIR] [options]`.
struct PreviewRequest {
  std::filesystem::path outputDirectory = "build/preview";
  std::string title;
  /// Everything but the system version: the gallery draws every surface on both versions.
  DrawingSettings settings;
};

/// The gallery: every Live Activity surface in each state of a recording's life, and the
/// start-recording widget in each of its families, on iOS 16.4 and 17.0.
/// Fails when the title makes the activity data larger than the platform carries.
[[nodiscard]] std::expected<GalleryPage, HostError> previewGallery(const HostedExtension& extension,
                                                                   const PreviewRequest& request,
                                                                   const TextMeasurer& measurer);

/// What a preview wrote: its index's path, and a warning line for each drawing that a view tree
/// too deep to lay out whole left cut short (see `tooDeepWarnings`).
struct WrittenPreview {
  std::filesystem::path index;
  std::string warnings;
};

/// Writes the gallery to DIR/index.html, whole or not at all.
[[nodiscard]] std::expected<WrittenPreview, HostError> runPreview(const HostedExtension& extension,
                                                                  const PreviewRequest& request);

}  // namespace brindlex::host
