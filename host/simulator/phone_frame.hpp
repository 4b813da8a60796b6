#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/simulator/phone_scene.hpp"
#include "platform/view/view.hpp"

// Drawn with the renderer and the hosted extension, which the simulator links privately.
namespace platform {
struct ActivityPresentation;
}

namespace brindlex::host {

struct RenderOptions;
struct DrawnSvg;

/// What the phone draws around the extension's own surfaces: other apps' activities, the
/// island with two of them, StandBy.
struct PhoneFrame {
  /// Every activity the Lock Screen stacks, highest relevance first, by id (ours is "brindlex").
  std::vector<std::string> lockScreenOrder;
  /// The island's activities in the same order: the first is attached, the second detached.
  std::vector<std::string> islandOrder;
  /// Other apps' Lock Screen presentations, by id, in the order of `lockScreenOrder`.
  std::vector<std::pair<std::string, std::string>> otherLockScreens;
  /// Two or more in the island: the two highest, each in its minimal presentation.
  std::optional<std::string> islandMinimals;
  /// Another app's activity alone in the island: its compact presentation.
  std::optional<std::string> otherCompact;
  /// The StandBy screen, while the phone is in StandBy.
  std::optional<std::string> standBy;
  /// These drawings cut short, a view tree deeper than layout follows: "standBy: the view tree is
  /// deeper than layout follows (…)", one each, StandBy first.
  std::vector<std::string> cutShort{};
};

/// The extension's activity as the phone holds it, for `drawPhoneFrame`: built, and where it
/// stands among the others. Absent when there is none (or it couldn't be built).
struct OwnActivity {
  const platform::ActivityPresentation* presentation = nullptr;
  double relevanceScore = 0;
  std::uint64_t startedAs = 0;
  bool ended = false;
};

/// Draws what `scene` adds around the extension's activity: `smallWidget` is the start-recording
/// widget in its systemSmall family, for StandBy's widgets. Each drawing's ids start with its
/// own prefix, so that they can share the page with the extension's.
[[nodiscard]] PhoneFrame drawPhoneFrame(const PhoneScene& scene, const std::optional<OwnActivity>& own,
                                        const std::optional<platform::View>& smallWidget, const RenderOptions& options);

/// `drawn`'s SVG. A drawing that left views out is also said in `cutShort` by the page's slot
/// for it: "lockScreen: the view tree is deeper than layout follows (…)".
[[nodiscard]] std::string keptDrawing(DrawnSvg&& drawn, std::string_view slot, std::vector<std::string>& cutShort);

/// The page's slot for another app's Lock Screen presentation: "otherLockScreen-a".
[[nodiscard]] std::string otherLockScreenSlot(std::string_view id);

/// Whether two or more activities share the island, so that ours shows minimal, not compact.
[[nodiscard]] bool islandIsShared(const PhoneFrame& frame) noexcept;

}  // namespace brindlex::host
