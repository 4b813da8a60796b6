#include "host/cli/preview_pages.hpp"

#include <utility>

#include "host/cli/atomic_file.hpp"
#include "host/gallery/gallery_navigation.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

namespace {

GalleryNavigation navigationOf(const PreviewMatrix& matrix) {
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

}  // namespace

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

std::expected<std::vector<PreviewPageFile>, CliError> previewPages(const HostedExtension& extension,
                                                                   const PreviewRequest& request,
                                                                   const PreviewMatrix& matrix,
                                                                   const TextMeasurer& measurer) {
  const GalleryNavigation all = navigationOf(matrix);
  std::vector<PreviewPageFile> files;
  files.reserve(matrix.pageCount() + 1);
  for (PreviewPage& page : previewPagesOf(request, matrix)) {
    auto gallery = previewGallery(extension, page.request, measurer);
    if (!gallery) return std::unexpected(std::move(gallery.error()));
    const DrawingSettings& settings = page.request.settings;
    GalleryNavigation here = all;
    here.locale = settings.locale.identifier;
    here.textSize = shortName(settings.textSize);
    here.device = deviceName(settings.device);
    gallery->navigation = std::move(here);
    files.push_back({std::move(page.fileName), galleryHtml(*gallery)});
  }
  files.push_back({"index.html", galleryIndexHtml(request.title, all)});
  return files;
}

std::expected<std::filesystem::path, CliError> runPreviewPages(const HostedExtension& extension,
                                                               const PreviewRequest& request,
                                                               const PreviewMatrix& matrix) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return std::unexpected(CliError::data("error: " + measurer.error().message()));
  auto files = previewPages(extension, request, matrix, *measurer);
  if (!files) return std::unexpected(std::move(files.error()));
  for (const PreviewPageFile& file : *files) {
    if (auto written = writeFileAtomically(request.outputDirectory / file.name, file.html); !written) {
      return std::unexpected(std::move(written.error()));
    }
  }
  std::filesystem::path index = request.outputDirectory / "index.html";
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(index, error);
  return error ? index : absolute;
}

}  // namespace brindlex::host
