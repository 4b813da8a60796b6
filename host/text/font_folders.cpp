#include "host/text/font_folders.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace brindlex::host {
namespace {

// A path's folder and its file name: "/a/b.ttf" is "/a/" and "b.ttf", "b.ttf" is "" and "b.ttf".
std::pair<std::string_view, std::string_view> splitPath(std::string_view path) noexcept {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace

std::optional<std::vector<bool>> regularFilesIn(std::string_view folder, std::span<const std::string_view> names) {
  const std::string path = folder.empty() ? std::string(".") : std::string(folder);
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return std::nullopt;
  // Each entry of the folder is looked for among the wanted names, by hash: nothing is copied.
  std::unordered_map<std::string_view, bool> wanted;
  wanted.reserve(names.size());
  for (const std::string_view name : names) wanted.emplace(name, false);
  const int descriptor = ::dirfd(directory);
  while (const dirent* entry = ::readdir(directory)) {
    const auto found = wanted.find(std::string_view(entry->d_name));
    if (found == wanted.end()) continue;
    bool regular = entry->d_type == DT_REG;
    // A link, or a file system that doesn't say: asked as a look-up would have.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      regular = ::fstatat(descriptor, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    }
    found->second = regular;
  }
  ::closedir(directory);
  std::vector<bool> regular;
  regular.reserve(names.size());
  for (const std::string_view name : names) regular.push_back(wanted.find(name)->second);
  return regular;
}

bool isRegularFile(const std::string& path) noexcept {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<bool> regularFiles(std::span<const std::string_view> paths) {
  // The paths' folders, a few, each with the names wanted there.
  struct Folder {
    std::string_view path;
    std::vector<std::string_view> names;
    std::optional<std::vector<bool>> found;
  };
  std::vector<Folder> folders;
  std::vector<std::pair<std::size_t, std::size_t>> places;  // per path: its folder, its name there
  places.reserve(paths.size());
  constexpr std::size_t none = static_cast<std::size_t>(-1);  // no path, no file: nothing to list
  for (const std::string_view path : paths) {
    if (path.empty()) {
      places.emplace_back(none, 0);
      continue;
    }
    const auto [folder, name] = splitPath(path);
    auto at = std::ranges::find(folders, folder, &Folder::path);
    if (at == folders.end()) at = folders.insert(folders.end(), Folder{folder, {}, std::nullopt});
    places.emplace_back(static_cast<std::size_t>(at - folders.begin()), at->names.size());
    at->names.push_back(name);
  }
  for (Folder& folder : folders) folder.found = regularFilesIn(folder.path, folder.names);
  std::vector<bool> regular;
  regular.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const auto [folder, name] = places[i];
    if (folder == none) {
      regular.push_back(false);
      continue;
    }
    const std::optional<std::vector<bool>>& found = folders[folder].found;
    // A folder that can be searched but not listed still has its files looked up one by one.
    regular.push_back(found ? (*found)[name] : isRegularFile(std::string(paths[i])));
  }
  return regular;
}

}  // namespace brindlex::host
