#pragma once

#include <string_view>

#include "host/symbols/symbol_glyph.hpp"

namespace brindlex::host {

/// The drawing of a symbol the host knows, built once for the process and never changed, or
/// null for any other name (which `symbolGlyph` draws as the placeholder). Building a glyph's
/// paths costs more than laying out the rest of a row, so layout and drawing share these.
[[nodiscard]] const SymbolGlyph* knownSymbol(std::string_view name);

}  // namespace brindlex::host
