#pragma once

#include <span>
#include <string>

#include "host/svg/color.hpp"

namespace brindlex::host {

/// Another app's Live Activity as the host stands it in, so that ours can be seen beside one:
/// a plain look of its own (a coloured badge with a letter, the app's name and the words
/// "stand-in"), never a copy of a real app's.
struct OtherAppActivity {
  std::string id;       ///< "a": how the page and the log name it
  std::string name;     ///< "Stand-in app A"
  std::string initial;  ///< the letter in its badge
  Color color;          ///< its badge's colour
  std::string address;  ///< what a tap on it opens: the app, at "standin-a://activity"
  /// Orders it among the phone's activities, highest first.
  double relevanceScore = 0;
};

/// The stand-ins the host offers, at relevance 0: two, since the island shows two at most.
[[nodiscard]] std::span<const OtherAppActivity> otherAppActivities();

}  // namespace brindlex::host
