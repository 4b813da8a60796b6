#pragma once

// A small reader of the SVG documents the host writes, so that a test can ask what a drawing
// holds (an element, its attributes, its text) instead of searching the raw text. It reads
// well-formed XML elements, attributes, character data and the five predefined entities and
// numeric character references; anything else (a comment, a declaration, a stray `<` or `&`, an
// unclosed element) is an error, which a test reports as the document being malformed.

#include <charconv>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlex::testing_support {

struct SvgElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  /// The character data directly inside, references resolved, in document order.
  std::string text;
  std::vector<SvgElement> children;

  [[nodiscard]] std::optional<std::string> attribute(std::string_view key) const {
    for (const auto& [attributeName, value] : attributes) {
      if (attributeName == key) return value;
    }
    return std::nullopt;
  }

  /// This element and every one below it, in document order, that `matches`.
  [[nodiscard]] std::vector<const SvgElement*> findAll(const std::function<bool(const SvgElement&)>& matches) const {
    std::vector<const SvgElement*> found;
    collect(matches, found);
    return found;
  }

  /// The elements (this one included) that carry `key` with `value`.
  [[nodiscard]] std::vector<const SvgElement*> withAttribute(std::string_view key, std::string_view value) const {
    return findAll([&](const SvgElement& element) { return element.attribute(key) == value; });
  }

  /// The elements (this one included) named `elementName`.
  [[nodiscard]] std::vector<const SvgElement*> named(std::string_view elementName) const {
    return findAll([&](const SvgElement& element) { return element.name == elementName; });
  }

  /// The texts of every <text> element, in document order.
  [[nodiscard]] std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const SvgElement* element : named("text")) out.push_back(element->text);
    return out;
  }

 private:
  void collect(const std::function<bool(const SvgElement&)>& matches, std::vector<const SvgElement*>& found) const {
    if (matches(*this)) found.push_back(this);
    for (const SvgElement& child : children) child.collect(matches, found);
  }
};

namespace svg_reading {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::expected<SvgElement, std::string> document() {
    auto root = element();
    if (!root) return root;
    if (at_ != text_.size()) return fail("content after the root element");
    return root;
  }

 private:
  std::expected<SvgElement, std::string> fail(const std::string& what) const {
    return std::unexpected(what + " at byte " + std::to_string(at_));
  }

  static bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':' ||
           c == '_' || c == '.';
  }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t')) ++at_;
  }

  std::string name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && isNameChar(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  // Character data up to `end` (a '<' or a quote), references resolved.
  std::expected<std::string, std::string> characters(char end) {
    std::string out;
    while (at_ < text_.size() && text_[at_] != end) {
      const char c = text_[at_];
      if (c == '<') return std::unexpected(std::string("a raw '<' in an attribute value"));
      if (c != '&') {
        out += c;
        ++at_;
        continue;
      }
      const std::size_t semicolon = text_.find(';', at_);
      if (semicolon == std::string_view::npos) return std::unexpected(std::string("a raw '&' in text"));
      const std::string_view entity = text_.substr(at_ + 1, semicolon - at_ - 1);
      if (entity == "lt") {
        out += '<';
      } else if (entity == "gt") {
        out += '>';
      } else if (entity == "amp") {
        out += '&';
      } else if (entity == "quot") {
        out += '"';
      } else if (entity == "apos") {
        out += '\'';
      } else if (entity.starts_with('#')) {
        const bool hex = entity.size() > 1 && entity[1] == 'x';
        unsigned code = 0;
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (digits.empty() || parsed.ptr != digits.data() + digits.size() || code > 0x7f) {
          return std::unexpected("an unexpected reference &" + std::string(entity) + ";");
        }
        out += static_cast<char>(code);
      } else {
        return std::unexpected("an unknown entity &" + std::string(entity) + ";");
      }
      at_ = semicolon + 1;
    }
    return out;
  }

  std::expected<SvgElement, std::string> element() {
    if (at_ >= text_.size() || text_[at_] != '<') return fail("expected an element");
    ++at_;
    SvgElement node;
    node.name = name();
    if (node.name.empty()) return fail("an element without a name");
    for (;;) {
      skipSpace();
      if (text_.substr(at_, 2) == "/>") {
        at_ += 2;
        return node;
      }
      if (at_ < text_.size() && text_[at_] == '>') {
        ++at_;
        break;
      }
      std::string key = name();
      if (key.empty() || text_.substr(at_, 2) != "=\"") return fail("a malformed attribute in <" + node.name + ">");
      at_ += 2;
      auto value = characters('"');
      if (!value) return fail(value.error());
      if (at_ >= text_.size()) return fail("an unclosed attribute value");
      ++at_;
      if (node.attribute(key)) return fail("attribute " + key + " twice");
      node.attributes.emplace_back(std::move(key), std::move(*value));
    }
    for (;;) {
      auto data = characters('<');
      if (!data) return fail(data.error());
      node.text += *data;
      if (at_ >= text_.size()) return fail("<" + node.name + "> is not closed");
      if (text_.substr(at_, 2) == "</") {
        at_ += 2;
        if (name() != node.name || at_ >= text_.size() || text_[at_] != '>') {
          return fail("a closing tag that doesn't match <" + node.name + ">");
        }
        ++at_;
        return node;
      }
      auto child = element();
      if (!child) return child;
      node.children.push_back(std::move(*child));
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace svg_reading

/// The document's root element, or why the text is not a well-formed document. A newline after
/// the root is allowed, as the tool prints one.
[[nodiscard]] inline std::expected<SvgElement, std::string> parseSvg(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  return svg_reading::Reader(text).document();
}

}  // namespace brindlex::testing_support
