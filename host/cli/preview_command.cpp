#include "host/cli/preview_command.hpp"

#include <array>
#include <ctime>
#include <utility>

#include "extension/model/activity_json.hpp"
#include "host/cli/atomic_file.hpp"
#include "host/cli/preview_states.hpp"
#include "host/cli/render_command.hpp"
#include "host/cli/start_widget_families.hpp"
#include "host/cli/surface_output.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

namespace {

using Kind = CliSurface::Kind;

// The last system without the iOS 17 details, and the first with them.
constexpr std::array<platform::SystemVersion, 2> previewSystems{platform::SystemVersion{16, 4, 0},
                                                                platform::SystemVersion{17, 0, 0}};

constexpr std::array<std::pair<Kind, std::string_view>, 4> activitySurfaces{{
    {Kind::lockScreen, "Lock Screen"},
    {Kind::expanded, "Dynamic Island, expanded"},
    {Kind::compact, "Dynamic Island, compact"},
    {Kind::minimal, "Dynamic Island, minimal"},
}};

std::string versionLabel(const platform::SystemVersion& version) { return "iOS " + version.toString(); }

std::string deviceLabel(Device device) { return device == Device::width430 ? "430-pt phone" : "393-pt phone"; }

std::string utcTime(platform::Date date) {
  const auto seconds = static_cast<std::time_t>(date.unixSeconds());
  std::tm parts{};
  if (::gmtime_r(&seconds, &parts) == nullptr) return "an unknown time";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts) == 0) return "an unknown time";
  return text;
}

std::string settingsLine(const RenderSettings& settings) {
  return "Live Activity and widget previews \u00b7 " + deviceLabel(settings.device) + " \u00b7 text size " +
         std::string(shortName(settings.textSize)) + " \u00b7 locale " + settings.locale.identifier +
         " \u00b7 drawn at " + utcTime(settings.now);
}

// Every drawing gets ids of its own, so that clip paths of one tile can't apply to another.
std::string nextIdPrefix(int& counter) { return "t" + std::to_string(counter++) + "-"; }

}  // namespace

GalleryPage previewGallery(const PreviewRequest& request, const TextMeasurer& measurer) {
  GalleryPage page;
  page.title = request.title;
  page.settings = settingsLine(request.settings);
  int tileCount = 0;

  for (const PreviewState& moment : recordingLifeStates(request.settings.now)) {
    GallerySection section;
    section.heading = moment.label;
    section.detail = encodeJson(moment.state).value_or(std::string());
    const ActivitySnapshot activity{{request.title}, moment.state};
    for (const platform::SystemVersion& system : previewSystems) {
      RenderSettings settings = request.settings;
      settings.system = system;
      GalleryRow row{versionLabel(system), {}};
      for (const auto& [surface, label] : activitySurfaces) {
        row.tiles.push_back({std::string(label), moment.label, row.label,
                             activitySurfaceOutput(surface, activity, OutputFormat::svg, settings, &measurer,
                                                   nextIdPrefix(tileCount))});
      }
      section.rows.push_back(std::move(row));
    }
    page.sections.push_back(std::move(section));
  }

  GallerySection widgets{"Start-recording widget", "", {}};
  for (const platform::SystemVersion& system : previewSystems) {
    RenderSettings settings = request.settings;
    settings.system = system;
    GalleryRow row{versionLabel(system), {}};
    for (const platform::WidgetFamily family : startWidgetFamilies()) {
      row.tiles.push_back({std::string(platform::name(family)) + " widget", "", row.label,
                           widgetOutput(family, OutputFormat::svg, settings, &measurer, nextIdPrefix(tileCount))});
    }
    widgets.rows.push_back(std::move(row));
  }
  page.sections.push_back(std::move(widgets));
  return page;
}

std::expected<std::filesystem::path, CliError> runPreview(const PreviewRequest& request) {
  const ActivitySnapshot titleOnly{{request.title}, {}};
  if (auto size = checkActivitySize(titleOnly); !size) return std::unexpected(std::move(size.error()));
  auto measurer = FreeTypeMeasurer::open();
  if (!measurer) return std::unexpected(CliError::data("error: " + measurer.error().message()));

  const std::string html = galleryHtml(previewGallery(request, *measurer));
  std::filesystem::path file = request.outputDirectory / "index.html";
  if (auto written = writeFileAtomically(file, html); !written) return std::unexpected(std::move(written.error()));
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? file : absolute;
}

}  // namespace brindlex::host
