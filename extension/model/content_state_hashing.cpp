/*
 * Turns a phase or a content state into a run of values fed to a hasher. The state overload starts
 * with the phase overload, and the std::hash operators at the end pass their argument to
 * platform::hashValue and cast the result to std::size_t.
 */
#include "extension/model/content_state_hashing.hpp"

#include "extension/model/phase.hpp"

namespace brindlex {

void hashInto(platform::Hasher& hasher, Phase phase) { hasher.combine(rawValue(phase)); }

void hashInto(platform::Hasher& hasher, const ContentState& state) {
  hashInto(hasher, state.phase);
  hasher.combine(state.elapsed);
  if (state.runningSince) {
    // The marker byte keeps an absent value apart from a present one: a state with only detail
    // feeds 0, then 1 and the text.
    hasher.combine(std::uint8_t{1});
    hashInto(hasher, *state.runningSince);
  } else {
    hasher.combine(std::uint8_t{0});
  }
  if (state.detail) {
    hasher.combine(std::uint8_t{1});
    hasher.combine(std::string_view(*state.detail));
  } else {
    hasher.combine(std::uint8_t{0});
  }
}

}  // namespace brindlex

std::size_t std::hash<brindlex::ContentState>::operator()(const brindlex::ContentState& state) const {
  return static_cast<std::size_t>(platform::hashValue(state));
}

std::size_t std::hash<brindlex::Phase>::operator()(brindlex::Phase phase) const {
  return static_cast<std::size_t>(platform::hashValue(phase));
}
