// Runs the built extension process from outside, as a widget host does: requests on its
// standard input, one response a line on its standard output, exit status 0 at the end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/coder/json_document.hpp"
#include "platform/core/date.hpp"
#include "tests/support/build_paths.hpp"
#include "tests/support/piped_child.hpp"

namespace brindlex {
namespace {

/// The extension process with pipes to its standard input and output.
class ExtensionProcess {
 public:
  /// Starts it with this process's environment, the locale variables replaced by `locale`.
  explicit ExtensionProcess(std::vector<std::string> locale = {})
      : child_(test_paths::widgetsExecutable, environment(std::move(locale))) {
    // Thrown because gtest's ASSERT macros can't be used in a constructor; the exception fails the
    // test that tried to build the object.
    if (!child_.started()) throw std::runtime_error(std::string("could not start ") + test_paths::widgetsExecutable);
  }

  // A test may leave early with the process still running. Both pipes are closed before the wait,
  // so that a process reading sees the end of its input and one stuck on a full output pipe has
  // its write fail; waiting first could block forever.
  ~ExtensionProcess() {
    child_.closeInput();
    child_.closeOutput();
    if (child_.pid() > 0) waitForExit();
  }

  // A write may take part of the bytes, so the loop goes on with the rest. It blocks while the
  // pipe is full, so a long exchange needs someone reading the answers meanwhile. A failed
  // assertion leaves this function, not the test that called it.
  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = ::write(child_.input(), bytes.data(), bytes.size());
      ASSERT_GT(count, 0) << std::strerror(errno);
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }

  void closeOutput() { child_.closeOutput(); }
  void closeInput() { child_.closeInput(); }

  /// The next response line, or none at the end of the output.
  std::optional<std::string> readLine() {
    // One read can bring several lines or half of one. Bytes after the newline stay in buffer_ for
    // the next call: a chunk of "a\nb" returns "a" and keeps "b" until its own newline arrives. At
    // the end of the output, or on a read error, an unfinished rest is not returned.
    for (;;) {
      if (const std::size_t newline = buffer_.find('\n'); newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return line;
      }
      char chunk[4096];
      const ssize_t count = ::read(child_.output(), chunk, sizeof chunk);
      if (count <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(count));
    }
  }

  /// Its exit status, once it has ended; -1 when it was ended by a signal.
  int waitForExit() {
    const std::optional<int> status = child_.wait();
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
  }

  /// The most memory it has held so far, in kB.
  long peakResidentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(child_.pid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      // VmHWM is Linux's high-water mark for resident memory. The label with its colon is 6
      // characters long, and stol skips the blanks before the number and stops at the unit after
      // it.
      if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return -1;
  }

 private:
  // This process's environment with `locale` in place of its locale variables.
  static std::vector<std::string> environment(std::vector<std::string> locale) {
    std::vector<std::string> variables = std::move(locale);
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view text(*variable);
      if (text.starts_with("LC_") || text.starts_with("LANG=")) continue;
      variables.emplace_back(text);
    }
    return variables;
  }

  testing_support::PipedChild child_;
  std::string buffer_;
};

/// The parts of a response a test looks at.
struct Response {
  std::string id;  // as written
  bool ok = false;
  std::string errorKind;
  std::string parameter;
  std::string codingPath;  // keys joined by dots
  std::string raw;
};

Response parse(const std::string& line) {
  Response response;
  response.raw = line;
  platform::JsonDocument document;
  const auto root = document.parse(line);
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value. An
  // unreadable line gives a Response with raw alone filled in.
  EXPECT_TRUE(root.has_value()) << line;
  if (!root) return response;
  // A string id gets its quotes back, so that 6 and "6" compare as different ids.
  const platform::JsonValue id = *root->find("id");
  if (id.isNull())
    response.id = "null";
  else if (const auto text = id.string())
    response.id = "\"" + std::string(*text) + "\"";
  else if (const auto number = id.integer())
    response.id = std::to_string(*number);
  response.ok = root->find("ok")->boolean().value_or(false);
  if (!response.ok) {
    const platform::JsonValue error = *root->find("error");
    response.errorKind = std::string(error.find("kind")->string().value_or(""));
    response.parameter = std::string(error.find("parameter")->string().value_or(""));
    const platform::JsonValue path = *error.find("codingPath");
    for (std::size_t i = 0; i < path.size(); ++i) {
      response.codingPath += (i > 0 ? "." : "") + std::string(*path.at(i).string());
    }
  }
  return response;
}

const std::string kind = "org.example.brindlex.StartRecording";

TEST(ExtensionProcessTest, AnswersASessionOfGoodAndBadLinesInOrderAndExitsZero) {
  struct Exchange {
    std::string request;
    std::string id;
    std::string errorKind;  // empty for success
    std::string parameter = "";
    std::string codingPath = "";
  };
  // 71,680 letters plus 34 characters around them make 71,714 bytes, the size that the refusal's
  // message must name further down.
  const std::string longLine = R"({"id":99,"op":"describe","pad":")" + std::string(70 * 1024, 'x') + "\"}";
  // The order matters, as answers are matched to requests by position. The expected id is null
  // where the request has none, can't be parsed or is too long, even though the long line carries
  // 99; an unknown operation or intent still echoes its id.
  const std::vector<Exchange> session = {
      {R"({"id":1,"op":"describe"})", "1", ""},
      {R"({"id":2,"op":"describe")", "null", "malformedRequest"},
      {R"({"id":3,"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":"Recording","elapsed":3}})",
       "3", "dataCorrupted", "contentState", "phase"},
      {R"({"id":4,"op":"activity","attributes":{"title":")" + std::string(4096, 't') +
           R"("},"contentState":{"phase":"recording","elapsed":3}})",
       "4", "activityDataTooLarge"},
      {longLine, "null", "lineTooLong"},
      {R"({"id":"six","op":"unpause"})", "\"six\"", "unknownOperation", "op"},
      {R"({"id":7,"op":"perform","intent":"PauseRecordingIntent"})", "7", ""},
      {R"({"id":8,"op":"perform","intent":"PauseIntent"})", "8", "unknownIntent", "intent"},
      {R"({"id":9,"op":"activity","attributes":{"title":"Walk"},"contentState":{"phase":"recording","elapsed":3,)"
       R"("runningSince":712000000}})",
       "9", ""},
      {R"({"id":10,"op":"render","kind":")" + kind + R"(","family":"accessoryCircular","systemVersion":"16.4"})", "10",
       ""},
      {R"({"op":"describe"})", "null", ""},
  };

  // Taken before the process starts and again after its output ends, so that the timeline entry's
  // date must fall between the two.
  const platform::Date start = platform::Date::now();
  ExtensionProcess process;
  // Written from a thread of its own, so that a full pipe can't stall both sides.
  std::thread writer([&] {
    for (const Exchange& exchange : session) process.send(exchange.request + "\n");
    process.send(R"({"id":11,"op":"timeline","kind":")" + kind + R"(","family":"systemSmall"})");  // no newline
    // Ends the unterminated last request, and also lets the process finish, which in turn ends the
    // read loop below.
    process.closeInput();
  });
  std::vector<std::string> lines;
  while (const auto line = process.readLine()) lines.push_back(*line);
  writer.join();
  const platform::Date end = platform::Date::now();
  EXPECT_EQ(process.waitForExit(), 0);

  // One more than the table, for the timeline request that the writer sends after it. Asserted
  // because the loop indexes lines by session position.
  ASSERT_EQ(lines.size(), session.size() + 1);
  for (std::size_t i = 0; i < session.size(); ++i) {
    SCOPED_TRACE(session[i].request.substr(0, 160));
    const Response response = parse(lines[i]);
    EXPECT_EQ(response.id, session[i].id);
    EXPECT_EQ(response.ok, session[i].errorKind.empty()) << response.raw;
    EXPECT_EQ(response.errorKind, session[i].errorKind);
    if (!session[i].errorKind.empty()) {
      EXPECT_EQ(response.parameter, session[i].parameter);
      EXPECT_EQ(response.codingPath, session[i].codingPath);
    }
  }
  EXPECT_EQ(lines[6], R"({"id":7,"ok":true,"result":{}})");
  EXPECT_NE(lines[4].find("holds " + std::to_string(longLine.size()) + " bytes"), std::string::npos) << lines[4];

  // The last line, without a newline, still counts: one entry dated within the session.
  platform::JsonDocument document;
  const auto timeline = document.parse(lines.back());
  ASSERT_TRUE(timeline.has_value()) << lines.back();
  const platform::JsonValue entries = *timeline->find("result")->find("entries");
  ASSERT_EQ(entries.size(), 1u);
  const double date = *entries.at(0).find("date")->number();
  EXPECT_GE(date, start.secondsSinceReferenceDate);
  EXPECT_LE(date, end.secondsSinceReferenceDate);
  EXPECT_EQ(*timeline->find("result")->find("policy")->find("kind")->string(), "never");
}

TEST(ExtensionProcessTest, AnswersEachLineBeforeTheNextArrives) {
  ExtensionProcess process;
  for (int id = 1; id <= 3; ++id) {
    process.send(R"({"id":)" + std::to_string(id) + R"(,"op":"perform","intent":"StopRecordingIntent"})" + "\n");
    // The next request goes out once this answer is in, so a process that held its output back
    // until the input ended would leave both sides waiting.
    const auto line = process.readLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, R"({"id":)" + std::to_string(id) + R"(,"ok":true,"result":{}})");
  }
  process.closeInput();
  EXPECT_FALSE(process.readLine().has_value());
  EXPECT_EQ(process.waitForExit(), 0);
}

TEST(ExtensionProcessTest, ExitsZeroOnAnEmptyInput) {
  ExtensionProcess process;
  process.closeInput();
  EXPECT_FALSE(process.readLine().has_value());
  EXPECT_EQ(process.waitForExit(), 0);
}

TEST(ExtensionProcessTest, DefaultsToTheLocaleOfItsEnvironment) {
  ExtensionProcess process({"LANG=de_DE.UTF-8"});
  // The first request names no locale and must fall back to the German of LANG; the second shows
  // that a locale in the request wins over it.
  process.send(R"({"id":1,"op":"describe"})"
               "\n"
               R"({"id":2,"op":"describe","locale":"es"})"
               "\n");
  process.closeInput();
  const auto german = process.readLine();
  const auto spanish = process.readLine();
  ASSERT_TRUE(german && spanish);
  EXPECT_NE(german->find(R"("displayName":"Aufnehmen")"), std::string::npos) << *german;
  EXPECT_NE(spanish->find(R"("displayName":"Grabar")"), std::string::npos) << *spanish;
  EXPECT_EQ(process.waitForExit(), 0);
}

TEST(ExtensionProcessTest, AHugeLineIsRefusedWithoutBeingHeld) {
  ExtensionProcess process;
  process.send(R"({"id":1,"op":"describe"})"
               "\n");
  // Waits for one full answer, so that the baseline already includes what starting up and serving
  // a request take.
  ASSERT_TRUE(process.readLine().has_value());
  const long before = process.peakResidentKilobytes();

  const std::string megabyte(1 << 20, 'x');
  std::thread writer([&] {
    for (int i = 0; i < 64; ++i) process.send(megabyte);
    process.send(
        "\n"
        R"({"id":2,"op":"describe"})"
        "\n");
  });
  const auto refused = process.readLine();
  const auto next = process.readLine();
  writer.join();
  ASSERT_TRUE(refused && next);
  EXPECT_EQ(parse(*refused).errorKind, "lineTooLong");
  EXPECT_EQ(parse(*next).id, "2");
  EXPECT_TRUE(parse(*next).ok);
  const long after = process.peakResidentKilobytes();
  // The writer sent 64 blocks of 1,048,576 bytes as one line, 64 MiB. The limit of 8192 kB is an
  // eighth of that, so a process that stored the whole line would exceed it. The figure is a peak,
  // so memory taken and given back counts too.
  EXPECT_LT(after - before, 8 * 1024) << "peak grew from " << before << " kB to " << after << " kB";

  process.closeInput();
  EXPECT_EQ(process.waitForExit(), 0);
}

TEST(ExtensionProcessTest, EndsQuietlyWhenTheHostStopsReading) {
  ::signal(SIGPIPE, SIG_IGN);
  ExtensionProcess process;
  // Closing our end of its output first: its next write fails, and that ends the serving.
  const std::string line = R"({"op":"describe"})"
                           "\n";
  process.send(line);
  ASSERT_TRUE(process.readLine().has_value());
  process.closeOutput();
  process.send(line);
  process.closeInput();
  // Status 0 also means that it wasn't ended by SIGPIPE, which waitForExit would report as -1.
  EXPECT_EQ(process.waitForExit(), 0);
}

// Runs the process under a shell, its streams redirected as `redirections` says, and returns
// its exit status and what it wrote on standard error.
std::pair<int, std::string> runRedirected(const std::string& redirections) {
  // mkdtemp writes the final name over the Xs, so this has to be a writable array.
  char pattern[] = "/tmp/brindlex-process-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const std::string err = folder + "/err";
  // The stream is a temporary, closed at the end of this statement, so the request is in the file
  // before the shell opens it.
  std::ofstream(folder + "/in") << R"({"op":"describe"})"
                                << "\n";
  // The cd comes first so that relative names in the redirections and 2>err land in the new
  // folder; the path of the executable must therefore be absolute.
  const std::string command =
      "cd '" + folder + "' && '" + test_paths::widgetsExecutable + "' " + redirections + " 2>err";
  const int status = std::system(command.c_str());
  std::ifstream in(err);
  std::ostringstream text;
  text << in.rdbuf();
  std::system(("rm -rf '" + folder + "'").c_str());
  // system returns a wait status, or -1 if no child could be made; the shell passes on the exit
  // status of its last command, here the extension process.
  return {status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(ExtensionProcessTest, SaysWhyAndFailsWhenItsStreamsCannotBeUsed) {
  // Answers that can't be written are lost: that must not look like a session well ended.
  const auto [fullStatus, fullErr] = runRedirected("<in >/dev/full");
  EXPECT_EQ(fullStatus, 1);
  EXPECT_EQ(fullErr, "error: cannot write standard output: " + std::string(std::strerror(ENOSPC)) + "\n");

  // The dot opens the folder itself: opening a directory for reading works, and the first read
  // then fails with EISDIR.
  const auto [folderStatus, folderErr] = runRedirected("<. >/dev/null");
  EXPECT_EQ(folderStatus, 1);
  EXPECT_EQ(folderErr, "error: cannot read standard input: " + std::string(std::strerror(EISDIR)) + "\n");

  const auto [goodStatus, goodErr] = runRedirected("<in >/dev/null");
  EXPECT_EQ(goodStatus, 0);
  EXPECT_EQ(goodErr, "");
}

}  // namespace
}  // namespace brindlex
