// Load tool for the simulator's server: starts `brindlex-host simulate`, opens many event
// streams and idle sockets on it, then times the page and an action while they stay open,
// and reports the server's resident memory and threads. It pins itself and the server to the
// first CPUs (2 by default), as on a small machine. Loopback only; it stops by itself.
//
// With --pushes N it then sends a burst of N pushes over one keep-alive connection to /push
// (timestamps shuffled), timing the page meanwhile, and reports the pushes per second.
//
//   simulator_load [--host PATH] [--streams N] [--idle N] [--requests N] [--pushes N] [--cpus N]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the server
// gets the tool's own environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Bounds one whole `readUntil` call, however many reads that call needs.
constexpr std::chrono::seconds deadline{10};

struct Settings {
  std::string host;
  std::size_t streams = 10'000;
  std::size_t idle = 1'000;
  std::size_t requests = 200;
  std::size_t pushes = 0;
  int cpus = 2;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "simulator_load: %s\n", message.c_str());
  std::exit(1);
}

// Owns one connected descriptor and closes it on destruction. Being movable but not copyable,
// sockets can sit in a vector, and the connections stay open exactly as long as that vector keeps
// them.
class Socket {
 public:
  explicit Socket(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) fail(std::string("socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      fail(std::string("connect: ") + std::strerror(errno));
    }
    const int yes = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  }
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The source is left with -1, which its destructor skips. Otherwise both objects would close the
  // same number, perhaps after it had been given to another socket.
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket(const Socket&) = delete;

  void send(std::string_view bytes) const {
    // A send may take only part of the bytes, so the view shrinks by what was taken until it is
    // empty. An interrupted call is simply repeated.
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent < 0) fail(std::string("send: ") + std::strerror(errno));
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

  // Reads until `done` says the bytes so far are enough; fails past the deadline.
  template <class Done>
  std::string readUntil(Done done) const {
    std::string got;
    const auto until = Clock::now() + deadline;
    // `done` is first asked about an empty string, so it must cope with one.
    while (!done(got)) {
      // Worked out anew on each pass, so an answer that trickles in cannot stretch the deadline.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) fail("no answer within 10 s");
      pollfd ready{fd_, POLLIN, 0};
      // A timeout and an interrupted poll both go back to the top, where the remaining time
      // decides whether to fail.
      if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
      char chunk[65536];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) fail("the server closed the connection early: " + got.substr(0, 200));
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  int fd_ = -1;
};

// A whole response with a Content-Length has arrived.
bool wholeResponse(const std::string& got) {
  // If the blank line starts at byte 80 and the header says "Content-Length: 20", the answer is
  // whole at 80 + 4 + 20 = 104 bytes: 4 for the blank line's own characters, 16 for the length of
  // the header's name, colon and space.
  const std::size_t end = got.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  const std::size_t length = got.find("Content-Length: ");
  // A match behind the blank line belongs to the body, not the headers. Without the header, the
  // end of the headers counts as the end of the answer.
  if (length == std::string::npos || length > end) return true;
  return got.size() >= end + 4 + std::stoul(got.substr(length + 16));
}

// Skips the nine characters of "HTTP/1.1 " and reads the number after them, so the response must
// be at least that long. The callers pass text whose headers have arrived.
int status(const std::string& response) { return std::atoi(response.c_str() + 9); }

// A stream has started once its first event block came; a refusal is a whole response.
bool streamStarted(const std::string& got) {
  if (got.find("\r\n\r\n") == std::string::npos) return false;
  // Letting a refusal count as finished means main can report its status at once instead of
  // waiting out the deadline.
  return status(got) == 200 ? got.find("retry:") != std::string::npos : wholeResponse(got);
}

struct Server {
  pid_t pid = -1;
  int port = 0;
  std::string token;
};

// Starts the server on port 0, which lets the system choose a free port, and learns the real port
// and the token from what the server prints. The caller must stop and reap the process.
Server startServer(const std::string& host) {
  int out[2];
  if (::pipe(out) != 0) fail("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end, and the child drops the read end,
  // which only this process uses.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> words{host, "simulate", "--port", "0"};
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // The pointers refer into `words`, which therefore must stay unchanged until the spawn. The null
  // pointer added after them ends the list.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  Server server;
  // posix_spawn returns its error instead of setting errno, and takes the path as given without
  // searching PATH.
  if (posix_spawn(&server.pid, host.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    fail("cannot start " + host);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string printed;
  char c = 0;
  // Waits for the end of the token's line, so the token is never cut short; the address must have
  // been printed by then. `back()` is reached only once the token text was found, so the string is
  // not empty there.
  while (printed.find("Brindlex simulator token: ") == std::string::npos || printed.back() != '\n') {
    // The parent has closed its own write end, so a server that exits early makes this read return
    // 0 instead of waiting forever.
    if (::read(out[0], &c, 1) != 1) fail("the simulator printed no address: " + printed);
    printed += c;
  }
  // What follows is not read: the pipe's end stays open, so the server's later lines never block.
  server.port = std::atoi(printed.c_str() + printed.find("127.0.0.1:") + 10);
  const std::size_t token = printed.find("token: ") + 7;
  server.token = printed.substr(token, printed.find('\n', token) - token);
  return server;
}

struct Memory {
  double residentMiB = 0;
  double peakMiB = 0;
  int threads = 0;
};

// The offsets 6 and 8 skip the labels, and the kernel gives memory in kB, hence the division. A
// value whose line is absent, as when the process is gone, stays 0.
Memory memoryOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Memory memory;
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) memory.residentMiB = std::atof(line.c_str() + 6) / 1024.0;
    if (line.starts_with("VmHWM:")) memory.peakMiB = std::atof(line.c_str() + 6) / 1024.0;
    if (line.starts_with("Threads:")) memory.threads = std::atoi(line.c_str() + 8);
  }
  return memory;
}

struct Latencies {
  std::vector<double> ms;
  void add(Clock::duration took) { ms.push_back(std::chrono::duration<double, std::milli>(took).count()); }
  // Sorts in place, so the order of arrival is lost, and needs at least one time. Of 200 times,
  // 0.5 picks index 100, 0.99 index 198, and 1.0 is held to the last index, 199.
  [[nodiscard]] double at(double fraction) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(ms.size())))];
  }
};

// One request on a fresh connection, as a page's first visit: connect, send, whole answer.
Clock::duration timed(int port, const std::string& request, int expected) {
  const auto began = Clock::now();
  const Socket socket(port);
  socket.send(request);
  const std::string response = socket.readUntil(wholeResponse);
  // The clock stops before the status is checked, and an unexpected status ends the run, so the
  // recorded times come from expected answers only.
  const auto took = Clock::now() - began;
  if (status(response) != expected) fail("unexpected answer: " + response.substr(0, 200));
  return took;
}

// The default load needs 10,000 + 1,000 descriptors here and as many in the server. A child
// inherits the limit, so this must come before `startServer`. If the hard limit is too low,
// opening a socket fails later with a message.
void raiseOpenFiles() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// The spawned server and the pushing thread inherit this mask, so it has to be set before either
// exists.
void pinToFirst(int cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu = 0; cpu < cpus; ++cpu) CPU_SET(cpu, &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) fail("cannot pin to the first CPUs");
}

Settings read(int argc, char** argv) {
  Settings settings;
  // Found relative to the tool itself: build/bench/host/simulator_load leads to
  // build/host/brindlex-host.
  settings.host = (std::filesystem::path(argv[0]).parent_path() / "../../host/brindlex-host").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--host") {
      settings.host = value;
    } else if (option == "--streams") {
      settings.streams = std::stoul(value);
    } else if (option == "--idle") {
      settings.idle = std::stoul(value);
    } else if (option == "--requests") {
      // At least one, because the percentiles printed at the end need a time to pick.
      settings.requests = std::max<std::size_t>(1, std::stoul(value));
    } else if (option == "--pushes") {
      settings.pushes = std::stoul(value);
    } else if (option == "--cpus") {
      settings.cpus = std::stoi(value);
    } else {
      fail("unknown option " + std::string(option));
    }
  }
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = read(argc, argv);
  raiseOpenFiles();
  pinToFirst(settings.cpus);
  const Server server = startServer(settings.host);
  // Each header piece carries its own line end, so the requests below can be joined from them
  // directly.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port) + "\r\n";
  const std::string origin = "Origin: http://127.0.0.1:" + std::to_string(server.port) + "\r\n";
  const std::string page = "GET / HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n";
  const std::string body = "action=endCall";
  const std::string action =
      "POST /action HTTP/1.1\r\n" + host + origin +
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\nConnection: close\r\n\r\n" + body;
  // The first page draws its fonts in; the figures are for the server as it runs.
  timed(server.port, page, 200);
  const Memory before = memoryOf(server.pid);

  const auto opening = Clock::now();
  std::vector<Socket> streams;
  streams.reserve(settings.streams);
  const std::string events = "GET /events HTTP/1.1\r\n" + host + "\r\n";
  // One stream after another, each waiting for its first event before the next connects. The
  // opening time is thus the sum of all these waits.
  for (std::size_t i = 0; i < settings.streams; ++i) {
    streams.emplace_back(server.port);
    streams.back().send(events);
    const std::string head = streams.back().readUntil(streamStarted);
    if (status(head) != 200) fail("stream " + std::to_string(i) + " refused: " + head.substr(0, 200));
  }
  const double openSeconds = std::chrono::duration<double>(Clock::now() - opening).count();
  std::vector<Socket> idle;
  idle.reserve(settings.idle);
  // These connect and send nothing, so the server only has to hold them.
  for (std::size_t i = 0; i < settings.idle; ++i) idle.emplace_back(server.port);

  Latencies pages;
  Latencies actions;
  // Pages and actions take turns, one request at a time, so both meet the same load.
  for (std::size_t i = 0; i < settings.requests; ++i) {
    pages.add(timed(server.port, page, 200));
    actions.add(timed(server.port, action, 202));
  }
  // Both vectors live until the end of main, so every stream and idle socket is still open here.
  const Memory loaded = memoryOf(server.pid);

  // A burst of pushes on one keep-alive connection while the page is asked for meanwhile.
  double pushesPerSecond = 0;
  Latencies pagesDuringPushes;
  if (settings.pushes > 0) {
    const std::string record = "action=tap&surface=widget&url=brindlex%3A%2F%2Frecord";
    timed(server.port,
          "POST /action HTTP/1.1\r\n" + host + origin +
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(record.size()) +
              "\r\nConnection: close\r\n\r\n" + record,
          202);
    // Taken after the tap was answered and set ten seconds ahead, so every stamp is later than the
    // tap.
    const long long base = static_cast<long long>(std::time(nullptr)) + 10;
    std::vector<long long> stamps(settings.pushes);
    for (std::size_t i = 0; i < stamps.size(); ++i) stamps[i] = base + static_cast<long long>(i);
    std::srand(7);
    // A Fisher-Yates shuffle: the last open place swaps with a random one at or before it, then
    // the range shrinks by one. The fixed seed gives the same order on each run with the same C
    // library.
    for (std::size_t i = stamps.size(); i > 1; --i) std::swap(stamps[i - 1], stamps[std::rand() % i]);
    // Written by the pushing thread and read by this one, hence atomic.
    std::atomic<bool> pushing{true};
    const auto began = Clock::now();
    std::thread pusher([&] {
      const Socket connection(server.port);
      for (const long long stamp : stamps) {
        const std::string payload = R"({"aps":{"event":"update","timestamp":)" + std::to_string(stamp) +
                                    R"(,"content-state":{"phase":"paused","elapsed":)" + std::to_string(stamp % 1000) +
                                    "}}}";
        std::string request = "POST /push HTTP/1.1\r\n";
        request += host;
        request += "Authorization: Bearer ";
        request += server.token;
        request += "\r\napns-push-type: liveactivity\r\napns-topic: org.example.brindlex.push-type.liveactivity\r\n";
        request += "Content-Length: " + std::to_string(payload.size()) + "\r\n\r\n";
        request += payload;
        connection.send(request);
        // The next push waits for the whole answer to this one, so the bytes read here belong to a
        // single answer, and the rate includes a full round trip per push.
        const std::string answer = connection.readUntil(wholeResponse);
        if (status(answer) != 200) fail("push refused: " + answer.substr(0, 300));
      }
      pushing = false;
    });
    while (pushing) pagesDuringPushes.add(timed(server.port, page, 200));
    // The clock is read only after this, so the rate's time also covers the page request still
    // under way when the last push was answered.
    pusher.join();
    pushesPerSecond =
        static_cast<double>(settings.pushes) / std::chrono::duration<double>(Clock::now() - began).count();
  }

  ::kill(server.pid, SIGTERM);
  // Waiting for the child after the signal reaps it, so no zombie stays behind.
  int exitStatus = 0;
  ::waitpid(server.pid, &exitStatus, 0);

  std::printf("simulator load: %zu event streams and %zu idle sockets open, on %d CPUs\n", settings.streams,
              settings.idle, settings.cpus);
  std::printf("  streams opened in %.2f s\n", openSeconds);
  std::printf("  %-14s %5s %9s %9s %9s\n", "request", "n", "p50 ms", "p99 ms", "max ms");
  std::printf("  %-14s %5zu %9.2f %9.2f %9.2f\n", "GET /", pages.ms.size(), pages.at(0.5), pages.at(0.99),
              pages.at(1.0));
  std::printf("  %-14s %5zu %9.2f %9.2f %9.2f\n", "POST /action", actions.ms.size(), actions.at(0.5), actions.at(0.99),
              actions.at(1.0));
  if (settings.pushes > 0) {
    std::printf("  %zu pushes on one connection: %.0f pushes/s\n", settings.pushes, pushesPerSecond);
    std::printf("  %-14s %5zu %9.2f %9.2f %9.2f\n", "GET / (pushes)", pagesDuringPushes.ms.size(),
                pagesDuringPushes.at(0.5), pagesDuringPushes.at(0.99), pagesDuringPushes.at(1.0));
  }
  // The peak was read together with the loaded figures, before the burst, so memory used for the
  // pushes does not show in this line.
  std::printf("  server resident memory: %.1f MiB before the streams, %.1f MiB with all open (peak %.1f MiB)\n",
              before.residentMiB, loaded.residentMiB, loaded.peakMiB);
  std::printf("  server threads: %d before, %d with all open\n", before.threads, loaded.threads);
  return 0;
}
