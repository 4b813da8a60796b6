#include "host/cli/preview_pages.hpp"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "host/cli/atomic_file.hpp"
#include "host/cli/drawing_threads.hpp"
#include "host/cli/too_deep_warnings.hpp"
#include "host/gallery/gallery_navigation.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

GalleryNavigation previewNavigation(const PreviewMatrix& matrix) {
  GalleryNavigation navigation;
  for (const platform::Locale& locale : matrix.locales)
    navigation.locales.push_back({locale.identifier, locale.identifier});
  for (const ContentSizeCategory size : matrix.textSizes) {
    navigation.textSizes.push_back({std::string(shortName(size)), std::string(shortName(size))});
  }
  for (const Device device : matrix.devices) {
    navigation.devices.push_back({std::string(deviceName(device)), std::string(deviceName(device)) + "-pt phone"});
  }
  return navigation;
}

std::vector<PreviewPage> previewPagesOf(const PreviewRequest& request, const PreviewMatrix& matrix) {
  std::vector<PreviewPage> pages;
  pages.reserve(matrix.pageCount());
  for (const platform::Locale& locale : matrix.locales) {
    for (const ContentSizeCategory size : matrix.textSizes) {
      for (const Device device : matrix.devices) {
        PreviewPage page{request, galleryPageFileName(locale.identifier, shortName(size), deviceName(device))};
        page.request.settings.locale = locale;
        page.request.settings.textSize = size;
        page.request.settings.device = device;
        pages.push_back(std::move(page));
      }
    }
  }
  return pages;
}

namespace {

// Where a page goes once drawn: its slot, its file's name and its HTML in pieces (valid during the call).
using PageSink =
    std::function<std::expected<void, HostError>(std::size_t, std::string_view, std::span<const std::string_view>)>;

// The gallery of `page` with the selector standing at it.
std::expected<GalleryPage, HostError> pageGallery(const HostedExtension& extension, const PreviewPage& page,
                                                  const GalleryNavigation& all, const TextMeasurer& measurer) {
  auto gallery = previewGallery(extension, page.request, measurer);
  if (!gallery) return gallery;
  const DrawingSettings& settings = page.request.settings;
  GalleryNavigation here = all;
  here.locale = settings.locale.identifier;
  here.textSize = shortName(settings.textSize);
  here.device = deviceName(settings.device);
  gallery->navigation = std::move(here);
  return gallery;
}

// Hands each page to `deliver` as it is drawn, on the thread that drew it, then the index (slot
// `pages`): see `previewPagesInParallel`. The pages' warnings, in page order. Stops at the first
// failure, which it returns; of several, the one of the earliest page.
std::expected<std::string, HostError> drawPagesInParallel(const HostedExtension& extension,
                                                          const PreviewRequest& request, const PreviewMatrix& matrix,
                                                          std::size_t threads, const PageSink& deliver) {
  const GalleryNavigation all = previewNavigation(matrix);
  const std::vector<PreviewPage> pages = previewPagesOf(request, matrix);
  // Each page has its own error and warnings: the same whichever thread drew which page.
  std::vector<std::expected<void, HostError>> errors(pages.size());
  std::vector<std::string> warnings(pages.size());
  auto drawn = drawEachPage(pages.size(), threads, [&](std::size_t i, const FreeTypeMeasurer& measurer) {
    const auto gallery = pageGallery(extension, pages[i], all, measurer);
    if (!gallery) {
      errors[i] = std::unexpected(gallery.error());
      return false;
    }
    warnings[i] = tooDeepWarnings(*gallery, pages[i].fileName);
    // The page goes out in pieces around its drawings, which are not copied into one string.
    errors[i] = deliver(i, pages[i].fileName, galleryHtmlPieces(*gallery).pieces());
    return errors[i].has_value();
  });
  for (std::expected<void, HostError>& error : errors) {
    if (!error) return std::unexpected(std::move(error.error()));
  }
  if (!drawn) return std::unexpected(std::move(drawn.error()));
  const std::string index = galleryIndexHtml(request.title, all);
  const std::string_view indexPiece = index;
  if (auto delivered = deliver(pages.size(), "index.html", std::span(&indexPiece, 1)); !delivered) {
    return std::unexpected(std::move(delivered.error()));
  }
  std::string lines;
  for (const std::string& page : warnings) lines += page;
  return lines;
}

}  // namespace

std::expected<std::vector<PreviewPageFile>, HostError> previewPages(const HostedExtension& extension,
                                                                    const PreviewRequest& request,
                                                                    const PreviewMatrix& matrix,
                                                                    const TextMeasurer& measurer) {
  const GalleryNavigation all = previewNavigation(matrix);
  std::vector<PreviewPageFile> files;
  files.reserve(matrix.pageCount() + 1);
  for (const PreviewPage& page : previewPagesOf(request, matrix)) {
    auto gallery = pageGallery(extension, page, all, measurer);
    if (!gallery) return std::unexpected(std::move(gallery.error()));
    files.push_back({page.fileName, galleryHtml(*gallery)});
  }
  files.push_back({"index.html", galleryIndexHtml(request.title, all)});
  return files;
}

std::expected<std::vector<PreviewPageFile>, HostError> previewPagesInParallel(const HostedExtension& extension,
                                                                              const PreviewRequest& request,
                                                                              const PreviewMatrix& matrix,
                                                                              std::size_t threads) {
  std::vector<PreviewPageFile> files(matrix.pageCount() + 1);
  auto drawn = drawPagesInParallel(extension, request, matrix, threads,
                                   [&](std::size_t slot, std::string_view name,
                                       std::span<const std::string_view> pieces) -> std::expected<void, HostError> {
                                     files[slot].name = name;
                                     for (const std::string_view piece : pieces) files[slot].html += piece;
                                     return {};
                                   });
  if (!drawn) return std::unexpected(std::move(drawn.error()));
  return files;
}

std::expected<WrittenPreview, HostError> runPreviewPages(const HostedExtension& extension,
                                                         const PreviewRequest& request, const PreviewMatrix& matrix) {
  // Each page is written as soon as it is drawn, its bytes on their way to the disk while the
  // rest are drawn; none replaces its file before every one is written.
  StagedFiles files(matrix.pageCount() + 1);
  auto drawn =
      drawPagesInParallel(extension, request, matrix, drawingThreads(matrix.pageCount()),
                          [&](std::size_t slot, std::string_view name, std::span<const std::string_view> html) {
                            return files.stage(slot, request.outputDirectory / name, html);
                          });
  if (!drawn) return std::unexpected(std::move(drawn.error()));
  if (auto written = files.commit(); !written) return std::unexpected(std::move(written.error()));
  WrittenPreview preview{request.outputDirectory / "index.html", std::move(*drawn)};
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(preview.index, error);
  if (!error) preview.index = std::move(absolute);
  return preview;
}

}  // namespace brindlex::host
