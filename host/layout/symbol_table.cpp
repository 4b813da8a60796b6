/*
 * Looks up symbols by name and works out the size to draw them at. The glyphs of the known names
 * are built together on first use and then shared by both lookups; an unknown name gets a
 * placeholder's proportions.
 */
#include "host/layout/symbol_table.hpp"

#include <vector>

namespace brindlex::host {
namespace {

const std::vector<SymbolGlyph>& table() {
  // Built on first use under the language's one-time guard for statics; read-only afterwards.
  static const std::vector<SymbolGlyph> glyphs = [] {
    std::vector<SymbolGlyph> built;
    built.reserve(knownSymbolNames.size());
    for (const std::string_view name : knownSymbolNames) built.push_back(symbolGlyph(name));
    return built;
  }();
  return glyphs;
}

}  // namespace

// A linear search; the result points into the static table, so callers may keep it.
const SymbolGlyph* knownSymbol(std::string_view name) {
  for (const SymbolGlyph& glyph : table()) {
    if (glyph.name == name) return &glyph;
  }
  return nullptr;
}

SymbolSize symbolSizeOf(std::string_view name, double pointSize) {
  if (const SymbolGlyph* glyph = knownSymbol(name)) return symbolSize(*glyph, pointSize);
  static const double placeholderAspect = symbolGlyph("").aspect;
  return SymbolSize{placeholderAspect * pointSize, pointSize};
}

}  // namespace brindlex::host
