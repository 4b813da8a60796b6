// Decodes a content state and prints its fixed clock, through the installed headers and libraries.
#include <cstdio>

#include "extension/live_activity/format_elapsed.hpp"
#include "extension/model/activity_json.hpp"

int main() {
  const auto state = brindlex::decodeContentState(R"({"phase":"paused","elapsed":3661})");
  if (!state) return 1;
  std::puts(brindlex::formatElapsed(state->elapsed).c_str());
  return 0;
}
