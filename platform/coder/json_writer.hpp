#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// Writes compact JSON into a string: the one place that knows JSON's escaping and number
/// form, shared by the coder's encoder and the view trees' JSON form.
///
/// The writer trusts its caller for structure (keys only inside objects, balanced begin/end);
/// it checks nothing about content. Texts must be valid UTF-8: callers that take outside
/// text check it first (the encoder refuses ill-formed text).
class JsonWriter {
 public:
  JsonWriter() = default;
  /// Writes into `out` (appending), so that a caller can reuse one buffer across documents.
  explicit JsonWriter(std::string& out) : external_(&out) {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  /// The key of the next member of the current object.
  void key(std::string_view name);

  void string(std::string_view text);
  /// Shortest form that reads back to the same double. The caller must not pass a non-finite one.
  void number(double value);
  void number(std::int64_t value);
  void boolean(bool value);
  void null();

  /// Appends an already-encoded JSON value as it stands.
  void raw(std::string_view json);

  [[nodiscard]] const std::string& str() const noexcept { return *buffer(); }
  [[nodiscard]] std::string take() && { return std::move(*buffer()); }

 private:
  void open(char bracket);
  void close(char bracket);
  // Appends `text` after the separator a value needs, then records that the current
  // container holds a member.
  void scalar(std::string_view text);
  std::string* buffer() noexcept { return external_ ? external_ : &own_; }
  const std::string* buffer() const noexcept { return external_ ? external_ : &own_; }

  std::string own_;
  std::string* external_ = nullptr;
  std::size_t depth_ = 0;
  // Whether the next member or element needs a comma before it. A closed container is itself
  // a member of its parent, so no per-level record is needed.
  bool needsComma_ = false;
};

/// Appends `text` to `out` as a JSON string literal, quotes included.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace platform
