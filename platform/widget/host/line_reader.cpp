#include "platform/widget/host/line_reader.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

LineReader::LineReader(Source source, std::size_t maxLineLength, std::size_t chunkSize)
    : source_(std::move(source)), maxLineLength_(maxLineLength), chunk_(std::max<std::size_t>(chunkSize, 1)) {
  line_.reserve(std::min<std::size_t>(maxLineLength_ + 1, 64 * 1024));
}

bool LineReader::fill() {
  if (ended_) return false;
  const std::ptrdiff_t count = source_(chunk_.data(), chunk_.size());
  if (count <= 0) {
    ended_ = true;
    failed_ = count < 0;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  return true;
}

bool LineReader::hasBufferedLine() const noexcept {
  return std::memchr(chunk_.data() + begin_, '\n', end_ - begin_) != nullptr;
}

std::optional<LineReader::Line> LineReader::next() {
  line_.clear();
  std::size_t length = 0;
  bool tooLong = false;
  bool sawAnything = false;
  char lastByte = '\0';
  for (;;) {
    if (begin_ == end_ && !fill()) {
      if (!sawAnything) return std::nullopt;
      break;  // a last line without a newline
    }
    sawAnything = true;
    const char* start = chunk_.data() + begin_;
    const std::size_t available = end_ - begin_;
    const void* newline = std::memchr(start, '\n', available);
    const std::size_t take =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : available;
    length += take;
    if (take > 0) lastByte = start[take - 1];
    if (!tooLong) {
      // A carriage return before the newline doesn't count towards the limit.
      if (length > maxLineLength_ + 1) {
        tooLong = true;
        line_.clear();
      } else {
        line_.append(start, take);
      }
    }
    begin_ += take;
    if (newline != nullptr) {
      ++begin_;
      break;
    }
  }
  // A carriage return before the newline is no part of the line, nor of its length, whether
  // the line is kept or was too long.
  if (lastByte == '\r') {
    --length;
    if (!tooLong) line_.pop_back();
  }
  if (length > maxLineLength_) tooLong = true;
  if (tooLong) {
    line_.clear();
    return Line{std::string_view(), length, true};
  }
  return Line{std::string_view(line_), length, false};
}

}  // namespace platform
