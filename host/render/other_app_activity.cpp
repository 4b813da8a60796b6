#include "host/render/other_app_activity.hpp"

#include <array>

namespace brindlex::host {

std::span<const OtherAppActivity> otherAppActivities() {
  static const std::array<OtherAppActivity, 2> apps{{
      {"a", "Stand-in app A", "A", Color{0.0, 0.48, 0.52, 1}, "standin-a://activity", 0},
      {"b", "Stand-in app B", "B", Color{0.78, 0.42, 0.0, 1}, "standin-b://activity", 0},
  }};
  return apps;
}

}  // namespace brindlex::host
