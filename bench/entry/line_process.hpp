#pragma once

// A line process with pipes to its standard input and output, driven from outside as a widget
// host drives the extension: the process benchmarks and the speed table share it.

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/piped_child.hpp"

namespace bench {

/// A line process (the extension by default) with pipes to its standard input and output.
class Process {
 public:
  explicit Process(const char* executable, const std::optional<std::vector<std::string>>& environment = std::nullopt)
      : child_(executable, environment) {
    if (!child_.started()) std::abort();
  }
  // Closing its pipes ends the process; reap it rather than kill it.
  ~Process() {
    child_.closeInput();
    child_.closeOutput();
    child_.wait();
  }

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = ::write(child_.input(), bytes.data(), bytes.size());
      if (count <= 0) std::abort();
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }
  void closeInput() { child_.closeInput(); }
  /// Reads until `lines` more newlines have arrived.
  void readLines(std::size_t lines) {
    while (lines > 0) {
      const ssize_t count = ::read(child_.output(), buffer_, sizeof buffer_);
      if (count <= 0) std::abort();
      for (ssize_t i = 0; i < count; ++i) lines -= buffer_[i] == '\n' ? 1 : 0;
    }
  }

 private:
  testing_support::PipedChild child_;
  char buffer_[1 << 16];
};

}  // namespace bench
