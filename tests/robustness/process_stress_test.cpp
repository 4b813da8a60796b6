// Feeds the built extension process a long, seeded stream of valid, mutated and random request
// lines, as a misbehaving widget host might: every line must get exactly one well-formed
// response, the process must survive to the end of its input and exit 0, and its memory must
// not grow with the number of lines answered.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coder/json_document.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/piped_child.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t firstPhaseLines = 2'000;
constexpr std::size_t totalLines = 20'000;
// Long enough for a slow sanitizer build to answer what it was sent; a hang fails instead.
constexpr auto answerTimeout = std::chrono::seconds(60);

constexpr bool underSanitizer =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// Lines keep coming until the count is reached or this much time has passed. Memory is
// compared only without a sanitizer, over the whole count, so there a busy machine is given
// the time to reach it (a quiet one takes a few seconds) rather than failing the test.
constexpr auto feedingTime = underSanitizer ? std::chrono::seconds(20) : std::chrono::seconds(180);

/// One generated line, and what its answer must say when that is known in advance.
struct RequestLine {
  std::string text;
  /// The id the response must carry, for a request sent as generated.
  std::optional<std::int64_t> id;
  /// Whether the response must be a success, for a request sent as generated.
  std::optional<bool> succeeds;
};

/// A deterministic stream of request lines: valid requests of every operation, the same with
/// bytes flipped, cut, repeated or inserted, random bytes, empty and overlong lines.
class RequestStream {
 public:
  explicit RequestStream(std::uint64_t seed) : random_(seed) {}

  RequestLine next(std::int64_t id) {
    const std::uint64_t roll = below(100);
    if (roll < 45) return valid(id);
    if (roll < 80) return {mutated(valid(id).text), std::nullopt, std::nullopt};
    if (roll < 95) return {randomBytes(below(200)), std::nullopt, std::nullopt};
    if (roll < 99) return {std::string(), std::nullopt, false};
    // Past the host's line limit: refused without being held whole.
    return {std::string(70 * 1024 + below(4096), 'x'), std::nullopt, false};
  }

 private:
  std::uint64_t below(std::uint64_t bound) { return random_() % bound; }

  template <std::size_t N>
  std::string_view pick(const std::string_view (&choices)[N]) {
    return choices[below(N)];
  }

  std::string number() {
    switch (below(6)) {
      case 0: return "0";
      case 1: return "-0.0";
      case 2: return std::to_string(below(100000));
      case 3: return std::to_string(below(100000)) + "." + std::to_string(below(1000));
      case 4: return "1e" + std::to_string(below(309));
      default: return "-" + std::to_string(below(4000));
    }
  }

  std::string text() {
    static constexpr std::string_view pieces[] = {
        "Interview",      "",          "Caf\\u00e9", "\\\"q\\\"",           "\\n", "\xe2\x80\xa6",
        "\\ud83c\\udf99", "Sitzung 4", "\\u0000",    "long long long title"};
    std::string out;
    for (std::uint64_t i = below(4); i > 0; --i) out += pick(pieces);
    return out;
  }

  RequestLine valid(std::int64_t id) {
    static constexpr std::string_view families[] = {"systemSmall", "systemMedium", "accessoryCircular",
                                                    "accessoryRectangular", "accessoryInline"};
    static constexpr std::string_view phases[] = {"recording", "paused", "interrupted", "saving", "saved"};
    static constexpr std::string_view intents[] = {"PauseRecordingIntent", "ResumeRecordingIntent",
                                                   "StopRecordingIntent"};
    static constexpr std::string_view versions[] = {"16.1", "16.4", "17.0", "18.2.1"};
    static constexpr std::string_view locales[] = {"en", "de", "de-CH", "fr_FR", "ja"};
    static constexpr std::string_view timelineOps[] = {"placeholder", "snapshot", "timeline", "render"};
    const std::string start = "{\"id\":" + std::to_string(id) + ",";
    const std::string environment =
        ",\"systemVersion\":\"" + std::string(pick(versions)) + "\",\"locale\":\"" + std::string(pick(locales)) + "\"";
    switch (below(5)) {
      case 0: return {start + "\"op\":\"describe\"" + environment + "}", id, true};
      case 1:
        return {start + "\"op\":\"" + std::string(pick(timelineOps)) +
                    "\",\"kind\":\"org.example.brindlex.StartRecording\",\"family\":\"" + std::string(pick(families)) +
                    "\"" + environment + "}",
                id, true};
      case 2: return {start + "\"op\":\"perform\",\"intent\":\"" + std::string(pick(intents)) + "\"}", id, true};
      default: {
        std::string state = "{\"phase\":\"" + std::string(pick(phases)) + "\",\"elapsed\":" + number();
        if (below(2) == 0) state += ",\"runningSince\":" + number();
        if (below(2) == 0) state += ",\"detail\":\"" + text() + "\"";
        state += "}";
        return {start + "\"op\":\"activity\",\"attributes\":{\"title\":\"" + text() + "\"},\"contentState\":" + state +
                    environment + "}",
                id, true};
      }
    }
  }

  std::string mutated(std::string line) {
    for (std::uint64_t edits = 1 + below(4); edits > 0 && !line.empty(); --edits) {
      const std::size_t at = below(line.size());
      switch (below(5)) {
        case 0: line[at] = static_cast<char>(line[at] ^ (1 << below(8))); break;
        case 1: line.erase(at, 1 + below(8)); break;
        case 2: line.resize(at); break;
        case 3: line.insert(at, line.substr(at, below(32))); break;
        default: line.insert(at, randomBytes(1 + below(6))); break;
      }
    }
    // A newline would split the line in two; the count of answers would no longer be known.
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    return line;
  }

  std::string randomBytes(std::size_t count) {
    std::string out(count, '\0');
    for (char& c : out) {
      c = static_cast<char>(below(256));
      if (c == '\n') c = '\r';
    }
    return out;
  }

  std::mt19937_64 random_;
};

/// Memory figures of a running process, from /proc/<pid>/status, in KiB.
struct MemoryFigures {
  long residentKib = -1;
  long peakResidentKib = -1;
};

MemoryFigures memoryOf(pid_t pid) {
  MemoryFigures figures;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) figures.residentKib = std::stol(line.substr(6));
    if (line.starts_with("VmHWM:")) figures.peakResidentKib = std::stol(line.substr(6));
  }
  return figures;
}

/// The extension process with pipes to its standard input and output, both non-blocking.
class ExtensionProcess {
 public:
  ExtensionProcess() : child_(test_paths::widgetsExecutable) {
    if (!child_.started()) return;
    in_ = child_.input();
    out_ = child_.output();
    ::fcntl(in_, F_SETFL, O_NONBLOCK);
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
  }

  [[nodiscard]] bool started() const { return child_.started(); }
  [[nodiscard]] pid_t pid() const { return child_.pid(); }

  /// Writes `bytes` while reading what comes back, until everything is written and `lines`
  /// response lines have arrived in all (or the output ends, or time runs out).
  /// Returns false when the output ended or the time ran out first.
  bool exchange(std::string_view bytes, std::size_t lines, std::vector<std::string>& responses) {
    const auto deadline = Clock::now() + answerTimeout;
    while (!bytes.empty() || responses.size() < lines) {
      pollfd fds[2] = {{out_, POLLIN, 0}, {bytes.empty() ? -1 : in_, POLLOUT, 0}};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      const int ready = ::poll(fds, 2, static_cast<int>(left));
      if (ready < 0 && errno != EINTR) return false;
      if (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) {
        const ssize_t count = ::write(in_, bytes.data(), bytes.size());
        if (count < 0 && errno != EAGAIN && errno != EINTR) return false;  // the process is gone
        if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
      }
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        if (!readAvailable(responses)) return false;
      }
    }
    return true;
  }

  void closeInput() {
    child_.closeInput();
    in_ = -1;
  }

  /// Reads to the end of the output, then the exit status; nullopt if it doesn't end in time.
  std::optional<int> finish(std::vector<std::string>& responses) {
    closeInput();
    const auto deadline = Clock::now() + answerTimeout;
    for (;;) {
      pollfd fd{out_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      if (::poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) return std::nullopt;
      if (!readAvailable(responses)) break;
    }
    return child_.wait();
  }

 private:
  // False once the output has ended.
  bool readAvailable(std::vector<std::string>& responses) {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t count = ::read(out_, buffer, sizeof buffer);
      if (count == 0) return false;
      if (count < 0) return errno == EAGAIN || errno == EINTR;
      for (ssize_t i = 0; i < count; ++i) {
        if (buffer[i] == '\n') {
          responses.push_back(std::move(partial_));
          partial_.clear();
        } else {
          partial_ += buffer[i];
        }
      }
    }
  }

  testing_support::PipedChild child_;
  // The child's pipes, non-blocking; in_ is -1 once the input is closed.
  int in_ = -1;
  int out_ = -1;
  std::string partial_;
};

/// Checks one response against its request; returns what was wrong, or nothing.
std::optional<std::string> faultIn(platform::JsonDocument& document, const RequestLine& request,
                                   const std::string& response) {
  const auto root = document.parse(response);
  if (!root.has_value() || root->kind() != platform::JsonValue::Kind::object) return "not a JSON object";
  const auto id = root->find("id");
  const auto ok = root->find("ok");
  if (!id) return "no id";
  if (!ok || !ok->boolean()) return "no ok";
  if (*ok->boolean() ? !root->find("result") : !root->find("error")) return "no result or error";
  if (request.id && id->integer() != request.id) return "the id isn't the request's";
  if (request.succeeds && *ok->boolean() != *request.succeeds) return "unexpected outcome";
  return std::nullopt;
}

TEST(ExtensionProcessStress, AnswersEveryLineOfALongBadStreamAndKeepsItsMemoryFlat) {
  ::signal(SIGPIPE, SIG_IGN);  // a process that died must fail the test, not end it
  ExtensionProcess process;
  ASSERT_TRUE(process.started()) << "could not start " << test_paths::widgetsExecutable;

  RequestStream stream(0x5eed'b21d'1e70'0001);
  std::vector<RequestLine> requests;
  std::vector<std::string> responses;
  const auto stopFeeding = Clock::now() + feedingTime;

  // Lines go out in batches, each answered before the next, so that the memory figures are
  // read between batches while the process idles.
  constexpr std::size_t batch = 250;
  std::optional<MemoryFigures> afterFirstPhase;
  while (requests.size() < totalLines && Clock::now() < stopFeeding) {
    std::string bytes;
    for (std::size_t i = 0; i < batch; ++i) {
      requests.push_back(stream.next(static_cast<std::int64_t>(requests.size())));
      bytes += requests.back().text;
      bytes += '\n';
    }
    ASSERT_TRUE(process.exchange(bytes, requests.size(), responses))
        << "the process stopped answering after " << responses.size() << " of " << requests.size() << " lines";
    if (!afterFirstPhase && requests.size() >= firstPhaseLines) afterFirstPhase = memoryOf(process.pid());
  }
  const MemoryFigures atEnd = memoryOf(process.pid());

  const std::optional<int> status = process.finish(responses);
  ASSERT_TRUE(status.has_value()) << "the process did not end at the end of its input";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "exit status " << *status;
  ASSERT_EQ(responses.size(), requests.size()) << "every line gets exactly one response";

  platform::JsonDocument document;
  std::size_t faults = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (const auto fault = faultIn(document, requests[i], responses[i])) {
      if (++faults <= 10) {
        ADD_FAILURE() << "line " << i << ": " << *fault << "\n  request: " << requests[i].text.substr(0, 300)
                      << "\n  response: " << responses[i].substr(0, 300);
      }
    }
  }
  EXPECT_EQ(faults, 0u);

  ASSERT_TRUE(afterFirstPhase.has_value());
  std::printf("answered %zu lines; VmHWM %ld KiB after %zu lines, %ld KiB after all; VmRSS %ld -> %ld KiB\n",
              requests.size(), afterFirstPhase->peakResidentKib, firstPhaseLines, atEnd.peakResidentKib,
              afterFirstPhase->residentKib, atEnd.residentKib);
  // A sanitizer's quarantine and shadow memory grow with the work done, not with what is kept;
  // there the sanitizer itself watches for leaks.
  if (underSanitizer) {
    std::printf("memory figures not compared under a sanitizer\n");
    return;
  }
  ASSERT_GE(requests.size(), 5 * firstPhaseLines) << "too few lines in the time given to compare memory";
  // Ten times the lines may cost a little allocator slack, never memory per line.
  constexpr long marginKib = 1024;
  EXPECT_LE(atEnd.peakResidentKib, afterFirstPhase->peakResidentKib + marginKib);
  EXPECT_LE(atEnd.residentKib, afterFirstPhase->residentKib + marginKib);
}

}  // namespace
