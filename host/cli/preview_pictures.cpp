/*
 * Draws each surface of a preview matrix as a named SVG and holds the set against the approved
 * `.svg` files of one directory. `previewPictures` makes the pictures; `comparePictures` sorts out
 * which are changed, added or removed; `approvePictures` runs that same comparison and then writes
 * or deletes just the files it lists. Files hold the form `approvedForm` gives, so comparing and
 * writing must both go through it, or each picture would differ from its own file.
 */
#include "host/cli/preview_pictures.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "host/cli/atomic_file.hpp"
#include "host/cli/preview_pages.hpp"
#include "host/surface/surface_table.hpp"

namespace brindlex::host {

namespace {

// The words that open a line of `describeDifferences`. An added picture reads as "not approved",
// since it is drawn but has no file yet.
std::string_view changeName(PictureChange change) {
  switch (change) {
    case PictureChange::changed: return "changed";
    case PictureChange::added: return "not approved";
    case PictureChange::removed: return "no longer drawn";
  }
  return "changed";
}

// The names of the approved pictures in `directory`; none when it doesn't exist.
std::expected<std::set<std::string>, HostError> approvedNames(const std::filesystem::path& directory) {
  // A sorted set, so that the names left over in `comparePictures` come out in the same order
  // however the directory lists its entries.
  std::set<std::string> names;
  std::error_code error;
  if (!std::filesystem::exists(directory, error)) return names;
  std::filesystem::directory_iterator entries(directory, error);
  if (error) {
    return std::unexpected(HostError::data(directory.string(), "can't be read: " + error.message()));
  }
  for (const auto& entry : entries) {
    if (entry.path().extension() == ".svg" && entry.is_regular_file(error)) names.insert(entry.path().filename());
  }
  return names;
}

std::expected<std::string, HostError> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(HostError::data(path.string(), "can't be read"));
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected(HostError::data(path.string(), "can't be read"));
  return content;
}

// Whether a line break goes after the tag ending at `text[at]`: the next byte begins a tag or is
// a line break that doesn't end the text. A break the SVG has itself there gets one added, so
// that every break after a tag's end can be told apart when reading back.
bool breaksAfterTag(std::string_view text, std::size_t at) {
  return text[at] == '>' && at + 1 < text.size() &&
         (text[at + 1] == '<' || (text[at + 1] == '\n' && at + 2 < text.size()));
}

}  // namespace

// Adds breaks and never takes one away. "<a><b/>\n</a>" becomes "<a>\n<b/>\n\n</a>": one break
// between the first two tags, a second beside the SVG's own, and none after the last tag. The
// condition must stay matched with the one in `drawnForm`.
std::string approvedForm(std::string_view svg) {
  std::string out;
  out.reserve(svg.size() + svg.size() / 16);
  for (std::size_t i = 0; i < svg.size(); ++i) {
    out += svg[i];
    if (breaksAfterTag(svg, i)) out += '\n';
  }
  return out;
}

// Undoes `approvedForm`: "<a>\n<b/>\n\n</a>" gives "<a><b/>\n</a>" again. A single break that ends
// the text stays, because `approvedForm` adds none there.
std::string drawnForm(std::string_view approved) {
  std::string out;
  out.reserve(approved.size());
  for (std::size_t i = 0; i < approved.size(); ++i) {
    out += approved[i];
    // The break `approvedForm` added: after a tag's end, before a tag or another break.
    if (approved[i] == '>' && i + 2 < approved.size() && approved[i + 1] == '\n' &&
        (approved[i + 2] == '<' || approved[i + 2] == '\n')) {
      // Steps over one break only, so that a second one, which the SVG had itself, is copied on
      // the next turn.
      ++i;
    }
  }
  return out;
}

// Pictures come in page order, then by section, row and tile. The first gallery that fails ends
// the run, and the pictures drawn until then are dropped.
std::expected<std::vector<PreviewPicture>, HostError> previewPictures(const HostedExtension& extension,
                                                                      const PreviewRequest& request,
                                                                      const PreviewMatrix& matrix,
                                                                      const TextMeasurer& measurer) {
  std::vector<PreviewPicture> pictures;
  for (const PreviewPage& page : previewPagesOf(request, matrix)) {
    auto gallery = previewGallery(extension, page.request, measurer);
    if (!gallery) return std::unexpected(std::move(gallery.error()));
    // The page's file name without ".html": "en.L.393".
    const std::string prefix = page.fileName.substr(0, page.fileName.size() - 4);
    for (GallerySection& section : gallery->sections) {
      for (GalleryRow& row : section.rows) {
        for (GalleryTile& tile : row.tiles) {
          const std::string state = tile.state.empty() ? "widget" : fileNameOf(tile.state);
          // The prefix still ends in a dot, as only the four letters of "html" were cut:
          // "en.L.393.html" gives "en.L.393.", and the state follows directly. The SVG is moved
          // out of the gallery, which is not used after these loops.
          pictures.push_back({prefix + state + "." + fileNameOf(tile.surface) + "." + fileNameOf(tile.version) + ".svg",
                              std::move(tile.svg)});
        }
      }
    }
  }
  return pictures;
}

// Each picture strikes its name from the approved set, so what remains at the end has no picture.
// Picture names must be unique: a second one of the same name would find nothing to strike and
// count as added.
std::expected<std::vector<PictureDifference>, HostError> comparePictures(const std::vector<PreviewPicture>& pictures,
                                                                         const std::filesystem::path& directory) {
  auto approved = approvedNames(directory);
  if (!approved) return std::unexpected(std::move(approved.error()));
  std::vector<PictureDifference> differences;
  for (const PreviewPicture& picture : pictures) {
    if (approved->erase(picture.name) == 0) {
      differences.push_back({picture.name, PictureChange::added});
      continue;
    }
    // A file of another size differs without being read, however large it is.
    const std::string expected = approvedForm(picture.svg);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(directory / picture.name, error);
    // A file whose size can't be read counts as changed and doesn't end the comparison, unlike a
    // failed read below.
    if (error || size != expected.size()) {
      differences.push_back({picture.name, PictureChange::changed});
      continue;
    }
    auto content = readWhole(directory / picture.name);
    if (!content) return std::unexpected(std::move(content.error()));
    if (*content != expected) differences.push_back({picture.name, PictureChange::changed});
  }
  for (const std::string& name : *approved) differences.push_back({name, PictureChange::removed});
  return differences;
}

// Files that already match are not touched. Each file is replaced on its own, so a failure midway
// leaves the earlier ones approved; running it again compares afresh and goes on with the rest.
std::expected<std::vector<PictureDifference>, HostError> approvePictures(const std::vector<PreviewPicture>& pictures,
                                                                         const std::filesystem::path& directory) {
  auto differences = comparePictures(pictures, directory);
  if (!differences) return std::unexpected(std::move(differences.error()));
  for (const PictureDifference& difference : *differences) {
    if (difference.change == PictureChange::removed) {
      std::error_code error;
      std::filesystem::remove(directory / difference.name, error);
      // A file that is already gone is no error here: `remove` then reports only that it removed
      // nothing.
      if (error) {
        return std::unexpected(
            HostError::data((directory / difference.name).string(), "can't be removed: " + error.message()));
      }
      continue;
    }
    // The search can't come up empty: changed and added differences take their names from
    // `pictures`.
    const auto picture = std::ranges::find(pictures, difference.name, &PreviewPicture::name);
    if (auto written = writeFileAtomically(directory / picture->name, approvedForm(picture->svg)); !written) {
      return std::unexpected(std::move(written.error()));
    }
  }
  return differences;
}

std::string describeDifferences(const std::vector<PictureDifference>& differences) {
  std::string out;
  for (const PictureDifference& difference : differences) {
    out += changeName(difference.change);
    out += ": ";
    out += difference.name;
    out += '\n';
  }
  return out;
}

}  // namespace brindlex::host
