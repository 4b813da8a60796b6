// The least a line process can do: for every line read on standard input, write one answer
// line of BRINDLEX_ANSWER_BYTES bytes (newline included) on standard output. Answers to lines
// that arrived together go out in one write, as the extension process does. The process
// benchmark runs it beside the extension process to show what the pipes alone cost.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

bool writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

int main() {
  const char* size = std::getenv("BRINDLEX_ANSWER_BYTES");
  const long bytes = size != nullptr ? std::strtol(size, nullptr, 10) : 0;
  std::string answer(static_cast<std::size_t>(bytes > 1 ? bytes - 1 : 0), 'x');
  answer += '\n';
  char buffer[1 << 16];
  std::string pending;
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return 0;
    for (ssize_t i = 0; i < count; ++i) {
      if (buffer[i] == '\n') pending += answer;
    }
    if (!writeAll(pending)) return 0;
    pending.clear();
  }
}
