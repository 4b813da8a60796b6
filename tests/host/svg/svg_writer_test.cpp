/*
 * Checks the markup SvgWriter produces, byte for byte where the output is short and tag by tag
 * where odd input must not change the structure. A test draws into a writer, then calls finish on
 * it as an rvalue and looks at the returned string; document wraps those steps for tests that need
 * nothing back from the writer. body strips the head and the end so that expectations hold only
 * what was drawn, which ties it to writers of 100 by 50. tags reduces a document to element and
 * attribute names, enough to notice a value that got out of its quotes.
 */
#include "host/svg/svg_writer.hpp"
#include "host/symbols/symbol_glyph.hpp"
#include "host/text/text_measurer.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace brindlex::host {
namespace {

constexpr Color red{1, 0, 0};
// Channels are fractions that the writer scales to 255 and rounds: 0.98 gives 249.9 and so 250,
// 0.94 gives 240 and 0.84 gives 214. The alpha of 0.5 makes fill-opacity appear in the output.
constexpr Color cream{0.98, 0.94, 0.84, 0.5};

// Takes a plain function pointer, so the lambdas passed in can't capture; a test that needs a
// local value or a returned id builds its own writer instead.
std::string document(void (*draw)(SvgWriter&)) {
  SvgWriter writer(100, 50);
  draw(writer);
  return std::move(writer).finish();
}

// The document's content between the fixed <svg> head and its end.
std::string body(const std::string& svg) {
  // Has to match the 100 by 50 size that document and the other callers of body give their
  // writers; a writer of another size fails here before its content is compared.
  constexpr std::string_view head =
      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)~";
  EXPECT_TRUE(svg.starts_with(head)) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>")) << svg;
  // The 6 is the length of "</svg>".
  return svg.substr(head.size(), svg.size() - head.size() - 6);
}

struct Tag {
  // A closing tag keeps its slash here, as in "/text", so the order of tags in a list also shows
  // the nesting.
  std::string name;
  std::vector<std::string> attributes;
  friend bool operator==(const Tag&, const Tag&) = default;
};

// Reads the markup as a browser's tokenizer would: tags with their attribute names, values in
// double quotes. A value that escaped its quotes shows up as an extra tag or attribute.
std::vector<Tag> tags(const std::string& svg) {
  std::vector<Tag> found;
  // The search resumes where the last tag ended, so text between tags is passed over, but a bare
  // '<' in it would start another tag and make the list differ.
  for (std::size_t i = svg.find('<'); i != std::string::npos; i = svg.find('<', i)) {
    ++i;
    Tag tag;
    while (i < svg.size() && svg[i] != ' ' && svg[i] != '>' && svg[i] != '/') tag.name += svg[i++];
    // The loop above stops at a slash, so an empty name in front of one means a closing tag. A
    // slash after a name belongs to a self-closing tag and is skipped further down.
    if (tag.name.empty() && i < svg.size() && svg[i] == '/') {
      tag.name += svg[i++];
      while (i < svg.size() && svg[i] != '>') tag.name += svg[i++];
    }
    while (i < svg.size() && svg[i] != '>') {
      if (svg[i] == ' ' || svg[i] == '/') {
        ++i;
        continue;
      }
      const std::size_t equals = svg.find('=', i);
      // Malformed markup gives an empty list, which equals none of the expected ones, so the
      // comparing test fails without a separate error path.
      if (equals == std::string::npos || svg[equals + 1] != '"') return {};
      tag.attributes.push_back(svg.substr(i, equals - i));
      const std::size_t close = svg.find('"', equals + 2);
      if (close == std::string::npos) return {};
      // Jumping past the closing quote keeps a '>' or '/' inside a value from being taken for the
      // end of the tag.
      i = close + 1;
    }
    found.push_back(std::move(tag));
  }
  return found;
}

TEST(SvgWriter, Shapes) {
  const std::string svg = document([](SvgWriter& w) {
    w.rect({1, 2, 30.5, 40}, ShapeStyle::filled(red));
    // Lengths are written with at most two decimals, so a radius of 2.333 becomes 2.33. The
    // half-transparent fill adds fill-opacity, which the opaque red shapes go without.
    w.roundedRect({0, 0, 10, 10}, 2.333, ShapeStyle::filled(cream));
    // With no fill colour the writer must say fill="none", because SVG fills a shape black when
    // the attribute is missing.
    w.circle({5, 5}, 4, {.fill = std::nullopt, .stroke = red, .strokeWidth = 1.5, .data = {}});
    w.path("M 0 0 L 1 1 Z", FillRule::evenOdd, ShapeStyle::filled(red));
  });
  EXPECT_EQ(body(svg),
            R"~(<rect x="1" y="2" width="30.5" height="40" fill="rgb(255,0,0)"/>)~"
            R"~(<rect x="0" y="0" width="10" height="10" rx="2.33" fill="rgb(250,240,214)" fill-opacity="0.5"/>)~"
            R"~(<circle cx="5" cy="5" r="4" fill="none" stroke="rgb(255,0,0)" stroke-width="1.5"/>)~"
            R"~(<path d="M 0 0 L 1 1 Z" fill-rule="evenodd" fill="rgb(255,0,0)"/>)~");
}

// Fixes the order of the attributes as well as their values: 40.127 rounds to 40.13, semibold
// becomes 600, and the data attributes come last with "data-" put before their names.
TEST(SvgWriter, TextCarriesFontAndDigitStyle) {
  const std::string svg = document([](SvgWriter& w) {
    const DataAttribute timer[] = {{"timer-start", "725846400"}};
    w.text({16, 40.127}, "12:34",
           {.fontFamily = "DejaVu Sans, Droid Sans Fallback",
            .fontSize = 17,
            .weight = FontWeight::semibold,
            .fill = cream,
            .monospacedDigits = true,
            .anchor = TextAnchor::end,
            .data = timer});
  });
  EXPECT_EQ(body(svg), R"~(<text x="16" y="40.13" font-family="DejaVu Sans, Droid Sans Fallback" font-size="17")~"
                       R"~( font-weight="600" fill="rgb(250,240,214)" fill-opacity="0.5" text-anchor="end")~"
                       R"~( style="font-variant-numeric: tabular-nums" xml:space="preserve")~"
                       R"~( data-timer-start="725846400">12:34</text>)~");
}

// A span without a family of its own is written straight into the text element and inherits its
// list; only the emoji span gets a tspan. Size, weight and colour aren't given, so this also pins
// the defaults of 17, 400 and black. The layout width of 41.357 comes out as data-width 41.36.
TEST(SvgWriter, TextSpansNameTheirOwnFontsAndALineItsDirection) {
  const std::string svg = document([](SvgWriter& w) {
    const SvgTextSpan spans[] = {{"Hi "}, {"\U0001F600", "Noto Color Emoji, DejaVu Sans"}, {" <b>"}};
    w.text({50, 20}, spans,
           {.fontFamily = "DejaVu Sans, Noto Color Emoji",
            .direction = TextDirection::rightToLeft,
            .layoutWidth = 41.357});
  });
  EXPECT_EQ(body(svg),
            R"~(<text x="50" y="20" font-family="DejaVu Sans, Noto Color Emoji" font-size="17")~"
            R"~( font-weight="400" fill="rgb(0,0,0)" direction="rtl" xml:space="preserve" data-width="41.36">)~"
            R"~(Hi <tspan font-family="Noto Color Emoji, DejaVu Sans">)~"
            "\U0001F600"
            R"~(</tspan> &lt;b&gt;</text>)~");
}

// The run's font moves to the front and is taken out of its old place, so it isn't listed twice.
// Separators come out as a comma and a space even when the input had only a comma, and an empty
// list leaves just the font.
TEST(SvgWriter, FamilyListsLeadWithTheRunsOwnFont) {
  EXPECT_EQ(familyListLeadingWith("Noto Color Emoji", "DejaVu Sans, Droid Sans Fallback, Noto Color Emoji"),
            "Noto Color Emoji, DejaVu Sans, Droid Sans Fallback");
  EXPECT_EQ(familyListLeadingWith("Droid Sans Fallback", "DejaVu Sans,Droid Sans Fallback"),
            "Droid Sans Fallback, DejaVu Sans");
  EXPECT_EQ(familyListLeadingWith("monospace", ""), "monospace");
}

// The writer copies a family list it finds already written as it stands; each text must still
// name its own, whether the list changed in place, needed escaping or was empty.
TEST(SvgWriter, EveryTextNamesItsOwnFamilyList) {
  struct Case {
    std::string family;
    std::string written;
  };
  // The order matters, since each case is meant to follow the one before it: repeats exercise the
  // copy, and the last case returns to an earlier list after an empty one.
  const std::vector<Case> cases{
      {"DejaVu Sans, Noto Sans", "DejaVu Sans, Noto Sans"},
      {"DejaVu Sans, Noto Sans", "DejaVu Sans, Noto Sans"},
      {"DejaVu Sans, Noto Sanz", "DejaVu Sans, Noto Sanz"},  // same place, same length, one byte changed
      {"ABC", "ABC"},
      {"A<B", "A&lt;B"},  // as long as the list before, which needed no escaping
      {"A&B", "A&amp;B"},
      {"A&B", "A&amp;B"},
      {"", ""},
      {"DejaVu Sans, Noto Sans", "DejaVu Sans, Noto Sans"},
  };
  // One writer serves all the cases; a fresh one for each would have no earlier list to copy from.
  SvgWriter writer(100, 50);
  std::string family;
  family.reserve(64);  // one buffer changed in place, so that its address never tells lists apart
  for (const Case& c : cases) {
    family = c.family;
    writer.text({0, 10}, "x", {.fontFamily = family});
  }
  const std::string svg = std::move(writer).finish();
  std::size_t at = 0;
  for (const Case& c : cases) {
    // Continues from the previous match, so the n-th case is compared with the n-th text element.
    // The leading space makes sure a whole attribute name is matched.
    at = svg.find(" font-family=\"", at);
    ASSERT_NE(at, std::string::npos) << svg;
    // Skips the 14 characters of the text just searched for, leaving the position on the first
    // character of the value.
    at += 14;
    EXPECT_EQ(svg.substr(at, svg.find('"', at) - at), c.written) << svg;
  }
}

// The same markup goes in as text content, as a family list and as data values, and must come out
// as references. A data attribute's name can't hold references, so unsuitable characters in it are
// replaced.
TEST(SvgWriter, HostileTextShowsAsCharacters) {
  const std::string title = "<img src=x onerror=alert(1)>";
  SvgWriter writer(100, 50);
  const DataAttribute titled[] = {{"title", title}};
  writer.text({0, 10}, title, {.fontFamily = "sans\"><script>x</script>", .data = titled});
  // Each character that isn't fit for a name turns into one hyphen: the quote and space after x
  // give two, then "=" and the next quote give two more, so the name ends up as
  // data-x--onload--alert-1-.
  const DataAttribute hostile[] = {{"x\" onload=\"alert(1)", "'><svg onload=alert(1)>"}};
  writer.beginGroup({.data = hostile});
  writer.endGroup();
  const std::string svg = std::move(writer).finish();
  // Only the elements and attributes the writer itself writes.
  const std::vector<Tag> expected{
      {"svg", {"xmlns", "width", "height", "viewBox"}},
      {"text", {"x", "y", "font-family", "font-size", "font-weight", "fill", "xml:space", "data-title"}},
      {"/text", {}},
      {"g", {"data-x--onload--alert-1-"}},
      {"/g", {}},
      {"/svg", {}},
  };
  // This alone would also pass if the writer dropped the text, so the searches below check that
  // the characters are still there in escaped form.
  EXPECT_EQ(tags(svg), expected) << svg;
  EXPECT_NE(svg.find(">&lt;img src=x onerror=alert(1)&gt;</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(R"~(data-title="&lt;img src=x onerror=alert(1)&gt;")~"), std::string::npos);
  EXPECT_NE(svg.find(R"~(font-family="sans&quot;&gt;&lt;script&gt;x&lt;/script&gt;")~"), std::string::npos);
  EXPECT_NE(svg.find(R"~(<g data-x--onload--alert-1-="&#39;&gt;&lt;svg onload=alert(1)&gt;">)~"), std::string::npos)
      << svg;
}

TEST(SvgWriter, HostileNamesAndIdsStayInsideTheirAttributes) {
  // Ids, clip references and symbol drawings are written without escaping; what reaches them
  // from a caller must still not break out.
  SvgWriter writer(100, 50, "\"><script>");
  // The id prefix has its quote and angle brackets replaced by hyphens, giving "---script-". That
  // doesn't start with a letter, so a "c" goes in front, and the counter adds the 1.
  const std::string clip = writer.clipRect({0, 0, 10, 10});
  // A clip reference gets the same replacement as an id prefix, so an id handed out by clipRect
  // passes through unchanged and still finds its clip path.
  writer.beginGroup({.clipPath = "\" onload=\"alert(1)"});
  const DataAttribute named[] = {{"n\"ame", "<v>"}};
  // The name isn't a known symbol, so the drawing is the placeholder; that is why data-placeholder
  // and a single path are expected below.
  writer.symbol(symbolGlyph("\"><b>").drawing(), {0, 0}, 10, red, named);
  writer.endGroup();
  const std::string svg = std::move(writer).finish();
  const std::vector<Tag> expected{
      {"svg", {"xmlns", "width", "height", "viewBox"}},
      {"defs", {}},
      {"clipPath", {"id"}},
      {"rect", {"x", "y", "width", "height", "fill"}},
      {"/clipPath", {}},
      {"/defs", {}},
      {"g", {"clip-path"}},
      {"g", {"transform", "fill-rule", "fill", "data-symbol", "data-placeholder", "data-n-ame"}},
      {"path", {"d", "data-layer"}},
      {"/g", {}},
      {"/g", {}},
      {"/svg", {}},
  };
  EXPECT_EQ(tags(svg), expected) << svg;
  EXPECT_EQ(clip, "c---script-1");
  EXPECT_NE(svg.find(R"~(clip-path="url(#--onload--alert-1-)")~"), std::string::npos) << svg;
}

TEST(SvgWriter, GroupsAndClipPaths) {
  SvgWriter writer(100, 50, "island-");
  // Ids are the prefix and a counter starting at 1. The definition is written at the moment of the
  // call, ahead of the group that refers to it; the call without a radius leaves out rx.
  const std::string first = writer.clipRect({0, 0, 100, 50}, 44);
  const std::string second = writer.clipRect({1, 1, 2, 2});
  EXPECT_EQ(first, "island-1");
  EXPECT_EQ(second, "island-2");
  writer.beginGroup({.offset = {10, 20.5}, .opacity = 0.4, .clipPath = first, .data = {}});
  // A group with default options writes a bare <g>, with no transform or opacity for values that
  // change nothing.
  writer.beginGroup({});
  writer.rect({0, 0, 1, 1}, ShapeStyle::filled(red));
  writer.endGroup();
  writer.endGroup();
  writer.endGroup();      // unmatched: ignored rather than closing the document
  writer.beginGroup({});  // left open: closed by finish
  EXPECT_EQ(
      body(std::move(writer).finish()),
      R"~(<defs><clipPath id="island-1"><rect x="0" y="0" width="100" height="50" rx="44" fill="rgb(0,0,0)"/></clipPath></defs>)~"
      R"~(<defs><clipPath id="island-2"><rect x="1" y="1" width="2" height="2" fill="rgb(0,0,0)"/></clipPath></defs>)~"
      R"~(<g transform="translate(10 20.5)" opacity="0.4" clip-path="url(#island-1)">)~"
      R"~(<g><rect x="0" y="0" width="1" height="1" fill="rgb(255,0,0)"/></g></g><g></g>)~");
}

TEST(SvgWriter, ScaledAndFilteredGroups) {
  SvgWriter writer(100, 50, "s");
  // Twenty numbers in four rows of five, one row for each output channel, as feColorMatrix takes
  // them. The first row mixes red from the three input colours, and the green and blue rows stay
  // zero.
  ColorMatrix redOnly{};
  redOnly[0] = 0.2126;
  redOnly[1] = 0.7152;
  redOnly[2] = 0.0722;
  // Index 18 is row 3, column 3 counted from zero (3 * 5 + 3), the alpha input of the alpha row.
  // Left at zero, it would make everything drawn through the filter transparent.
  redOnly[18] = 1;
  const std::string filter = writer.colorMatrixFilter(redOnly);
  EXPECT_EQ(filter, "s1");
  // The translation must come before the scale in the attribute. SVG then scales first and moves
  // afterwards, so the offset stays 5, 6 instead of becoming 10, 12.
  writer.beginGroup({.offset = {5, 6}, .scale = 2, .filter = filter});
  writer.endGroup();
  writer.beginGroup({.scale = 0.5});
  writer.endGroup();
  // A scale that isn't a positive number draws unscaled rather than vanishing or flipping.
  for (const double unusable : {0.0, -2.0, std::numeric_limits<double>::infinity()}) {
    writer.beginGroup({.scale = unusable});
    writer.endGroup();
  }
  EXPECT_EQ(body(std::move(writer).finish()),
            R"~(<defs><filter id="s1" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" )~"
            R"~(values="0.21 0.72 0.07 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0"/></filter></defs>)~"
            R"~(<g transform="translate(5 6) scale(2)" filter="url(#s1)"></g><g transform="scale(0.5)"></g>)~"
            R"~(<g></g><g></g><g></g>)~");
}

// A negative width and a height that isn't a number both have to become 0 in the attributes and in
// the viewBox, because "-5" or "nan" there would be invalid SVG.
TEST(SvgWriter, UnusableDocumentSizesBecomeZero) {
  EXPECT_TRUE(SvgWriter(-5, std::numeric_limits<double>::quiet_NaN())
                  .finish()
                  .starts_with(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0" viewBox="0 0 0 0">)~"));
}

TEST(SvgWriter, IdsStartWithALetter) {
  // The quote becomes a hyphen, giving "9-x". An XML id can't begin with a digit, so "c" is put in
  // front before the counter is added.
  SvgWriter writer(1, 1, "9\"x");
  EXPECT_EQ(writer.clipRect({}), "c9-x1");
}

TEST(SvgWriter, SymbolLayersAreSeparatePaths) {
  SvgWriter writer(100, 50);
  const SymbolGlyph waveform = symbolGlyph("waveform");
  const DataAttribute effect[] = {{"effect", "variable-color-iterative"}};
  // Glyph paths are drawn in a box one unit high, so the size is written as the group's scale and
  // the position as its translation.
  writer.symbol(waveform.drawing(), {10, 20}, 22, red, effect);
  const std::string svg = std::move(writer).finish();
  EXPECT_NE(svg.find(R"~(<g transform="translate(10 20) scale(22)" fill-rule="nonzero" fill="rgb(255,0,0)")~"
                     R"~( data-symbol="waveform" data-effect="variable-color-iterative">)~"),
            std::string::npos)
      << svg;
  for (std::size_t layer = 0; layer < waveform.layerCount(); ++layer) {
    // Each layer carries its index, so a style sheet or script can address the bars one by one.
    const std::string path =
        "<path d=\"" + waveform.layers[layer] + "\" data-layer=\"" + std::to_string(layer) + "\"/>";
    EXPECT_NE(svg.find(path), std::string::npos) << layer;
  }
}

// A glyph's layers made once give the very bytes the writer writes from the layers themselves.
TEST(SvgWriter, SymbolLayersMadeOnceMatchTheLayersWritten) {
  // Covers a drawing of several layers, one of a single layer and the placeholder for an unknown
  // name.
  for (const std::string_view name : {"waveform", "pause.fill", "no.such.symbol"}) {
    const SymbolGlyph glyph = symbolGlyph(name);
    SymbolPaths fromLayers = glyph.drawing();
    // If the ready-made markup were empty, both drawings below would be built from the layers and
    // comparing them would prove nothing.
    ASSERT_FALSE(fromLayers.layersMarkup.empty()) << name;
    // With this cleared the writer has to build the paths from the layers itself.
    fromLayers.layersMarkup = {};
    const auto drawn = [&](const SymbolPaths& paths) {
      SvgWriter writer(100, 50);
      writer.symbol(paths, {10, 20}, 22, red);
      return std::move(writer).finish();
    };
    EXPECT_EQ(drawn(glyph.drawing()), drawn(fromLayers)) << name;
  }
}

TEST(SvgWriter, UnknownSymbolIsMarkedAndItsNameEscaped) {
  SvgWriter writer(100, 50);
  // The scale keeps its third decimal, 13.333, where coordinates are cut to two: it multiplies
  // every coordinate in the drawing, so rounding it would change the symbol's size.
  writer.symbol(symbolGlyph("<b>").drawing(), {0, 0}, 13.333, red);
  const std::string svg = std::move(writer).finish();
  EXPECT_NE(
      svg.find(
          R"~(scale(13.333)" fill-rule="nonzero" fill="rgb(255,0,0)" data-symbol="&lt;b&gt;" data-placeholder="true">)~"),
      std::string::npos)
      << svg;
}

// Content that holds a '<' or '&' drops the whole style element instead of being escaped or
// trimmed.
TEST(SvgWriter, StyleSheetsGoInAsTheyAreAndMarkupInOneIsLeftOut) {
  EXPECT_EQ(body(document([](SvgWriter& svg) { svg.style("path{fill-opacity:.4}"); })),
            "<style>path{fill-opacity:.4}</style>");
  EXPECT_EQ(body(document([](SvgWriter& svg) { svg.style("</style><script>alert(1)</script>"); })), "");
  EXPECT_EQ(body(document([](SvgWriter& svg) { svg.style("a{content:'&amp;'}"); })), "");
}

TEST(SvgWriter, ColoursAreClampedAndOpaqueByDefault) {
  const std::string svg = document([](SvgWriter& w) {
    // Values outside 0 to 1 are clamped first: 2 becomes 255, -1 becomes 0, and an alpha of 1.5
    // counts as opaque and writes no fill-opacity. The 0.5 scales to 127.5 and rounds up to 128.
    w.rect({}, ShapeStyle::filled({2, -1, 0.5, 1.5}));
    // A fully transparent shape is still written, with an explicit opacity of 0.
    w.rect({}, ShapeStyle::filled({0, 0, 0, 0}));
  });
  EXPECT_EQ(body(svg), R"~(<rect x="0" y="0" width="0" height="0" fill="rgb(255,0,128)"/>)~"
                       R"~(<rect x="0" y="0" width="0" height="0" fill="rgb(0,0,0)" fill-opacity="0"/>)~");
}

}  // namespace
}  // namespace brindlex::host
