/*
 * Checks the built-in symbol drawings: each known name must give well-formed, distinct path data
 * inside its box, and an unknown name must give the shared placeholder. checkPath is a small
 * reader for the path commands the glyphs use, and it reports the first problem it meets. The box
 * is one unit high and as wide as the glyph's aspect, which is also what symbolSize must agree
 * with.
 */
#include "host/symbols/symbol_glyph.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace brindlex::host {
namespace {

struct PathCheck {
  bool ok = true;
  // Empty while ok is true; otherwise the reason, for the failure message.
  std::string problem;
};

// Reads the M/L/A/Z path data the glyphs use and checks that every subpath starts with M,
// closes with Z and that every end point lies inside the glyph's box.
PathCheck checkPath(const std::string& data, double width) {
  // Leaves room for rounding in the decimal numbers of the path data.
  constexpr double slack = 1e-3;
  // Splits at spaces only, so a command letter has to stand apart from its numbers: "M 0 0" is
  // read, "M0 0" would be an unexpected token.
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < data.size();) {
    if (data[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = data.find(' ', i);
    tokens.push_back(data.substr(i, end == std::string::npos ? std::string::npos : end - i));
    i = end == std::string::npos ? data.size() : end;
  }
  // Fails when the index lies past the last token or when strtod leaves part of the token unread,
  // so a path that ends early is reported instead of read out of bounds.
  auto number = [&](std::size_t index, double& value) {
    if (index >= tokens.size()) return false;
    char* end = nullptr;
    value = std::strtod(tokens[index].c_str(), &end);
    return end != nullptr && *end == '\0';
  };
  bool open = false;
  std::size_t subpaths = 0;
  for (std::size_t i = 0; i < tokens.size();) {
    const std::string& command = tokens[i];
    std::size_t arguments = 0;
    if (command == "M") {
      if (open) return {false, "M inside an open subpath"};
      open = true;
      ++subpaths;
      arguments = 2;
    } else if (command == "L") {
      arguments = 2;
    } else if (command == "A") {
      // An arc takes two radii, a rotation, two flags and then its end point.
      arguments = 7;
    } else if (command == "Z") {
      if (!open) return {false, "Z without M"};
      open = false;
      ++i;
      continue;
    } else {
      return {false, "unexpected token " + command};
    }
    if (command != "M" && !open) return {false, command + " outside a subpath"};
    double x = 0;
    double y = 0;
    // The end point is the last two arguments of each command. For an arc at token 3 that means
    // tokens 9 and 10, and the next command is token 11.
    if (!number(i + arguments - 1, x) || !number(i + arguments, y)) return {false, "bad numbers"};
    if (x < -slack || x > width + slack || y < -slack || y > 1 + slack) {
      return {false, "point outside the box: " + tokens[i + arguments - 1] + " " + tokens[i + arguments]};
    }
    i += arguments + 1;
  }
  if (open) return {false, "unclosed subpath"};
  // An empty string gets through the loop without an error and is turned down here.
  if (subpaths == 0) return {false, "no shape"};
  return {};
}

TEST(SymbolGlyph, EveryKnownNameHasItsOwnDrawing) {
  std::vector<std::string> paths;
  for (const KnownSymbol& known : knownSymbols) {
    const std::string_view name = known.name;
    const SymbolGlyph glyph = symbolGlyph(name);
    EXPECT_TRUE(glyph.known) << name;
    EXPECT_EQ(glyph.name, name);
    EXPECT_GT(glyph.aspect, 0) << name;
    ASSERT_GE(glyph.layerCount(), 1u) << name;
    for (const std::string& layer : glyph.layers) {
      const PathCheck check = checkPath(layer, glyph.aspect);
      EXPECT_TRUE(check.ok) << name << ": " << check.problem << "\n" << layer;
    }
    // Added once for each known symbol in table order, so an index into paths is also an index
    // into knownSymbols for the message below.
    paths.push_back(glyph.path());
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Starts after i, so each pair is compared once and no path is compared with itself.
    for (std::size_t j = i + 1; j < paths.size(); ++j) {
      EXPECT_NE(paths[i], paths[j]) << knownSymbols[i].name << " looks like " << knownSymbols[j].name;
    }
  }
}

// The circle symbols have their inner sign cut out: under the even-odd rule an area enclosed twice
// stays empty, whichever way the outlines run.
TEST(SymbolGlyph, CutOutSymbolsFillEvenOdd) {
  EXPECT_EQ(symbolGlyph("pause.circle.fill").fillRule, FillRule::evenOdd);
  EXPECT_EQ(symbolGlyph("checkmark.circle.fill").fillRule, FillRule::evenOdd);
  EXPECT_EQ(symbolGlyph("mic.fill").fillRule, FillRule::nonZero);
}

TEST(SymbolGlyph, WaveformHasOneLayerPerBar) {
  const SymbolGlyph waveform = symbolGlyph("waveform");
  EXPECT_EQ(waveform.layerCount(), 7u);
  // path must be the layers in order with one space between them, so that drawing it whole shows
  // the same shape as the separate layers.
  std::string joined;
  for (const std::string& layer : waveform.layers) {
    if (!joined.empty()) joined += ' ';
    joined += layer;
  }
  EXPECT_EQ(waveform.path(), joined);
  for (const KnownSymbol& known : knownSymbols) {
    if (known.name != "waveform") {
      EXPECT_EQ(symbolGlyph(known.name).layerCount(), 1u) << known.name;
    }
  }
}

TEST(SymbolGlyph, UnknownNamesDrawAVisiblePlaceholder) {
  // Names must match exactly: a longer name, another case or "mic" without its suffix isn't taken
  // for a near one.
  for (std::string_view name : {"", "waveform.circle", "Waveform", "mic", "<script>"}) {
    const SymbolGlyph glyph = symbolGlyph(name);
    EXPECT_FALSE(glyph.known) << name;
    // The glyph keeps the name that was asked for, so the output can still tell which symbol was
    // missing.
    EXPECT_EQ(glyph.name, name);
    ASSERT_EQ(glyph.layerCount(), 1u);
    EXPECT_TRUE(checkPath(glyph.layers[0], glyph.aspect).ok) << name;
    EXPECT_EQ(glyph.layers, symbolGlyph("unknown").layers);
  }
}

// Layout sizes a symbol from its name alone; the drawing must fill exactly that box.
TEST(SymbolGlyph, SizeFollowsTheFontAndFitsTheDrawing) {
  // The height equals the point size, and the width is the point size times the aspect. The record
  // symbol and the placeholder are square, so 17 gives 17.
  EXPECT_DOUBLE_EQ(symbolSize("waveform", 22).height, 22);
  EXPECT_DOUBLE_EQ(symbolSize("record.fill", 17).width, 17);
  EXPECT_DOUBLE_EQ(symbolSize("no.such.symbol", 17).width, 17);
  std::vector<std::string_view> names{"", "no.such.symbol"};
  for (const KnownSymbol& known : knownSymbols) names.push_back(known.name);
  for (const std::string_view name : names) {
    EXPECT_DOUBLE_EQ(symbolSize(name, 22).width, symbolGlyph(name).aspect * 22) << name;
  }
}

}  // namespace
}  // namespace brindlex::host
