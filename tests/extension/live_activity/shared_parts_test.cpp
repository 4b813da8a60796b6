// The parts of the presentations made once per phase and system (the state icon, the controls)
// write, in every tree they are shared into, the bytes of that tree written node by node: over
// every phase, odd and long titles and details, every kind of timer, and systems and locales.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "extension/model/phase.hpp"
#include "platform/view/view_json.hpp"
#include "presentation_fixtures.hpp"

namespace brindlex {
namespace {

using namespace testing_support;
using platform::Date;
using platform::View;

struct Timer {
  double elapsed;
  std::optional<Date> runningSince;
};

TEST(SharedParts, EveryPresentationWritesWhatItsNodesWriteOneByOne) {
  const std::string titles[] = {"", "Morning walk", std::string(5000, 'w'),
                                "say \"hi\"\\\n\t\x01 \xff\xfe caf\xc3\xa9 \xf0\x9f\x8e\x99"};
  const std::optional<std::string> details[] = {std::nullopt, "", "Phone call \"urgent\"\n\xff"};
  const Timer timers[] = {{754, startedAt},
                          {std::nan(""), std::nullopt},
                          {-1, Date{1e300}},
                          {std::numeric_limits<double>::infinity(), std::nullopt},
                          {359999.5, Date{-1e9}}};
  const platform::Environment environments[] = {iOS16, iOS17, environmentOn(17, 2, "de-CH"),
                                                environmentOn(18, 0, "ja")};
  for (const auto& [phase, name] : phaseRawValues) {
    for (const std::string& title : titles) {
      for (const auto& detail : details) {
        for (const Timer& timer : timers) {
          for (const platform::Environment& environment : environments) {
            const Context context = contextOf(stateOf(phase, timer.elapsed, timer.runningSince, detail), title);
            const platform::DynamicIsland drawn = island(context, environment);
            std::vector<View> views{lockScreen(context, environment), drawn.compactLeading(), drawn.compactTrailing(),
                                    drawn.minimal()};
            for (const auto& region : drawn.expanded().regions) views.push_back(region.content);
            for (const View& view : views) {
              ASSERT_EQ(platform::toJson(view), platform::toJsonNodeByNode(view))
                  << name << " / " << title.substr(0, 20) << " / " << timer.elapsed;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace brindlex
