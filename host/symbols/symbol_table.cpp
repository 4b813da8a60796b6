#include "host/symbols/symbol_table.hpp"

#include <vector>

namespace brindlex::host {
namespace {

const std::vector<SymbolGlyph>& table() {
  // Built on first use under the language's one-time guard for statics; read-only afterwards.
  static const std::vector<SymbolGlyph> glyphs = [] {
    std::vector<SymbolGlyph> built;
    built.reserve(knownSymbols.size());
    for (const KnownSymbol& symbol : knownSymbols) built.push_back(symbolGlyph(symbol.name));
    return built;
  }();
  return glyphs;
}

}  // namespace

const SymbolGlyph* knownSymbol(std::string_view name) {
  for (const SymbolGlyph& glyph : table()) {
    if (glyph.name == name) return &glyph;
  }
  return nullptr;
}

}  // namespace brindlex::host
