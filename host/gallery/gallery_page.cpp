/*
 * Writes a gallery page, or the index of several, as one HTML document. The text is built in a
 * single string from the head down; drawings are not copied in but noted as views, with the offset
 * where each belongs, and pieces() later weaves the two together. The policy is worked out before
 * any text, because it stands in the head and needs the hash of each style sheet found in the
 * drawings. As the drawings stay views, the page they came from must outlive the result's use.
 */
#include "host/gallery/gallery_page.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "host/gallery/gallery_assets.hpp"
#include "host/geometry/rounded_number.hpp"
#include "host/svg/svg_writer.hpp"
#include "host/svg/xml_escape.hpp"
#include "host/web/sha256.hpp"

namespace brindlex::host {

namespace {

// Escaping for HTML text and double-quoted attribute values alike.
void text(std::string& out, std::string_view value) { appendEscaped(out, value); }

// The style sheets the drawings carry inside them (the symbol effects' animation), each once.
std::vector<std::string_view> drawingStyleSheets(const GalleryPage& page) {
  std::vector<std::string_view> sheets;
  for (const GallerySection& section : page.sections) {
    for (const GalleryRow& row : section.rows) {
      for (const GalleryTile& tile : row.tiles) {
        const std::string_view svg = tile.svg;
        for (std::size_t open = svg.find("<style>"); open != std::string_view::npos;
             open = svg.find("<style>", open + 1)) {
          // The sheet begins 7 characters on, just past the opening tag, and runs up to the
          // closing one, since its hash must cover exactly the bytes between them.
          const std::size_t start = open + 7;
          const std::size_t end = svg.find("</style>", start);
          // An unclosed element ends the search, since no later closing tag exists either.
          if (end == std::string_view::npos) break;
          const std::string_view sheet = svg.substr(start, end - start);
          if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) sheets.push_back(sheet);
        }
      }
    }
  }
  return sheets;
}

// The page may run its one script and use its own style sheet, the drawings' and the renderer's
// tabular-digit attribute, each allowed by its hash; it may load, connect to or submit nothing.
std::string contentSecurityPolicy(const GalleryPage& page) {
  // The script, the style sheet and the renderer's inline styles are the same on every page:
  // hashed once, not again for each of a preview's pages.
  static const std::string scriptSource = cspHashSource(galleryScript());
  static const std::string styleSource = cspHashSource(galleryStyleSheet());
  static const std::string inlineStylesSource = cspHashSource(rendererInlineStyles());
  std::string policy = "default-src 'none'; script-src ";
  policy += scriptSource;
  policy += "; style-src ";
  policy += styleSource;
  for (const std::string_view sheet : drawingStyleSheets(page)) {
    policy += ' ';
    policy += cspHashSource(sheet);
  }
  // Hashes cover style elements alone unless this keyword extends them to style attributes, which
  // is how the renderer's inline styles are let through.
  policy += " 'unsafe-hashes' ";
  policy += inlineStylesSource;
  policy += "; img-src 'none'; base-uri 'none'; form-action 'none'";
  return policy;
}

// Leaves the header and body open: the caller adds its own lines and closes the header, and
// appendEnd closes the rest.
void appendHead(std::string& out, std::string_view title, const std::string& policy) {
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // First in the head, so the policy covers everything after it.
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  text(out, policy);
  out += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  text(out, title);
  out += " \u2014 Brindlex preview</title>\n<style>";
  // Nothing may stand between the tags and the sheet, not even a newline, or the text would no
  // longer match its hash.
  out += galleryStyleSheet();
  out += "</style>\n</head>\n<body>\n<header>\n";
  out +=
      "<button type=\"button\" id=\"theme-toggle\" class=\"theme-toggle\" aria-pressed=\"false\">Dark theme</button>\n";
  out += "<h1>";
  text(out, title);
  out += "</h1>\n";
}

void appendEnd(std::string& out) {
  out += "<script>";
  // Hashed like the sheet, and placed last so that the elements it looks up already exist.
  out += galleryScript();
  out += "</script>\n</body>\n</html>\n";
}

// The tiles' drawings, each recorded where it goes in the page's text rather than copied into it.
using Drawings = std::vector<std::pair<std::size_t, std::string_view>>;

// The drawing with an outline over each element an audit found something on, drawn last.
void appendDrawing(std::string& out, Drawings& drawings, const GalleryTile& tile) {
  const std::string_view svg = tile.svg;
  // Without findings, or without a closing tag to put outlines before, the drawing goes in whole.
  // The last closing tag is the one sought, since a nested svg element may close earlier.
  const std::size_t end = tile.findings.empty() ? std::string_view::npos : svg.rfind("</svg>");
  if (end == std::string_view::npos) {
    drawings.emplace_back(out.size(), svg);
    return;
  }
  // The outlines go inside the svg element, in its own coordinates, so they scale with it; coming
  // after its content, they are painted on top. The closing tag follows as a second view.
  drawings.emplace_back(out.size(), svg.substr(0, end));
  for (const GalleryFinding& finding : tile.findings) {
    out += "<rect class=\"audit-outline\" aria-hidden=\"true\" x=\"";
    out += formatNumber(finding.box.x, 2);
    out += "\" y=\"";
    out += formatNumber(finding.box.y, 2);
    out += "\" width=\"";
    out += formatNumber(finding.box.width, 2);
    out += "\" height=\"";
    out += formatNumber(finding.box.height, 2);
    out += "\"/>";
  }
  drawings.emplace_back(out.size(), svg.substr(end));
}

void appendTile(std::string& out, Drawings& drawings, const GalleryTile& tile) {
  out += tile.findings.empty()
             ? "<figure class=\"tile\">"
             : "<figure class=\"tile\" data-findings=\"" + std::to_string(tile.findings.size()) + "\">";
  out += "<div class=\"canvas\">";
  appendDrawing(out, drawings, tile);
  out += "</div><figcaption><span class=\"surface\">";
  text(out, tile.surface);
  out += "</span><span class=\"state\">";
  text(out, tile.state);
  out += "</span><span class=\"version\">";
  text(out, tile.version);
  out += "</span>";
  if (!tile.findings.empty()) {
    out += "<span class=\"badge\">";
    out += std::to_string(tile.findings.size());
    out += tile.findings.size() == 1 ? " finding" : " findings";
    out += "</span><ul class=\"findings\">";
    for (const GalleryFinding& finding : tile.findings) {
      out += "<li>";
      text(out, finding.text);
      out += "</li>";
    }
    out += "</ul>";
  }
  out += "</figcaption></figure>\n";
}

bool hasFindings(const GalleryPage& page) {
  for (const GallerySection& section : page.sections) {
    for (const GalleryRow& row : section.rows) {
      for (const GalleryTile& tile : row.tiles) {
        if (!tile.findings.empty()) return true;
      }
    }
  }
  return false;
}

void appendSection(std::string& out, Drawings& drawings, const GallerySection& section) {
  out += "<section>\n<h2>";
  text(out, section.heading);
  out += "</h2>\n";
  if (!section.detail.empty()) {
    out += "<p class=\"detail\"><code>";
    text(out, section.detail);
    out += "</code></p>\n";
  }
  for (const GalleryRow& row : section.rows) {
    out += "<div class=\"row\"><div class=\"row-label\">";
    text(out, row.label);
    out += "</div>\n";
    for (const GalleryTile& tile : row.tiles) appendTile(out, drawings, tile);
    out += "</div>\n";
  }
  out += "</section>\n";
}

}  // namespace

// For the text "ab" with two drawings noted at 1, the pieces are "a", the first drawing, the
// second and "b": at the second, the offset equals from, so no empty piece comes between. This
// relies on offsets that never decrease, which holds because drawings are noted as the text grows.
std::vector<std::string_view> GalleryHtml::pieces() const {
  std::vector<std::string_view> pieces;
  // At most one stretch of text before each drawing and one after the last.
  pieces.reserve(2 * drawings_.size() + 1);
  const std::string_view text = text_;
  std::size_t from = 0;
  for (const auto& [at, svg] : drawings_) {
    if (at > from) pieces.push_back(text.substr(from, at - from));
    pieces.push_back(svg);
    from = at;
  }
  if (from < text.size()) pieces.push_back(text.substr(from));
  return pieces;
}

std::string GalleryHtml::joined() const {
  const std::vector<std::string_view> all = pieces();
  std::size_t size = 0;
  for (const std::string_view piece : all) size += piece.size();
  std::string out;
  out.reserve(size);
  for (const std::string_view piece : all) out += piece;
  return out;
}

// The temporary's views are copied out before it goes away at the end of the statement.
std::string galleryHtml(const GalleryPage& page) { return galleryHtmlPieces(page).joined(); }

GalleryHtml galleryHtmlPieces(const GalleryPage& page) {
  GalleryHtml html;
  std::string& out = html.text_;
  Drawings& drawings = html.drawings_;
  // Room for 65536 bytes to start with; the text may outgrow it, since drawings are noted by
  // offset and not by pointer.
  out.reserve(1 << 16);
  appendHead(out, page.title, contentSecurityPolicy(page));
  out += "<p>";
  text(out, page.settings);
  out += "</p>\n";
  if (page.navigation) appendGallerySelector(out, *page.navigation);
  if (hasFindings(page)) {
    out +=
        "<p class=\"audit-filter\"><label><input type=\"checkbox\" id=\"findings-only\"> "
        "Only the tiles with findings</label></p>\n";
  }
  out += "</header>\n<main>\n";
  for (const GallerySection& section : page.sections) appendSection(out, drawings, section);
  // The announcer is an empty live region that the script looks up, so it has to be in the page
  // before the script runs.
  out += "</main>\n<p id=\"timer-announcer\" class=\"visually-hidden\" aria-live=\"polite\"></p>\n";
  appendEnd(out);
  return html;
}

std::string galleryIndexHtml(std::string_view title, const GalleryNavigation& navigation) {
  std::string out;
  // The index holds no drawings, so an empty page gives a policy with just the shared hashes.
  appendHead(out, title, contentSecurityPolicy(GalleryPage{}));
  out += "<p>Every page of this preview, one for each locale, text size and phone.</p>\n";
  appendGallerySelector(out, navigation);
  out += "</header>\n<main>\n";
  for (const GalleryChoice& locale : navigation.locales) {
    out += "<section>\n<h2>";
    text(out, locale.label);
    out += "</h2>\n<ul class=\"page-links\">\n";
    for (const GalleryChoice& textSize : navigation.textSizes) {
      for (const GalleryChoice& device : navigation.devices) {
        out += "<li><a href=\"";
        // These links need no script and lead to the files the selector's button would open for
        // the same values.
        text(out, galleryPageFileName(locale.value, textSize.value, device.value));
        out += "\">";
        text(out, locale.label + " \u00b7 text size " + textSize.label + " \u00b7 " + device.label);
        out += "</a></li>\n";
      }
    }
    out += "</ul>\n</section>\n";
  }
  out += "</main>\n";
  appendEnd(out);
  return out;
}

}  // namespace brindlex::host
