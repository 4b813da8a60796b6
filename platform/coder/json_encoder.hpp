#pragma once

#include <expected>
#include <string>

#include "platform/coder/coding_path.hpp"
#include "platform/coder/encoder.hpp"
#include "platform/coder/encoding_error.hpp"
#include "platform/coder/json_writer.hpp"

namespace platform {

/// Encodes values as compact JSON: keys in the order written, shortest round-trip numbers.
class JsonEncoder {
 public:
  /// The JSON text of `value`, or the first write that failed; nothing partial is returned.
  /// Errors name their path from `base`, for a value that will sit inside a larger document.
  template <Encodable T>
  [[nodiscard]] static std::expected<std::string, EncodingError> encode(const T& value, const CodingPath& base = {}) {
    std::string json;
    json.reserve(128);  // most activity data fits, so one allocation serves
    if (auto written = encodeInto(json, value, base); !written) return std::unexpected(std::move(written.error()));
    return json;
  }

  /// Appends the JSON text of `value` to `out`, so that one buffer serves many values; on failure
  /// `out` is left as it was.
  template <Encodable T>
  [[nodiscard]] static std::expected<void, EncodingError> encodeInto(std::string& out, const T& value,
                                                                     const CodingPath& base = {}) {
    const std::size_t start = out.size();
    JsonWriter writer(out);
    Encoder encoder(writer, &base, nullptr);
    auto written = encoder.encode(value);
    if (written) written = encoder.finish();
    if (!written) out.resize(start);
    return written;
  }
};

}  // namespace platform
