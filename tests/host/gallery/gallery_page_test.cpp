#include "host/gallery/gallery_page.hpp"

#include <gtest/gtest.h>

#include <string>

#include "host/gallery/gallery_assets.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/web/sha256.hpp"

namespace brindlex::host {
namespace {

std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(close, start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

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
  EXPECT_EQ(html.find("<script", html.find("<script") + 1), std::string::npos);
}

}  // namespace
}  // namespace brindlex::host
