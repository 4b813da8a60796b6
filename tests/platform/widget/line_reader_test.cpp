/*
 * Checks that a byte stream is split into the same lines however its source cuts it up, with a
 * limit on line length and a bound on the memory held. Most tests feed the reader from
 * ChunkedSource, which serves a string piece by piece and reports its end as a read of 0 bytes;
 * one uses a source that fails with -1. Lines are pulled with next() until it gives none, and
 * failed() then tells an error from a normal end.
 */
#include "platform/widget/host/line_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

// A source that hands out `input` at most `step` bytes per read, and records the largest
// buffer it was asked to fill.
struct ChunkedSource {
  std::string input;
  std::size_t step;
  std::size_t offset = 0;

  // The callable captures this, so the ChunkedSource must stay where it is and outlive the reader
  // that uses it.
  LineReader::Source source() {
    return [this](char* buffer, std::size_t size) -> std::ptrdiff_t {
      // The smallest of buffer room, step and bytes left: room 3, step 5 and 4 left gives 3. Once
      // the input is used up the count is 0, the end of input.
      const std::size_t count = std::min({size, step, input.size() - offset});
      std::copy_n(input.data() + offset, count, buffer);
      offset += count;
      return static_cast<std::ptrdiff_t>(count);
    };
  }
};

struct ReadLine {
  std::string text;
  std::size_t length;
  bool tooLong;
  friend bool operator==(const ReadLine&, const ReadLine&) = default;
};

std::vector<ReadLine> readAll(const std::string& input, std::size_t step, std::size_t limit, std::size_t chunk) {
  ChunkedSource source{input, step};
  LineReader reader(source.source(), limit, chunk);
  std::vector<ReadLine> lines;
  while (const auto line = reader.next()) lines.push_back({std::string(line->text), line->length, line->tooLong});
  // Each text was copied into a string before the following next(), so these results do not depend
  // on the reader's buffer.
  return lines;
}

TEST(LineReaderTest, SplitsLinesWhateverTheChunking) {
  const std::string input = "{\"a\":1}\n\nsecond\r\nlast without newline";
  const std::vector<ReadLine> expected = {
      {"{\"a\":1}", 7, false},
      {"", 0, false},
      {"second", 6, false},
      {"last without newline", 20, false},
  };
  // At step 1 the carriage return and newline of the third line arrive in separate reads, yet the
  // line must still be "second" with length 6.
  for (const std::size_t step : {1u, 2u, 5u, 1000u}) {
    for (const std::size_t chunk : {1u, 3u, 64u}) {
      SCOPED_TRACE("step " + std::to_string(step) + ", chunk " + std::to_string(chunk));
      EXPECT_EQ(readAll(input, step, 100, chunk), expected);
    }
  }
}

TEST(LineReaderTest, RefusesLinesOverTheLimitAndKeepsReadingAfterThem) {
  const std::string atLimit(16, 'a');
  const std::string overLimit(17, 'b');
  const std::string huge(10000, 'c');
  // A carriage return before the newline counts neither towards the limit nor in the length
  // reported, whether the line is kept or too long.
  const std::string input = atLimit + "\n" + overLimit + "\n" + huge + "\nok\n" + atLimit + "\r\n" + overLimit +
                            "\r\n" + huge + "\r\n" + huge;
  // A refused line has empty text but its full length: at limit 16, sixteen characters are kept
  // and seventeen give {"", 17, true}. The last line is refused in the same way although no
  // newline ends it.
  const std::vector<ReadLine> expected = {
      {atLimit, 16, false}, {"", 17, true}, {"", 10000, true}, {"ok", 2, false},
      {atLimit, 16, false}, {"", 17, true}, {"", 10000, true}, {"", 10000, true},
  };
  for (const std::size_t step : {1u, 7u, 4096u}) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(readAll(input, step, 16, 8), expected);
  }
}

TEST(LineReaderTest, HoldsNoMoreThanAChunkAndALineAtTheLimit) {
  ChunkedSource source{std::string(1 << 20, 'x') + "\nshort\n", 1 << 16};
  LineReader reader(source.source(), 1024, 4096);
  const auto huge = reader.next();
  ASSERT_TRUE(huge.has_value());
  EXPECT_TRUE(huge->tooLong);
  EXPECT_EQ(huge->length, 1u << 20);
  // One chunk plus twice the limit is 6144 bytes, while the line was 1048576 long, so its length
  // must be counted without storing it.
  EXPECT_LE(reader.heldBytes(), 4096u + 2048u);
  EXPECT_EQ(reader.next()->text, "short");
}

TEST(LineReaderTest, EndsAtTheFirstFailedRead) {
  int calls = 0;
  LineReader reader([&](char* buffer, std::size_t) -> std::ptrdiff_t {
    if (++calls == 1) {
      buffer[0] = 'x';
      return 1;
    }
    return -1;
  });
  const auto line = reader.next();
  ASSERT_TRUE(line.has_value());
  // The byte that arrived before the failure is still delivered as a line.
  EXPECT_EQ(line->text, "x");
  EXPECT_FALSE(reader.next().has_value());
  EXPECT_FALSE(reader.next().has_value());
  // One read gave the byte and one failed; the two later next() calls must not ask the source
  // again.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(reader.failed());

  ChunkedSource ended{"x\n", 1};
  LineReader complete(ended.source());
  while (complete.next()) {
  }
  EXPECT_FALSE(complete.failed());
}

TEST(LineReaderTest, TellsWhetherAWholeLineIsBuffered) {
  // A single read can deliver all 11 bytes, so "two" is already buffered once "one" has been
  // returned.
  ChunkedSource source{"one\ntwo\nthr", 100};
  LineReader reader(source.source(), 100, 100);
  EXPECT_FALSE(reader.hasBufferedLine());
  ASSERT_EQ(reader.next()->text, "one");
  EXPECT_TRUE(reader.hasBufferedLine());
  ASSERT_EQ(reader.next()->text, "two");
  // The rest, "thr", has no newline, so it is not yet a whole line and next() has to go back to
  // the source.
  EXPECT_FALSE(reader.hasBufferedLine());
  ASSERT_EQ(reader.next()->text, "thr");
  EXPECT_FALSE(reader.next().has_value());
}

}  // namespace
}  // namespace platform
