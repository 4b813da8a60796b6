#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/coder/json_writer.hpp"
#include "platform/view/alignment.hpp"
#include "platform/view/color.hpp"
#include "platform/view/edge.hpp"
#include "platform/view/font.hpp"
#include "platform/view/json_out.hpp"
#include "platform/view/shape_style.hpp"
#include "platform/view/view.hpp"

namespace platform {

/// Writes the JSON form of a tree for the host: one object per node with its "kind", its
/// fields, its child views and its "modifiers" in the order applied. Every field is present
/// (null when absent). The format is written down in docs/view-tree-format.md.
void writeJson(JsonWriter& json, const View& view);

/// The JSON form of a tree as one compact document.
[[nodiscard]] std::string toJson(const View& view);

/// `view` with the JSON of each of its nodes written now and kept in the node, for a view made
/// once and put in many trees (a part that depends on nothing but the phase and the system):
/// writing a tree then copies those bytes instead of writing the part again. A node that holds
/// its JSON is never changed in place (a modifier applied to it goes on a copy). The view's
/// nodes must not be in use on another thread meanwhile.
[[nodiscard]] View encodedOnce(View view);

/// The view `make` makes, made once for the process with its JSON (`encodedOnce`): for a part
/// of a tree that is the same in every tree, such as a separator. `make` captures nothing, so
/// it can read no state; each call site's lambda is a type of its own, and so a view of its own.
template <class Make>
requires(std::is_empty_v<Make>&& std::is_default_constructible_v<Make>) [[nodiscard]] const View& madeOnce(Make) {
  static const View made = encodedOnce(Make{}());
  return made;
}

/// The JSON form of a tree written node by node, never copying what `encodedOnce` kept: the
/// bytes that kept JSON must equal, for tests.
[[nodiscard]] std::string toJsonNodeByNode(const View& view);

/// Writes one JSON document made of fixed texts around trees and their values (a Live Activity's
/// presentations inside a response) through one cursor, so that the output is made ready once
/// for the whole document rather than once per tree. Appends to `out`, which has its true size
/// again once the writer is gone; nothing else may touch `out` meanwhile.
class TreeJsonWriter {
 public:
  explicit TreeJsonWriter(std::string& out) : out_(out), at_(out_.start()) {}
  ~TreeJsonWriter() { out_.finish(at_); }
  TreeJsonWriter(const TreeJsonWriter&) = delete;
  TreeJsonWriter& operator=(const TreeJsonWriter&) = delete;

  /// Text that is JSON as it stands: punctuation and keys written by the caller, never outside
  /// text. Inline, so that a literal goes in as one copy of its known size.
  void json(std::string_view text) {
    at_ = out_.room(at_, text.size() + json_out::nodeRoom);
    if (!text.empty()) std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  /// A tree, as `writeJson` writes it.
  void view(const View& view);
  /// A number or a string, as `json_format` writes them.
  void number(double value);
  void string(std::string_view text);
  void color(const Color& color);

 private:
  json_out::Out out_;
  char* at_;
};

// The JSON forms of the values inside a tree, shared with the other trees' JSON forms.
namespace json_format {

/// A number, or "infinity", "-infinity", "nan" as a string for the non-finite ones.
void writeNumber(JsonWriter& json, double value);
/// A string; ill-formed UTF-8 is written with U+FFFD in place of each bad sequence.
void writeString(JsonWriter& json, std::string_view text);
/// {"name": "accentCream" or null, "red", "green", "blue", "opacity"} with components from 0 to 1.
void writeColor(JsonWriter& json, const Color& color);
/// {"type": "color", the colour's members} or {"type": "hierarchical", "level": "secondary"}.
void writeShapeStyle(JsonWriter& json, const ShapeStyle& style);
/// {"horizontal": "leading", "vertical": "center"}.
void writeAlignment(JsonWriter& json, Alignment alignment);
/// The single edges of the set in the order top, leading, bottom, trailing.
void writeEdges(JsonWriter& json, EdgeSet edges);
/// {"style": "headline", "monospacedDigit": false}.
void writeFont(JsonWriter& json, Font font);

}  // namespace json_format

}  // namespace platform
