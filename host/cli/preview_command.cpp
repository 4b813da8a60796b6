/*
 * Builds a gallery of sections, rows and tiles, each tile an SVG drawn from views the extension
 * builds, and can write it as a single page. Each state of a recording has its presentation built
 * per system, drawn on the ordinary surfaces and then passed on to the rows around the phone; the
 * widgets follow in a last section. Id counters run through the whole page, so the order in which
 * tiles are drawn decides their ids. The first failure ends the gallery with an error, not with a
 * page that lacks some tiles.
 */
#include "host/cli/preview_command.hpp"

#include <array>
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/binding/preview_states.hpp"
#include "host/cli/activity_data.hpp"
#include "host/cli/atomic_file.hpp"
#include "host/cli/coded_activity.hpp"
#include "host/cli/too_deep_warnings.hpp"
#include "host/hosting/surface_drawing.hpp"
#include "host/render/drawn_svg.hpp"
#include "host/render/surface_svg.hpp"
#include "host/surface/surface_table.hpp"
#include "host/text/freetype_measurer.hpp"

namespace brindlex::host {

namespace {

// The last system without the iOS 17 details, and the first with them.
constexpr std::array<platform::SystemVersion, 2> previewSystems{platform::SystemVersion{16, 4, 0},
                                                                platform::SystemVersion{17, 0, 0}};

std::string versionLabel(const platform::SystemVersion& version) { return "iOS " + version.toString(); }

// A choice of two: every device but width430 is labelled as the 393-pt phone, so a further device
// needs a case of its own here.
std::string deviceLabel(Device device) { return device == Device::width430 ? "430-pt phone" : "393-pt phone"; }

std::string utcTime(platform::Date date) {
  const auto seconds = static_cast<std::time_t>(date.unixSeconds());
  // The reentrant form, as galleries are drawn on several threads at once during an audit and
  // plain gmtime shares one static result.
  std::tm parts{};
  if (::gmtime_r(&seconds, &parts) == nullptr) return "an unknown time";
  char text[32];
  // A four-digit year makes 23 characters and the closing null, which fits in 32. strftime returns
  // 0 when the text doesn't fit, and the buffer is then not to be read.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts) == 0) return "an unknown time";
  return text;
}

// The time shown is the one in the settings, not the clock's at this moment, so the same settings
// give the same line again.
std::string settingsLine(const DrawingSettings& settings) {
  return "Live Activity and widget previews \u00b7 " + deviceLabel(settings.device) + " \u00b7 text size " +
         std::string(shortName(settings.textSize)) + " \u00b7 locale " + settings.locale.identifier +
         " \u00b7 drawn at " + utcTime(settings.now);
}

// Every drawing gets ids of its own, so that clip paths of one tile can't apply to another.
// Appended piece by piece: g++ 12 warns (wrongly) of overlapping copies in "t" + text + "-" when optimising.
std::string nextIdPrefix(int& counter, char letter = 't') {
  // The counter is raised after it is read: from 0 the prefixes are "t0-", "t1-" and so on. A
  // second counter also starts at 0, so it needs another letter: "u0-" can't clash with "t0-".
  std::string prefix(1, letter);
  prefix += std::to_string(counter++);
  prefix += '-';
  return prefix;
}

// A tile holding `drawn`, a line break after it, and whether it left views out.
GalleryTile drawnTile(std::string surface, std::string state, std::string version, DrawnSvg drawn) {
  GalleryTile tile{std::move(surface), std::move(state), std::move(version), std::move(drawn.svg) + "\n"};
  // The depth stays unset for a drawing that is whole; its presence is what marks a tile as cut
  // short.
  if (drawn.tooDeep) tile.tooDeepAt = drawn.tooDeep->viewDepth;
  return tile;
}

// One state's surfaces around the phone on `settings.system`: each that the system shows, by
// day and (where it has one) in night mode, the always-on one built with luminance reduced.
// `asShown` is the state's presentation built with `settings` as they are.
std::expected<GalleryRow, HostError> aroundThePhoneRow(const HostedExtension& hosted,
                                                       const platform::JsonValue& attributes,
                                                       const platform::JsonValue& state,
                                                       const platform::ActivityPresentation& asShown,
                                                       const DrawingSettings& settings, const std::string& stateLabel,
                                                       const TextMeasurer& measurer, int& idCount) {
  GalleryRow row{versionLabel(settings.system) + ", around the phone", {}};
  PhoneSurroundings surroundings;
  // Built once for the row and shared by its tiles through `surroundings`. A failure here fails
  // the row even before a surface is chosen.
  auto widget = hosted.widget(platform::WidgetFamily::systemSmall, settings);
  if (!widget) return std::unexpected(hostedFailure(widget.error()));
  surroundings.standByWidget = std::move(*widget);
  // The surfaces' views differ only by the luminance flag, so each is built once: the views
  // cost a tenth of a page's drawing when built again for every surface.
  std::optional<platform::ActivityPresentation> otherLuminance;
  for (const SurfaceDescription& surface : surfaceTable()) {
    // Surfaces newer than the row's system are passed over, so the row of the older system can be
    // shorter than that of the newer one.
    if (!surface.aroundThePhone || !settings.system.isAtLeast(surface.since)) continue;
    DrawingSettings drawing = settings;
    drawing.luminanceReduced = surface.luminanceReduced;
    // Built when the first surface with the other flag turns up, and not at all if none does. With
    // the settings' flag false, the first surface with reduced luminance builds it and later ones
    // reuse it. One slot is enough because the flag has only two values.
    if (drawing.luminanceReduced != settings.luminanceReduced && !otherLuminance) {
      auto built = hosted.activity(attributes, state, drawing);
      if (!built) return std::unexpected(hostedFailure(built.error()));
      otherLuminance = std::move(*built);
    }
    // `otherLuminance` is sure to hold a value when it is read here: the block above has filled it
    // whenever the flags differ.
    const platform::ActivityPresentation& presentation =
        drawing.luminanceReduced == settings.luminanceReduced ? asShown : *otherLuminance;
    // Day is drawn for every surface that gets this far, night only as a second tile.
    // `surroundings` is reused from tile to tile, so its light must be set before each drawing.
    for (const StandByLight light : {StandByLight::day, StandByLight::night}) {
      if (light == StandByLight::night && !surface.hasNightMode) continue;
      surroundings.light = light;
      std::string label(surface.label);
      if (light == StandByLight::night) label += ", night";
      row.tiles.push_back(drawnTile(
          std::move(label), stateLabel, versionLabel(settings.system),
          activitySurfaceSvg(surface.kind, presentation,
                             hosted.renderOptions(drawing, measurer, nextIdPrefix(idCount, 'u')), surroundings)));
    }
  }
  return row;
}

}  // namespace

std::expected<GalleryPage, HostError> previewGallery(const HostedExtension& extension, const PreviewRequest& request,
                                                     const TextMeasurer& measurer) {
  const HostedExtension& hosted = extension;
  // The attributes depend on the title and not on the state, so they are coded once, and a title
  // that can't be carried fails before anything is drawn.
  auto attributes = codedAttributes(hosted, request.title);
  if (!attributes) return std::unexpected(std::move(attributes.error()));
  GalleryPage page;
  page.title = request.title;
  page.settings = settingsLine(request.settings);
  // Counts on through the state sections and into the widgets. Starting again in each section
  // would repeat ids within one HTML page.
  int tileCount = 0;
  // The tiles around the phone count their ids apart, so that the others' stay as they were.
  int aroundCount = 0;

  for (const PreviewState& moment : recordingLifeStates(request.settings.now)) {
    auto state = codedValue(moment.contentState, "the content state");
    if (!state) return std::unexpected(std::move(state.error()));
    GallerySection section;
    section.heading = moment.label;
    section.detail = moment.contentState;
    std::vector<platform::ActivityPresentation> presentations;  // one per system, for the rows around the phone too
    for (const platform::SystemVersion& system : previewSystems) {
      DrawingSettings settings = request.settings;
      settings.system = system;
      auto presentation = hosted.activity(attributes->value(), state->value(), settings);
      if (!presentation) return std::unexpected(hostedFailure(presentation.error()));
      // Kept in the order of `previewSystems`, on which the second loop relies: presentations[i]
      // has to be the one built for previewSystems[i].
      presentations.push_back(std::move(*presentation));
      GalleryRow row{versionLabel(system), {}};
      for (const SurfaceDescription& surface : surfaceTable()) {
        // Surfaces without a label get no tile in these rows, and those around the phone wait for
        // rows of their own below.
        if (surface.label.empty() || surface.aroundThePhone) continue;
        row.tiles.push_back(
            drawnTile(std::string(surface.label), moment.label, row.label,
                      activitySurfaceSvg(surface.kind, presentations.back(),
                                         hosted.renderOptions(settings, measurer, nextIdPrefix(tileCount)))));
      }
      section.rows.push_back(std::move(row));
    }
    // A loop of its own, so that the rows around the phone come after the plain rows of both
    // systems instead of between them. All presentations are built by now, so the references
    // passed on can't be upset by a growing vector.
    for (std::size_t i = 0; i < previewSystems.size(); ++i) {
      // Has to give the same settings as the first loop did for this system, because the row
      // treats the presentation as built with them and compares luminance flags on that ground.
      DrawingSettings settings = request.settings;
      settings.system = previewSystems[i];
      auto row = aroundThePhoneRow(hosted, attributes->value(), state->value(), presentations[i], settings,
                                   moment.label, measurer, aroundCount);
      if (!row) return std::unexpected(std::move(row.error()));
      section.rows.push_back(std::move(*row));
    }
    page.sections.push_back(std::move(section));
  }

  // The widgets don't depend on the recording's state, so they stand in one section after all the
  // states, and their tiles have an empty state.
  GallerySection widgets{"Start-recording widget", "", {}};
  for (const platform::SystemVersion& system : previewSystems) {
    DrawingSettings settings = request.settings;
    settings.system = system;
    GalleryRow row{versionLabel(system), {}};
    for (const platform::WidgetFamily family : hosted.widgetFamilies()) {
      auto view = hosted.widget(family, settings);
      if (!view) return std::unexpected(hostedFailure(view.error()));
      row.tiles.push_back(
          drawnTile(std::string(platform::name(family)) + " widget", "", row.label,
                    renderWidgetSvg(*view, family, hosted.renderOptions(settings, measurer, nextIdPrefix(tileCount)))));
    }
    widgets.rows.push_back(std::move(row));
  }
  page.sections.push_back(std::move(widgets));
  return page;
}

std::expected<WrittenPreview, HostError> runPreview(const HostedExtension& extension, const PreviewRequest& request) {
  auto measurer = FreeTypeMeasurer::open();
  // Without a measurer no text can be laid out, so this ends the run before the extension is asked
  // for any view.
  if (!measurer) return std::unexpected(HostError::data("", measurer.error().message()));
  auto gallery = previewGallery(extension, request, *measurer);
  if (!gallery) return std::unexpected(std::move(gallery.error()));

  const std::string html = galleryHtml(*gallery);
  std::filesystem::path file = request.outputDirectory / "index.html";
  if (auto written = writeFileAtomically(file, html); !written) return std::unexpected(std::move(written.error()));
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  // The file is already written here, so failing to make its path absolute is no error: the path
  // as given is returned instead. The warnings name index.html because that is the one page there
  // is.
  return WrittenPreview{error ? file : absolute, tooDeepWarnings(*gallery, "index.html")};
}

}  // namespace brindlex::host
