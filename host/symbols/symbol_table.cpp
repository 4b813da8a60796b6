#include "host/symbols/symbol_table.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <optional>

namespace brindlex::host {

const SymbolGlyph* knownSymbol(std::string_view name) {
  const auto found = std::ranges::find(knownSymbols, name, &KnownSymbol::name);
  if (found == knownSymbols.end()) return nullptr;
  // Each built the first time it is asked for, under a one-time guard of its own, and read-only
  // afterwards: a render process draws a few of the known symbols, and builds no others.
  static std::array<std::once_flag, knownSymbols.size()> builtOnce;
  static std::array<std::optional<SymbolGlyph>, knownSymbols.size()> glyphs;
  const auto at = static_cast<std::size_t>(found - knownSymbols.begin());
  std::call_once(builtOnce[at], [&] { glyphs[at] = symbolGlyph(found->name); });
  return &*glyphs[at];
}

}  // namespace brindlex::host
