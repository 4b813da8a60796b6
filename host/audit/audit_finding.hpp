#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry/geometry.hpp"

namespace brindlex::host {

/// What a reader of the pictures would find wrong with a drawn surface.
enum class FindingKind {
  cutText,               ///< "cut-text": a text cut short against its room or line limit
  inkOutsideFrame,       ///< "ink-outside-frame": a button's symbol past its button
  inkClipped,            ///< "ink-clipped": ink cut off by a clip or the surface's edge
  overlap,               ///< "overlap": two texts or symbols drawn over each other
  replacementCharacter,  ///< "replacement-character": a character drawn as U+FFFD
  smallTapTarget,        ///< "small-tap-target": a control under 44 × 44 points
  lowContrast,           ///< "low-contrast": text under 4.5:1 (3:1 when large) against what is behind it
  unnamed,               ///< "unnamed": a control or image without an accessible name
  tooDeep,               ///< "too-deep": a view tree deeper than layout follows, drawn cut short
};

/// Every kind, in order.
inline constexpr FindingKind findingKinds[] = {
    FindingKind::cutText,
    FindingKind::inkOutsideFrame,
    FindingKind::inkClipped,
    FindingKind::overlap,
    FindingKind::replacementCharacter,
    FindingKind::smallTapTarget,
    FindingKind::lowContrast,
    FindingKind::unnamed,
    FindingKind::tooDeep,
};

/// "cut-text", …: the name in reports and waiver files.
[[nodiscard]] std::string_view name(FindingKind kind) noexcept;
/// The kind of a name, or none.
[[nodiscard]] std::optional<FindingKind> findingKindNamed(std::string_view name) noexcept;

/// Where a surface was drawn: what a finding names besides the element.
struct AuditPlace {
  std::string surface;   ///< data-surface: "lockScreen", "islandCompact", "widget"
  std::string tile;      ///< the gallery's caption: "Lock Screen", "systemSmall widget"
  std::string state;     ///< "recording, live timer"; empty for a widget
  std::string version;   ///< "iOS 17.0"
  std::string locale;    ///< "en"
  std::string textSize;  ///< "AX3"
  std::string phone;     ///< "393"
  friend bool operator==(const AuditPlace&, const AuditPlace&) = default;
};

/// One finding on one drawn surface.
struct Finding {
  FindingKind kind = FindingKind::cutText;
  AuditPlace place;
  std::string element;  ///< what it is about: `text "12:0…"`, `button "Stop and save"`, `symbol stop.fill`
  std::string figure;   ///< the measure of it: "shows 12:0… of 12:00:00", "36 × 36 pt", "2.1:1, needs 4.5:1"
  Rect box;             ///< the element's box in the drawing, to outline it
  friend bool operator==(const Finding&, const Finding&) = default;
};

/// "cut-text at en AX1 393, iOS 17.0, Lock Screen (recording, live timer): text "12…": shows …".
[[nodiscard]] std::string describe(const Finding& finding);

}  // namespace brindlex::host
