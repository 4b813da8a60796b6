/*
 * Turns JSON text into the flat node list that JsonValue reads. parse copies the text into a
 * padded buffer, runs simdjson's tree parser over it, and build then copies the tree into nodes.
 * When the tree parser refuses the text, recover walks it again with the streaming parser, either
 * to learn where the fault is or to rewrite integers wider than 64 bits and parse once more. Nodes
 * point at strings held by the tree parser, so a document's values last only until its next parse.
 */
#include "platform/coder/json_document.hpp"

#include <simdjson.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/utf8.hpp"

namespace platform {
namespace {

using Node = JsonValue::Node;

// Codes without wording of their own, such as TAPE_ERROR, share the default text.
std::string_view describe(simdjson::error_code error) noexcept {
  switch (error) {
    case simdjson::CAPACITY: return "document too large";
    case simdjson::MEMALLOC: return "out of memory";
    case simdjson::DEPTH_ERROR: return "nested too deeply";
    case simdjson::STRING_ERROR: return "malformed string";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: return "malformed literal";
    case simdjson::NUMBER_ERROR: return "malformed number";
    case simdjson::UTF8_ERROR: return "ill-formed utf-8";
    case simdjson::EMPTY: return "empty document";
    case simdjson::UNESCAPED_CHARS: return "unescaped control character in string";
    case simdjson::UNCLOSED_STRING: return "unclosed string";
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return "unclosed array or object";
    case simdjson::TRAILING_CONTENT: return "content after the value";
    default: return "malformed structure";
  }
}

// The offset goes into both the message and byteOffset, as in "not valid json at byte 5: malformed
// number". The empty path places the error at the top level.
DecodingError notJson(std::string_view what, std::optional<std::size_t> offset) {
  std::string message = "not valid json";
  if (offset) message += " at byte " + std::to_string(*offset);
  message += ": ";
  message += what;
  DecodingError error = DecodingError::dataCorrupted({}, std::move(message));
  error.byteOffset = offset;
  return error;
}

bool isTokenEnd(char c) noexcept {
  return c == ',' || c == ']' || c == '}' || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bounded by `length`, so the padding after the text never becomes part of a token. In `12, 3` the
// token at offset 0 is `12`.
std::string_view tokenAt(const char* begin, std::size_t length, std::size_t offset) noexcept {
  std::size_t end = offset;
  while (end < length && !isTokenEnd(begin[end])) ++end;
  return std::string_view(begin + offset, end - offset);
}

// An integer literal that 64 bits can't hold. The tree parser refuses those, though they are valid
// JSON numbers; they are read again with a fraction appended, which gives the nearest double.
bool isWideInteger(std::string_view token) noexcept {
  // A fraction or exponent makes the literal a double already, so its width doesn't matter.
  if (token.find_first_of(".eE") != std::string_view::npos) return false;
  const char* end = token.data() + token.size();
  if (!token.empty() && token.front() == '-') {
    std::int64_t value = 0;
    return std::from_chars(token.data(), end, value).ec == std::errc::result_out_of_range;
  }
  // from_chars reports result_out_of_range only for digits that don't fit: 18446744073709551615
  // gives false and 18446744073709551616 gives true. A token without leading digits is a different
  // error, and so false.
  std::uint64_t value = 0;
  return std::from_chars(token.data(), end, value).ec == std::errc::result_out_of_range;
}

// Walks the whole text with the streaming parser, which reports where it stopped and reads
// integers of any width; used only after the tree parser has refused the text.
class ErrorLocator {
 public:
  ErrorLocator(const char* data, std::size_t length) : data_(data), length_(length) {}

  // `capacity` is the buffer size with padding included, which the streaming parser needs because
  // it reads past `length`. Success means that the text was one whole value with nothing after it.
  simdjson::error_code walk(simdjson::ondemand::parser& parser, std::size_t capacity) {
    // Room beyond the walk's own limit, which stops first.
    if (const auto error = parser.allocate(capacity, JsonDocument::maxDepth + 8)) return error;
    simdjson::ondemand::document document;
    if (const auto error = parser.iterate(simdjson::padded_string_view(data_, length_, capacity)).get(document)) {
      return error;
    }
    auto error = walkDocument(document);
    // A scalar that fails to read is reported where it starts; anything else where reading
    // stopped. After a whole value, a location still inside the text is content after it.
    const char* location = nullptr;
    if (error && scalarStart_ != nullptr) {
      offset_ = static_cast<std::size_t>(scalarStart_ - data_);
    } else if (!document.current_location().get(location)) {
      offset_ = static_cast<std::size_t>(location - data_);
      // The location call fails at the end of the text, so a walk that consumed everything sets no
      // offset and stays a success.
      if (!error) error = simdjson::TRAILING_CONTENT;
    }
    return error;
  }

  [[nodiscard]] std::optional<std::size_t> offset() const noexcept { return offset_; }
  [[nodiscard]] const std::vector<std::size_t>& wideIntegerEnds() const noexcept { return wideIntegerEnds_; }

 private:
  // The streaming parser doesn't hand out a top-level scalar as a value, so scalars are read from
  // the document itself and only containers go on to walkValue.
  simdjson::error_code walkDocument(simdjson::ondemand::document& document) {
    simdjson::ondemand::json_type type{};
    if (const auto error = document.type().get(type)) return error;
    if (type == simdjson::ondemand::json_type::object || type == simdjson::ondemand::json_type::array) {
      simdjson::ondemand::value value;
      if (const auto error = document.get_value().get(value)) return error;
      return walkValue(value, 1);
    }
    std::string_view token;
    if (const auto error = document.raw_json_token().get(token)) return error;
    return readScalar(document, type, token);
  }

  // Recurses once per nesting level; the depth check bounds the stack this can use. The first
  // error ends the whole walk.
  simdjson::error_code walkValue(simdjson::ondemand::value& value, std::size_t depth) {
    if (depth > JsonDocument::maxDepth) return simdjson::DEPTH_ERROR;
    simdjson::ondemand::json_type type{};
    if (const auto error = value.type().get(type)) return error;
    switch (type) {
      case simdjson::ondemand::json_type::object: {
        simdjson::ondemand::object object;
        if (const auto error = value.get_object().get(object)) return error;
        for (auto result : object) {
          simdjson::ondemand::field field;
          if (const auto error = std::move(result).get(field)) return error;
          std::string_view key;
          // Unescaping the name is what checks its escapes, so it is done although the name itself
          // isn't used.
          if (const auto error = field.unescaped_key().get(key)) return error;
          simdjson::ondemand::value member = field.value();
          if (const auto error = walkValue(member, depth + 1)) return error;
        }
        return simdjson::SUCCESS;
      }
      case simdjson::ondemand::json_type::array: {
        simdjson::ondemand::array array;
        if (const auto error = value.get_array().get(array)) return error;
        for (auto result : array) {
          simdjson::ondemand::value element;
          if (const auto error = result.get(element)) return error;
          if (const auto error = walkValue(element, depth + 1)) return error;
        }
        return simdjson::SUCCESS;
      }
      // The token is taken before the read because its start is needed if the read fails.
      default: return readScalar(value, type, value.raw_json_token());
    }
  }

  // Reads a scalar of a document or value; one that fails is reported where it starts.
  template <class Source>
  simdjson::error_code readScalar(Source& source, simdjson::ondemand::json_type type, std::string_view token) {
    simdjson::error_code error = simdjson::SUCCESS;
    switch (type) {
      case simdjson::ondemand::json_type::number: {
        // A wide integer reads as a double without an error, so it has to be recognized from its
        // text.
        noteNumber(token);
        double number = 0;
        error = source.get_double().get(number);
        break;
      }
      case simdjson::ondemand::json_type::string: {
        std::string_view text;
        error = source.get_string().get(text);
        break;
      }
      case simdjson::ondemand::json_type::boolean: {
        bool flag = false;
        error = source.get_bool().get(flag);
        break;
      }
      case simdjson::ondemand::json_type::null: {
        bool isNull = false;
        error = source.is_null().get(isNull);
        // A token can be typed as null by its first letter alone, so a false answer means a
        // misspelling such as `nulx`.
        if (!error && !isNull) error = simdjson::N_ATOM_ERROR;
        break;
      }
      default: error = simdjson::TAPE_ERROR;
    }
    if (error) scalarStart_ = token.data();
    return error;
  }

  // The raw token can carry trailing whitespace, so only its start is used and the token is cut
  // again. In `[18446744073709551616 ]` it starts at 1 and has 20 digits, so 21 is recorded.
  void noteNumber(std::string_view rawToken) {
    const auto offset = static_cast<std::size_t>(rawToken.data() - data_);
    const std::string_view token = tokenAt(data_, length_, offset);
    if (isWideInteger(token)) wideIntegerEnds_.push_back(offset + token.size());
  }

  const char* data_;
  std::size_t length_;
  // Null unless a scalar failed to read; this is how walk tells that case from a structural fault.
  const char* scalarStart_ = nullptr;
  std::optional<std::size_t> offset_;
  // Byte positions just past each wide integer, ascending because the walk follows the text. The
  // splicing in recover depends on that order.
  std::vector<std::size_t> wideIntegerEnds_;
};

}  // namespace

// The count a container's tape entry holds stops here; past it the members are counted one by one.
constexpr std::size_t saturatedCount = 0xFFFFFF;

struct JsonDocument::Impl {
  std::size_t maxSize;
  // Owns the unescaped strings that the nodes point at, so it must not parse again while they are
  // in use.
  simdjson::dom::parser parser;
  std::string buffer;  // the text with the padding the parser reads past its end
  std::vector<Node> nodes;

  explicit Impl(std::size_t limit) : maxSize(limit) {}

  // Copies the text, so the caller's may go away after parsing. The padding isn't counted in the
  // length passed to the parser.
  void load(std::string_view text) {
    buffer.assign(text);
    buffer.append(simdjson::SIMDJSON_PADDING, '\0');
  }

  simdjson::error_code parseTree(std::size_t length, simdjson::dom::element& root) {
    // A fresh parser has no depth set, so the second test makes it allocate even for an empty
    // text. With the floor of 64, a 10-byte text followed by a 60-byte one allocates here only
    // once.
    if (parser.capacity() < length || parser.max_depth() != maxDepth) {
      if (const auto error = parser.allocate(std::max<std::size_t>(length, 64), maxDepth)) return error;
    }
    // The last argument tells simdjson not to copy the input for padding, which is right only
    // because load and recover have padded the buffer.
    return parser.parse(buffer.data(), length, false).get(root);
  }

  // Fills the node at `at`, which must exist already, and recurses into children. Each
  // value_unsafe call relies on type() having selected the matching case.
  void build(simdjson::dom::element element, std::size_t at) {
    // Valid only until reserveChildren grows the vector, so the container cases address nodes by
    // index instead.
    Node& node = nodes[at];
    switch (element.type()) {
      case simdjson::dom::element_type::NULL_VALUE: node.kind = JsonValue::Kind::null; return;
      case simdjson::dom::element_type::BOOL:
        node.kind = JsonValue::Kind::boolean;
        node.flag = element.get_bool().value_unsafe();
        return;
      case simdjson::dom::element_type::INT64:
        node.kind = JsonValue::Kind::number;
        node.isInteger = true;
        node.integer = element.get_int64().value_unsafe();
        return;
      case simdjson::dom::element_type::UINT64:
        node.kind = JsonValue::Kind::number;
        // simdjson uses this type for integers above the signed range, such as
        // 9223372036854775808. isInteger stays false, so number() gives the nearest double and
        // integer() gives nothing.
        node.number = static_cast<double>(element.get_uint64().value_unsafe());
        return;
      case simdjson::dom::element_type::DOUBLE:
        node.kind = JsonValue::Kind::number;
        node.number = element.get_double().value_unsafe();
        return;
      case simdjson::dom::element_type::STRING: {
        const std::string_view text = element.get_string().value_unsafe();
        node.kind = JsonValue::Kind::string;
        node.textData = text.data();
        // Fits in 32 bits: parse refuses longer texts, and unescaping never lengthens a string.
        node.count = static_cast<std::uint32_t>(text.size());
        return;
      }
      case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array array = element.get_array().value_unsafe();
        std::size_t count = array.size();
        // This value can stand for more children than it says; reserving by it would leave too few
        // slots, and the last children would be written outside their block.
        if (count == saturatedCount) {
          count = 0;
          for ([[maybe_unused]] simdjson::dom::element child : array) ++count;
        }
        const std::size_t first = reserveChildren(at, JsonValue::Kind::array, count);
        std::size_t index = first;
        for (simdjson::dom::element child : array) build(child, index++);
        return;
      }
      case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object object = element.get_object().value_unsafe();
        std::size_t count = object.size();
        if (count == saturatedCount) {
          count = 0;
          for ([[maybe_unused]] const auto& member : object) ++count;
        }
        const std::size_t first = reserveChildren(at, JsonValue::Kind::object, count);
        std::size_t index = first;
        for (const auto& member : object) {
          // The name lives in the member's own node; build fills the other fields and leaves it
          // alone.
          nodes[index].keyData = member.key.data();
          nodes[index].keySize = static_cast<std::uint32_t>(member.key.size());
          build(member.value, index++);
        }
        return;
      }
    }
  }

  // Appends the whole block of children before any of them is built, which keeps siblings
  // contiguous while grandchildren land behind them. For `[[1,2],3]` the root is node 0, its
  // children are 1 and 2, and the inner 1 and 2 become nodes 3 and 4.
  std::size_t reserveChildren(std::size_t at, JsonValue::Kind kind, std::size_t count) {
    const std::size_t first = nodes.size();
    nodes[at].kind = kind;
    nodes[at].firstChild = static_cast<std::uint32_t>(first);
    nodes[at].count = static_cast<std::uint32_t>(count);
    nodes.resize(first + count);
    return first;
  }

  // The tree parser stops without saying where; the streaming parser is asked instead, and also
  // tells whether the only fault was an integer too wide for 64 bits.
  std::expected<simdjson::dom::element, DecodingError> recover(std::size_t length, simdjson::error_code error) {
    if (error == simdjson::UTF8_ERROR) {
      return std::unexpected(notJson(describe(error), firstIllFormedUtf8(std::string_view(buffer.data(), length))));
    }
    if (error == simdjson::DEPTH_ERROR) return std::unexpected(notJson(describe(error), std::nullopt));
    simdjson::ondemand::parser streaming;
    ErrorLocator locator(buffer.data(), length);
    if (const auto streamingError = locator.walk(streaming, buffer.size())) {
      const std::optional<std::size_t> offset = locator.offset();
      if (streamingError == simdjson::NUMBER_ERROR && offset && *offset < length) {
        const std::string_view token = tokenAt(buffer.data(), length, *offset);
        double value = 0;
        // Tells a well-formed number too large for a double, such as 1e999, from a malformed one:
        // for `1.2.3` from_chars reads 1.2 without an error, and the general wording below is
        // used.
        if (std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc::result_out_of_range) {
          return std::unexpected(notJson("number out of range", offset));
        }
      }
      // A wide integer stops the tree parser before the fault the streaming parser found.
      const auto cause = error == simdjson::NUMBER_ERROR ? streamingError : error;
      // For other tree errors the cause is the tree parser's, while the offset comes from the
      // streaming parser.
      return std::unexpected(notJson(describe(cause), offset));
    }
    // The streaming parser accepted the text, so there is no position to report; only wide
    // integers can be repaired.
    if (error != simdjson::NUMBER_ERROR || locator.wideIntegerEnds().empty()) {
      return std::unexpected(notJson(describe(error), std::nullopt));
    }
    std::string widened;
    widened.reserve(length + 2 * locator.wideIntegerEnds().size() + simdjson::SIMDJSON_PADDING);
    std::size_t copied = 0;
    // Copies the text up to each integer's end, then adds the fraction: `[18446744073709551616,1]`
    // has its end at 21 and becomes `[18446744073709551616.0,1]`.
    for (const std::size_t end : locator.wideIntegerEnds()) {
      widened.append(buffer, copied, end - copied);
      widened += ".0";
      copied = end;
    }
    widened.append(buffer, copied, length - copied);
    // Taken before the padding is appended, so that the parser sees only the text.
    const std::size_t widenedLength = widened.size();
    widened.append(simdjson::SIMDJSON_PADDING, '\0');
    // The locator's pointers into the old buffer go stale here, so it must not be used after this.
    buffer = std::move(widened);
    simdjson::dom::element root;
    if (const auto again = parseTree(widenedLength, root)) {
      // Positions in the widened text no longer match the caller's, so no offset is given.
      return std::unexpected(notJson(describe(again), std::nullopt));
    }
    return root;
  }
};

JsonDocument::JsonDocument(std::size_t maxSize) : impl_(std::make_unique<Impl>(maxSize)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to destroy
// it.
JsonDocument::~JsonDocument() = default;
// Only the Impl pointer changes hands, so values already taken stay valid with the new owner. The
// moved-from document has no Impl and must be assigned a document before it parses again.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

std::expected<JsonValue, DecodingError> JsonDocument::parse(std::string_view text) {
  Impl& impl = *impl_;
  // Done before the size check, so even a refused text ends the validity of earlier values.
  impl.nodes.clear();
  // The second limit holds whatever maxSize is, because nodes keep sizes and child indices in 32
  // bits. Each value takes at least one byte of text, so the node count stays within it too.
  if (text.size() > impl.maxSize || text.size() > std::numeric_limits<std::uint32_t>::max()) {
    return std::unexpected(notJson("document too large", std::nullopt));
  }
  try {
    impl.load(text);
    simdjson::dom::element root;
    if (const auto error = impl.parseTree(text.size(), root)) {
      auto recovered = impl.recover(text.size(), error);
      if (!recovered) return std::unexpected(std::move(recovered.error()));
      root = *recovered;
    }
    // Makes the root's slot, which build expects to find at index 0.
    impl.nodes.resize(1);
    impl.build(root, 0);
  } catch (const std::bad_alloc&) {
    // Drops a half-built list, so that running out of memory is an ordinary error.
    impl.nodes.clear();
    return std::unexpected(notJson("out of memory", std::nullopt));
  }
  // The pointers are taken only now because the list can move while build grows it. The first is
  // the base for child indices, the second the root.
  return JsonValue(impl.nodes.data(), impl.nodes.data());
}

}  // namespace platform
