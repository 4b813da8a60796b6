/*
 * Builds gallery pages from texts full of markup and checks the HTML that comes out as a string.
 * The same hostile page and navigation feed the tests, so that a text placed without escaping
 * shows up as a raw tag somewhere in the result. The content security policy is checked against
 * hashes worked out anew from the script and style found in the page, which ties the policy to the
 * bytes a browser would hash.
 */
#include "host/gallery/gallery_page.hpp"

#include <gtest/gtest.h>

#include <string>

#include "host/gallery/gallery_assets.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/web/sha256.hpp"

namespace brindlex::host {
namespace {

// Gives what stands between the first `open` and the next `close` after it, or an empty string
// when `open` isn't there. When `close` is missing, the count passed to substr is far too large
// and is clipped, so the rest of the text comes back.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

// Puts the same tag into each kind of text a page shows, with a different word before it where the
// test has to tell the places apart. The tile's "<svg></svg>" is the one piece meant to arrive as
// markup.
GalleryPage hostilePage() {
  const std::string hostile = "<img src=x onerror=alert(1)>";
  GalleryPage page;
  page.title = hostile;
  page.settings = "a & b " + hostile;
  page.sections.push_back({"heading " + hostile,
                           "{\"detail\":\"</code><script>\"}",
                           {{"row " + hostile, {{"surface " + hostile, "state \"'", "iOS 17.0", "<svg></svg>"}}}}});
  return page;
}

TEST(GalleryPage, EveryTextIsEscapedAndOnlyTheTilesMarkupIsPlacedAsItIs) {
  const std::string html = galleryHtml(hostilePage());
  // The whole page is searched, so a single place that forgets to escape is enough to fail.
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_EQ(html.find("</code><script>"), std::string::npos);
  for (const std::string expected : {
           "<title>&lt;img src=x onerror=alert(1)&gt; \u2014 Brindlex preview</title>",
           "<h1>&lt;img src=x onerror=alert(1)&gt;</h1>",
           "<p>a &amp; b &lt;img",
           "<h2>heading &lt;img",
           "<code>{&quot;detail&quot;:&quot;&lt;/code&gt;&lt;script&gt;&quot;}</code>",
           "<div class=\"row-label\">row &lt;img",
           "<span class=\"surface\">surface &lt;img src=x onerror=alert(1)&gt;</span>",
           "<span class=\"state\">state &quot;&#39;</span>",
           "<div class=\"canvas\"><svg></svg></div>",
       }) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
}

// A browser runs an inline script if the hash of the exact bytes between its tags is in the
// policy, so one added space or line break would block it. A SHA-256 digest is 32 bytes, 44
// characters in base64; substr(8, 44) takes these from behind the quote and "sha256-".
TEST(GalleryPage, ThePolicyAllowsExactlyTheInlineScriptAndStyle) {
  const std::string html = galleryHtml(hostilePage());
  const std::string policy = between(html, "<meta http-equiv=\"Content-Security-Policy\" content=\"", "\">");
  const std::string script = between(html, "<script>", "</script>");
  const std::string style = between(html, "<style>", "</style>");
  EXPECT_EQ(script, galleryScript());
  EXPECT_EQ(style, galleryStyleSheet());
  // Quotes in the policy are escaped inside the attribute.
  EXPECT_EQ(policy, "default-src &#39;none&#39;; script-src &#39;sha256-" + cspHashSource(script).substr(8, 44) +
                        "&#39;; style-src &#39;sha256-" + cspHashSource(style).substr(8, 44) +
                        "&#39; &#39;unsafe-hashes&#39; &#39;sha256-" +
                        cspHashSource(rendererInlineStyles()).substr(8, 44) +
                        "&#39;; img-src &#39;none&#39;; base-uri &#39;none&#39;; form-action &#39;none&#39;");
  // The policy comes before anything it governs.
  EXPECT_LT(html.find("Content-Security-Policy"), html.find("<style>"));
  // Searching again from one character past the first "<script" shows that there is no second
  // script element, which the single script hash would not cover.
  EXPECT_EQ(html.find("<script", html.find("<script") + 1), std::string::npos);
}

// Two locales, two text sizes and one phone make 2 × 2 × 1 = 4 pages. One locale label and one
// text size label hold characters that need escaping, and the chosen values are not all first in
// their lists.
GalleryNavigation hostileNavigation() {
  GalleryNavigation navigation;
  navigation.locales = {{"de", "de"}, {"ja", "<b>ja</b>"}};
  navigation.textSizes = {{"L", "L"}, {"AX5", "AX5 \"large\""}};
  navigation.devices = {{"430", "430-pt phone"}};
  navigation.locale = "ja";
  navigation.textSize = "L";
  navigation.device = "430";
  return navigation;
}

TEST(GalleryPages, TheSelectorStandsAtThePageAndTheIndexLinksEveryPageAllEscaped) {
  GalleryPage page = hostilePage();
  page.navigation = hostileNavigation();
  const std::string html = galleryHtml(page);
  for (const std::string expected : {
           "<option value=\"de\">de</option><option value=\"ja\" selected>&lt;b&gt;ja&lt;/b&gt;</option>",
           "<option value=\"L\" selected>L</option><option value=\"AX5\">AX5 &quot;large&quot;</option>",
           "<option value=\"430\" selected>430-pt phone</option>",
           "<a href=\"index.html\">All pages</a>",
       }) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  // "<b>" comes from the navigation alone, so this covers the selector's labels as the searches
  // for "<img" cover the page's texts.
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // Without navigation a page has no selector.
  EXPECT_EQ(galleryHtml(hostilePage()).find("id=\"page-show\""), std::string::npos);

  const std::string index = galleryIndexHtml("<img src=x>", hostileNavigation());
  EXPECT_EQ(index.find("<img"), std::string::npos);
  EXPECT_NE(index.find("<h1>&lt;img src=x&gt;</h1>"), std::string::npos);
  // The links are the full product of the choices, including pages other than the one selected in
  // the navigation.
  for (const std::string name : {"de.L.430.html", "de.AX5.430.html", "ja.L.430.html", "ja.AX5.430.html"}) {
    EXPECT_NE(index.find("<a href=\"" + name + "\">"), std::string::npos) << name;
  }
  EXPECT_NE(index.find("&lt;b&gt;ja&lt;/b&gt; \u00b7 text size AX5 &quot;large&quot; \u00b7 430-pt phone</a>"),
            std::string::npos);
  // The index runs the same script under the same kind of policy.
  EXPECT_EQ(between(index, "<script>", "</script>"), galleryScript());
  // `between` takes the first content attribute of the index, so the policy has to come before any
  // other.
  EXPECT_NE(between(index, "content=\"", "\">").find(cspHashSource(galleryScript()).substr(8, 44)), std::string::npos);
}

// The parts are joined by dots, and the hyphen inside a locale stays as it is.
TEST(GalleryPages, APageFileIsNamedByItsLocaleTextSizeAndPhone) {
  EXPECT_EQ(galleryPageFileName("de-CH", "AX1", "430"), "de-CH.AX1.430.html");
}

}  // namespace
}  // namespace brindlex::host
