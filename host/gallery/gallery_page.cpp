#include "host/gallery/gallery_page.hpp"

#include <string_view>

#include "host/gallery/gallery_assets.hpp"
#include "host/gallery/sha256.hpp"
#include "host/svg/xml_escape.hpp"

namespace brindlex::host {

namespace {

// Escaping for HTML text and double-quoted attribute values alike.
void text(std::string& out, std::string_view value) { appendEscaped(out, value); }

// The page may run its one script and use its one style sheet (and the renderer's tabular-digit
// attribute), and may load, connect to or submit nothing at all.
std::string contentSecurityPolicy() {
  std::string policy = "default-src 'none'; script-src ";
  policy += cspHashSource(galleryScript());
  policy += "; style-src ";
  policy += cspHashSource(galleryStyleSheet());
  policy += " 'unsafe-hashes' ";
  policy += cspHashSource(rendererInlineStyles());
  policy += "; img-src 'none'; base-uri 'none'; form-action 'none'";
  return policy;
}

void appendTile(std::string& out, const GalleryTile& tile) {
  out += "<figure class=\"tile\"><div class=\"canvas\">";
  out += tile.svg;
  out += "</div><figcaption><span class=\"surface\">";
  text(out, tile.surface);
  out += "</span><span class=\"state\">";
  text(out, tile.state);
  out += "</span><span class=\"version\">";
  text(out, tile.version);
  out += "</span></figcaption></figure>\n";
}

void appendSection(std::string& out, const GallerySection& section) {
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
    for (const GalleryTile& tile : row.tiles) appendTile(out, tile);
    out += "</div>\n";
  }
  out += "</section>\n";
}

}  // namespace

std::string galleryHtml(const GalleryPage& page) {
  std::string out;
  out.reserve(1 << 16);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // First in the head, so the policy covers everything after it.
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  text(out, contentSecurityPolicy());
  out += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  text(out, page.title);
  out += " \u2014 Brindlex preview</title>\n<style>";
  out += galleryStyleSheet();
  out += "</style>\n</head>\n<body>\n<header>\n<h1>";
  text(out, page.title);
  out += "</h1>\n<p>";
  text(out, page.settings);
  out += "</p>\n</header>\n<main>\n";
  for (const GallerySection& section : page.sections) appendSection(out, section);
  out += "</main>\n<script>";
  out += galleryScript();
  out += "</script>\n</body>\n</html>\n";
  return out;
}

}  // namespace brindlex::host
