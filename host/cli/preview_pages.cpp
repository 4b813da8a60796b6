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

std::expected<std::vector<PreviewPageFile>, CliError> previewPages(const PreviewRequest& request,
                                                                   const PreviewMatrix& matrix,
                                                                   const TextMeasurer& measurer) {
  const GalleryNavigation all = navigationOf(matrix);
  std::vector<PreviewPageFile> files;
  files.reserve(matrix.pageCount() + 1);
  for (const platform::Locale& locale : matrix.locales) {
    for (const ContentSizeCategory size : matrix.textSizes) {
      for (const Device device : matrix.devices) {
        PreviewRequest page = request;
        page.settings.locale = locale;
        page.settings.textSize = size;
        page.settings.device = device;
        auto gallery = previewGallery(page, measurer);
        if (!gallery) return std::unexpected(std::move(gallery.error()));
        GalleryNavigation here = all;
        here.locale = locale.identifier;
        here.textSize = shortName(size);
        here.device = deviceName(device);
        gallery->navigation = std::move(here);
        files.push_back(
            {galleryPageFileName(locale.identifier, shortName(size), deviceName(device)), galleryHtml(*gallery)});
      }
    }
  }
  files.push_back({"index.html", galleryIndexHtml(request.title, all)});
  return files;
}

std::expected<std::filesystem::path, CliError> runPreviewPages(const PreviewRequest& request,
                                                               const PreviewMatrix& matrix) {
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return std::unexpected(CliError::data("error: " + measurer.error().message()));
  auto files = previewPages(request, matrix, *measurer);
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
