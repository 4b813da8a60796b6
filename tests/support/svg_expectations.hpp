#pragma once

// Reading a drawing inside a test: a malformed document or a missing element fails the test that
// reads it, and the test goes on with an empty element instead of stopping at the first fault.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "tests/support/svg_document.hpp"

namespace brindlex::testing_support {

/// The drawing, parsed; a malformed document fails the test.
inline SvgElement parsed(const std::string& svg) {
  auto document = parseSvg(svg);
  EXPECT_TRUE(document.has_value()) << document.error() << "\n" << svg;
  return document ? std::move(*document) : SvgElement{};
}

/// The one element carrying `key` with `value`; the test fails when there isn't exactly one.
inline const SvgElement& only(const SvgElement& root, std::string_view key, std::string_view value) {
  static const SvgElement none;
  const auto found = root.withAttribute(key, value);
  EXPECT_EQ(found.size(), 1u) << key << "=" << value;
  return found.size() == 1 ? *found.front() : none;
}

/// Whether some <text> element shows exactly `text`.
inline bool hasText(const SvgElement& root, std::string_view text) {
  for (const std::string& shown : root.texts()) {
    if (shown == text) return true;
  }
  return false;
}

}  // namespace brindlex::testing_support
