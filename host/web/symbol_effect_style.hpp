#pragma once

#include <cstddef>
#include <string>

namespace brindlex::host {

/// The CSS that animates variable-colour symbols: each layer (`data-layer` 0, 1, …) of a symbol
/// group carrying `data-effect="variableColor"` brightens in turn; `data-effect-fill` picks
/// iterative (one layer at a time) or cumulative (layers stay lit until the cycle ends), and
/// `data-effect-repeats="false"` plays the cycle once. `layers` is the most layers any such
/// symbol has.
[[nodiscard]] std::string symbolEffectStyle(std::size_t layers);

}  // namespace brindlex::host
