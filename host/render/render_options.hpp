#pragma once

#include <string>

#include "host/layout/layout_options.hpp"
#include "host/surface/surface.hpp"

namespace brindlex::host {

/// How a surface is drawn: how its views are laid out, and on which phone.
struct RenderOptions {
  /// The measurer, text size, locale, string tables and time the views are laid out with.
  LayoutOptions layout;
  /// The phone drawn for. Default: the 393-point reference phone.
  Device device = Device::width393;
  /// Starts every id in the document, so several documents can share a page. Default: "s".
  std::string idPrefix = "s";
};

}  // namespace brindlex::host
