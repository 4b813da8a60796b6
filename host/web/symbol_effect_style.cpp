/*
 * Builds a stylesheet in which the layers of a symbol run the same animation, each starting a
 * little later than the one before. Timing follows from the layer count: three layers give a 0.85
 * s cycle, of which each step takes about 17.65%.
 */
#include "host/web/symbol_effect_style.hpp"

#include <algorithm>

#include "host/geometry/rounded_number.hpp"

namespace brindlex::host {
namespace {

// Each layer lights this long after the one before it; a cycle ends with a short rest.
constexpr double layerStep = 0.15;
constexpr double rest = 0.4;
constexpr double dim = 0.3;

std::string percent(double value) { return formatNumber(value, 2) + "%"; }

}  // namespace

std::string symbolEffectStyle(std::size_t layers) {
  // Zero layers count as one, which gives a 0.55 s cycle.
  layers = std::max<std::size_t>(layers, 1);
  const double cycle = static_cast<double>(layers) * layerStep + rest;
  const double lit = layerStep / cycle * 100;
  const std::string dimOpacity = formatNumber(dim);
  const std::string duration = formatNumber(cycle, 3) + "s";

  std::string css;
  css += "@keyframes brindlex-vc-iterative{0%,100%{fill-opacity:" + dimOpacity + "}" + percent(lit) +
         "{fill-opacity:1}" + percent(2 * lit) + "{fill-opacity:" + dimOpacity + "}}";
  css += "@keyframes brindlex-vc-cumulative{0%{fill-opacity:" + dimOpacity + "}" + percent(lit) +
         ",90%{fill-opacity:1}100%{fill-opacity:" + dimOpacity + "}}";
  // Filling backwards holds a layer at the dim first keyframe while it waits out its delay.
  css += "[data-effect=\"variableColor\"] path[data-layer]{fill-opacity:" + dimOpacity +
         ";animation:brindlex-vc-iterative " + duration + " ease-in-out infinite backwards}";
  css +=
      "[data-effect=\"variableColor\"][data-effect-fill=\"cumulative\"] path[data-layer]{animation-name:"
      "brindlex-vc-cumulative}";
  // Filling both ways also keeps the layer dim after its single run, instead of jumping back to
  // the base opacity.
  css +=
      "[data-effect=\"variableColor\"][data-effect-repeats=\"false\"] path[data-layer]"
      "{animation-iteration-count:1;animation-fill-mode:both}";
  // These rules must follow the base rule: specificity is equal, and its animation shorthand
  // resets the delay to zero. Layer 0 needs no rule; layer 2 waits 0.3 s.
  for (std::size_t layer = 1; layer < layers; ++layer) {
    css += "[data-effect=\"variableColor\"] path[data-layer=\"" + std::to_string(layer) +
           "\"]{animation-delay:" + formatNumber(static_cast<double>(layer) * layerStep, 3) + "s}";
  }
  return css;
}

}  // namespace brindlex::host
