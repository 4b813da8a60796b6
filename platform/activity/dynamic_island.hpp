#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/coder/json_writer.hpp"
#include "platform/view/color.hpp"
#include "platform/view/inline_vector.hpp"
#include "platform/view/url.hpp"
#include "platform/view/view.hpp"
#include "platform/view/view_json.hpp"

namespace platform {

/// Where a region of the expanded Dynamic Island sits.
enum class DynamicIslandExpandedRegionPosition : std::uint8_t { leading, trailing, center, bottom };

[[nodiscard]] constexpr std::string_view name(DynamicIslandExpandedRegionPosition position) noexcept {
  switch (position) {
    case DynamicIslandExpandedRegionPosition::leading: return "leading";
    case DynamicIslandExpandedRegionPosition::trailing: return "trailing";
    case DynamicIslandExpandedRegionPosition::center: return "center";
    case DynamicIslandExpandedRegionPosition::bottom: return "bottom";
  }
  return "leading";
}

/// One region of the expanded presentation: its place, its priority when regions compete for
/// room, and its content.
struct DynamicIslandExpandedRegion {
  DynamicIslandExpandedRegionPosition position = DynamicIslandExpandedRegionPosition::leading;
  double priority = 0;
  View content;

  DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition where, double regionPriority, View view)
      : position(where), priority(regionPriority), content(std::move(view)) {}
  DynamicIslandExpandedRegion(DynamicIslandExpandedRegionPosition where, View view)
      : DynamicIslandExpandedRegion(where, 0, std::move(view)) {}

  friend bool operator==(const DynamicIslandExpandedRegion&, const DynamicIslandExpandedRegion&) = default;
};

/// The expanded presentation: its regions in the order given. One of each position fits inside
/// it, so an island built at every update takes nothing from the heap for them.
struct DynamicIslandExpandedContent {
  InlineVector<DynamicIslandExpandedRegion, 4> regions;

  DynamicIslandExpandedContent(std::initializer_list<Listed<DynamicIslandExpandedRegion>> list) {
    for (const auto& region : list) regions.push_back(region.take());
  }
  explicit DynamicIslandExpandedContent(std::vector<DynamicIslandExpandedRegion> list) {
    for (DynamicIslandExpandedRegion& region : list) regions.push_back(std::move(region));
  }

  friend bool operator==(const DynamicIslandExpandedContent&, const DynamicIslandExpandedContent&) = default;
};

/// A Live Activity's Dynamic Island: the expanded presentation, the compact one (a leading and
/// a trailing view), the minimal one, and the settings that apply to all of them. A value,
/// like the views it holds.
class DynamicIsland {
 public:
  DynamicIsland(DynamicIslandExpandedContent expanded, View compactLeading, View compactTrailing, View minimal)
      : expanded_(std::move(expanded)),
        compactLeading_(std::move(compactLeading)),
        compactTrailing_(std::move(compactTrailing)),
        minimal_(std::move(minimal)) {}

  // From a temporary island each part is handed out by value, so it can't dangle.
  [[nodiscard]] const DynamicIslandExpandedContent& expanded() const& noexcept { return expanded_; }
  [[nodiscard]] DynamicIslandExpandedContent expanded() && noexcept { return std::move(expanded_); }
  [[nodiscard]] const View& compactLeading() const& noexcept { return compactLeading_; }
  [[nodiscard]] View compactLeading() && noexcept { return std::move(compactLeading_); }
  [[nodiscard]] const View& compactTrailing() const& noexcept { return compactTrailing_; }
  [[nodiscard]] View compactTrailing() && noexcept { return std::move(compactTrailing_); }
  [[nodiscard]] const View& minimal() const& noexcept { return minimal_; }
  [[nodiscard]] View minimal() && noexcept { return std::move(minimal_); }
  /// The address the host opens when the island is tapped; none when unset.
  [[nodiscard]] const std::optional<URL>& url() const noexcept { return url_; }
  /// The tint of the island's outline; none when unset.
  [[nodiscard]] const std::optional<Color>& keylineTint() const noexcept { return keylineTint_; }

  /// The same island opening `url` when tapped (replacing an earlier address).
  [[nodiscard]] DynamicIsland widgetURL(URL url) const& { return DynamicIsland(*this).widgetURL(std::move(url)); }
  [[nodiscard]] DynamicIsland widgetURL(URL url) && {
    url_ = std::move(url);
    return std::move(*this);
  }
  /// A literal address, checked while compiling.
  [[nodiscard]] DynamicIsland widgetURL(URLLiteral url) const& { return widgetURL(url.url()); }
  [[nodiscard]] DynamicIsland widgetURL(URLLiteral url) && {
    url_.emplace(detail::built([&] { return url.url(); }));  // made in place, not moved in
    return std::move(*this);
  }

  /// The same island with its outline tinted `color` (replacing an earlier tint).
  [[nodiscard]] DynamicIsland keylineTint(const Color& color) const& { return DynamicIsland(*this).keylineTint(color); }
  [[nodiscard]] DynamicIsland keylineTint(const Color& color) && {
    keylineTint_ = color;
    return std::move(*this);
  }

  friend bool operator==(const DynamicIsland&, const DynamicIsland&) = default;

 private:
  DynamicIslandExpandedContent expanded_;
  View compactLeading_;
  View compactTrailing_;
  View minimal_;
  std::optional<URL> url_;
  std::optional<Color> keylineTint_;
};

/// The readable form, in the views' dump format:
///   DynamicIsland
///     expanded
///       region(leading, priority: 0)
///         <view>
///     compactLeading
///       <view>
///     compactTrailing / minimal likewise
///   .widgetURL("…")        (when set)
///   .keylineTint(<colour>) (when set)
[[nodiscard]] std::string dump(const DynamicIsland& island);

/// The JSON form: {"expanded": [{"position", "priority", "content"}…], "compactLeading",
/// "compactTrailing", "minimal", "widgetURL" (string or null), "keylineTint" (colour or null)}.
void writeJson(JsonWriter& json, const DynamicIsland& island);
/// The same, through a writer of one document holding the island among other trees.
void writeJson(TreeJsonWriter& out, const DynamicIsland& island);
[[nodiscard]] std::string toJson(const DynamicIsland& island);

}  // namespace platform
