// Arbitrary bytes, arriving in arbitrary pieces, split into request lines: the lines are the
// stream's newline-separated parts (a carriage return before the newline dropped), a line past
// the limit is reported as too long instead of being held, and a line said to be buffered
// comes without waiting for the source.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.hpp"
#include "platform/widget/host/line_reader.hpp"

namespace {

// Splits the same stream twice, once by a plain search over the whole string and once through
// platform::LineReader, and compares the results line by line. The length limit, chunk size and
// read sizes are drawn from the input first, and what is left becomes the stream. The reader pulls
// that stream through a callback that shares its offset and read counter with the checking loop,
// so the loop can tell whether a line cost another read.
struct ExpectedLine {
  std::string text;
  std::size_t rawLength = 0;
};

// A newline at the very end opens no further line, while an unterminated rest counts as one:
// "a\r\n\nb" gives "a" (raw length 2), "" and "b".
std::vector<ExpectedLine> expectedLines(std::string_view stream) {
  std::vector<ExpectedLine> lines;
  while (!stream.empty()) {
    const std::size_t end = stream.find('\n');
    ExpectedLine line{std::string(stream.substr(0, end)), 0};
    line.rawLength = line.text.size();
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    lines.push_back(std::move(line));
    stream = end == std::string_view::npos ? std::string_view() : stream.substr(end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t maxLineLength = input.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::size_t chunkSize = input.ConsumeIntegralInRange<std::size_t>(0, 32);
  std::vector<std::size_t> pieces;
  for (std::size_t i = input.ConsumeIntegralInRange<std::size_t>(1, 8); i > 0; --i) {
    pieces.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 40));
  }
  const std::string stream = input.ConsumeRemainingBytesAsString();

  std::size_t offset = 0;
  std::size_t reads = 0;
  platform::LineReader reader(
      [&](char* buffer, std::size_t room) -> std::ptrdiff_t {
        // The smallest of three wins: the room offered, the next piece size in rotation, the bytes
        // left. Pieces are at least 1, so with room to fill, 0 comes back only once the stream is
        // used up.
        const std::size_t count = std::min({room, pieces[reads++ % pieces.size()], stream.size() - offset});
        stream.copy(buffer, count, offset);
        offset += count;
        return static_cast<std::ptrdiff_t>(count);
      },
      maxLineLength, chunkSize);

  const std::vector<ExpectedLine> expected = expectedLines(stream);
  std::size_t index = 0;
  bool buffered = false;
  for (;;) {
    const std::size_t readsBefore = reads;
    const auto line = reader.next();
    if (buffered) {
      fuzz::check(line.has_value() && reads == readsBefore, "a buffered line comes without reading more");
    }
    if (!line) break;
    fuzz::check(index < expected.size(), "no more lines than the stream holds");
    const ExpectedLine& wanted = expected[index++];
    // Measured without the carriage return: with a limit of 3, "abc\r\n" still fits though its raw
    // length is 4.
    const bool tooLong = wanted.text.size() > maxLineLength;
    fuzz::check(line->tooLong == tooLong, "a line is too long exactly when it passes the limit", wanted.text);
    if (tooLong) {
      fuzz::check(line->text.empty(), "a line too long is not held");
      // Either count is accepted, with or without the dropped carriage return.
      fuzz::check(line->length == wanted.text.size() || line->length == wanted.rawLength,
                  "a line too long reports its length");
    } else {
      fuzz::check(line->text == wanted.text, "a line is the stream's text up to its newline", wanted.text);
      fuzz::check(line->length == wanted.text.size(), "a line reports its length");
    }
    // Asked after each line and held against the next round, where next() must deliver without
    // raising the read count.
    buffered = reader.hasBufferedLine();
  }
  fuzz::check(index == expected.size(), "every line of the stream comes out");
  fuzz::check(offset == stream.size(), "the whole stream is read");
  return 0;
}
