#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// The longest text `writeShortestNumber` writes ("-2.2250738585072014e-308").
inline constexpr std::size_t maxNumberTextLength = 24;

/// Writes the shortest text that reads back as the finite `value` (as `std::to_chars` gives it)
/// at `at`, which has room for `maxNumberTextLength` bytes; returns the end. Whole numbers and
/// the 255ths of colour components (0.9254901960784314) take fast paths of their own.
char* writeShortestNumber(char* at, double value) noexcept;

/// Writes `text` as a JSON string literal, quotes included, at `at`, which has room for
/// `jsonStringRoom(text)` bytes; returns the end.
char* writeJsonString(char* at, std::string_view text) noexcept;
/// The length of `text` as a JSON string literal, quotes included.
[[nodiscard]] std::size_t jsonStringLength(std::string_view text) noexcept;
[[nodiscard]] constexpr std::size_t jsonStringRoom(std::string_view text) noexcept { return 6 * text.size() + 2; }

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
  /// The buffer, after the separator one value needs: the caller appends exactly one encoded
  /// value to it in place (a view tree written straight into the response).
  [[nodiscard]] std::string& valueInPlace();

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
