/*
 * Keeps the facts of every surface in one compile-time array and turns labels into file names.
 * `surfaceTable()` views the whole array, while `describe()` uses the kind's numeric value as the
 * row index. That index is right only while the rows follow the enum's order, so two static
 * assertions check order and count at build time. The array has static storage, so the views and
 * references handed out stay valid.
 */
#include "host/surface/surface_table.hpp"

#include <array>
#include <cstddef>

namespace brindlex::host {

namespace {

using enum SurfaceKind;

// The first system with Live Activities, and so with an always-on Lock Screen showing one.
constexpr platform::SystemVersion iOS16_1{16, 1, 0};

// One row per surface, in `SurfaceKind`'s order.
constexpr std::array table{
    SurfaceDescription{widget, "widget", "", "", "the start-recording widget", widget, true, false},
    SurfaceDescription{lockScreen, "lockScreen", "lockScreen", "Lock Screen", "the Lock Screen", lockScreen, true,
                       true},
    SurfaceDescription{islandExpanded, "islandExpanded", "expanded", "Dynamic Island, expanded",
                       "the expanded Dynamic Island", islandExpanded, true, true},
    SurfaceDescription{islandCompact, "islandCompact", "compact", "Dynamic Island, compact",
                       "the compact Dynamic Island", islandCompact, true, false},
    SurfaceDescription{islandCompactLeading, "islandCompactLeading", "compactLeading", "",
                       "the compact Dynamic Island's leading end", islandCompact, false, false},
    SurfaceDescription{islandCompactTrailing, "islandCompactTrailing", "compactTrailing", "",
                       "the compact Dynamic Island's trailing end", islandCompact, false, false},
    SurfaceDescription{islandMinimal, "islandMinimal", "minimal", "Dynamic Island, minimal",
                       "the minimal Dynamic Island", islandMinimal, true, false},
    // Where else the phone shows the activity: StandBy came with iOS 17.0.
    SurfaceDescription{islandMinimalAttached, "islandMinimalAttached", "minimalAttached",
                       "Dynamic Island, minimal, attached", "the Dynamic Island's attached minimal presentation",
                       islandMinimalAttached, false, false, true},
    SurfaceDescription{islandMinimalDetached, "islandMinimalDetached", "minimalDetached",
                       "Dynamic Island, minimal, detached", "the Dynamic Island's detached minimal presentation",
                       islandMinimalDetached, false, false, true},
    SurfaceDescription{standByFullScreen, "standByFullScreen", "standByFullScreen", "StandBy, full screen",
                       "StandBy's full screen", standByFullScreen, false, true, true, platform::iOS17, true},
    SurfaceDescription{standBySmall, "standBySmall", "standBySmall", "StandBy, small, beside widgets",
                       "StandBy's small space beside widgets", standBySmall, false, false, true, platform::iOS17, true},
    SurfaceDescription{alwaysOnLockScreen, "alwaysOnLockScreen", "alwaysOn", "Always-On, Lock Screen",
                       "the always-on Lock Screen", alwaysOnLockScreen, false, true, true, iOS16_1, false, true},
};

// Compares each row's kind with its index and stops at the first mismatch, which a swapped,
// repeated or skipped row causes: `lockScreen` (1) in the first row would meet index 0.
constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].kind) != i) return false;
  }
  return true;
}
static_assert(inKindOrder(), "the surface table has one row per SurfaceKind, in its order");
// The order check passes a table that merely ends early, since it visits only the rows present.
// This one ties the count to the last kind: `alwaysOnLockScreen` is 11, so 12 rows. It relies on
// `lastSurfaceKind` moving with each new kind.
static_assert(table.size() == static_cast<std::size_t>(lastSurfaceKind) + 1,
              "every SurfaceKind has its row in the surface table");

}  // namespace

std::span<const SurfaceDescription> surfaceTable() noexcept { return table; }

// The index isn't checked, so `kind` must be one of the enum's named values.
const SurfaceDescription& describe(SurfaceKind kind) noexcept { return table[static_cast<std::size_t>(kind)]; }

std::string fileNameOf(std::string_view label) {
  std::string out;
  for (const char c : label) {
    // Plain ASCII ranges, independent of the locale; the bytes of a non-ASCII letter count as
    // separators.
    const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (word) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (!out.empty() && out.back() != '-') {
      // Reached only when the last character kept isn't a dash, so the comma and space in "Island,
      // expanded" give one dash and leading separators give none.
      out += '-';
    }
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  // Empty when the label holds no ASCII letter or digit.
  return out;
}

}  // namespace brindlex::host
