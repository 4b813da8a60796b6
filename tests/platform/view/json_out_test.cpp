#include "platform/view/json_out.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform::json_out {
namespace {

// Every length through each way of copying (one to three bytes, four to seven, eight to
// sixteen, longer), each byte its own, into a buffer that must stay untouched past the copy.
TEST(CopyBytes, CopiesExactlyTheBytesAtEveryLength) {
  std::string source;
  for (int i = 0; i < 80; ++i) source += static_cast<char>('!' + i);
  for (std::size_t length = 0; length <= source.size(); ++length) {
    std::string buffer(source.size() + 16, '.');
    const char* end = copyBytes(buffer.data(), std::string_view(source).substr(0, length));
    EXPECT_EQ(end, buffer.data() + length) << length;
    EXPECT_EQ(buffer.substr(0, length), source.substr(0, length)) << length;
    EXPECT_EQ(buffer.substr(length), std::string(buffer.size() - length, '.')) << "written past " << length;
  }
}

}  // namespace
}  // namespace platform::json_out
