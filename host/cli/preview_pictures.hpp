#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/preview_command.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/error/host_error.hpp"
#include "host/text/text_measurer.hpp"
#include "platform/core/date.hpp"

namespace brindlex::host {

/// The moment approved pictures are drawn at, the reference date, so that a live timer's start
/// (and the widget's entry date) is the same at every check.
inline constexpr platform::Date approvedPictureMoment{};

/// One drawn surface of a preview, under the file name its approved picture has:
/// "en.L.393.paused.lock-screen.ios-17-0.svg" (locale, text size, phone, state, surface, system).
struct PreviewPicture {
  std::string name;
  std::string svg;
};

/// Every surface of every page of `matrix`, as the gallery draws it.
[[nodiscard]] std::expected<std::vector<PreviewPicture>, HostError> previewPictures(const HostedExtension& extension,
                                                                                    const PreviewRequest& request,
                                                                                    const PreviewMatrix& matrix,
                                                                                    const TextMeasurer& measurer);

/// A picture as its approved file holds it: the SVG with a line break after every tag that
/// another tag follows (and one more after a tag that a line break follows, but for the SVG's
/// last), so that a diff of approved pictures shows the element that changed, one a line. Nothing else changes, so the
/// form is exact: `drawnForm` gives the SVG back byte for byte, and two pictures differ exactly when their approved
/// forms do.
[[nodiscard]] std::string approvedForm(std::string_view svg);
/// The SVG an approved file holds (`approvedForm`'s inverse).
[[nodiscard]] std::string drawnForm(std::string_view approved);

/// How a picture stands against the approved ones.
enum class PictureChange {
  changed,  ///< drawn differently from its approved file
  added,    ///< drawn, with no approved file
  removed,  ///< an approved file of a picture no longer drawn
};

struct PictureDifference {
  std::string name;
  PictureChange change = PictureChange::changed;
  friend bool operator==(const PictureDifference&, const PictureDifference&) = default;
};

/// Compares the pictures with the `.svg` files in `directory`, byte for byte in their approved
/// form; the differences, by name. A missing directory holds no approved pictures.
[[nodiscard]] std::expected<std::vector<PictureDifference>, HostError> comparePictures(
    const std::vector<PreviewPicture>& pictures, const std::filesystem::path& directory);

/// Writes every picture into `directory` as its approved file (in its approved form), and removes the `.svg` files
/// there that no picture has any more; the differences it approved.
[[nodiscard]] std::expected<std::vector<PictureDifference>, HostError> approvePictures(
    const std::vector<PreviewPicture>& pictures, const std::filesystem::path& directory);

/// "changed: NAME" lines, one per difference.
[[nodiscard]] std::string describeDifferences(const std::vector<PictureDifference>& differences);

}  // namespace brindlex::host
