// Load tool for the push door: one client sends 10,000 pushes over one HTTP/2 connection
// (h2c, loopback), up to 1,000 streams at once, their timestamps shuffled, the newest one an
// end; it reports the pushes per second, the answer times, and the process's memory before and
// after, and checks that every push was answered 200 and the activity ended on the newest.
// It pins itself to the first CPUs (2 by default), door and client together, as on a small
// machine.
//
//   push_door_load [--pushes N] [--streams N] [--cpus N]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/push/provider_key.hpp"
#include "host/push_door/http2_client_session.hpp"
#include "host/push_door/push_door.hpp"
#include "host/simulator/push_door_handler.hpp"
#include "host/simulator/push_service.hpp"

namespace {

using namespace brindlex::host;
using Clock = std::chrono::steady_clock;

// Ends the whole process with status 1, so callers need no error path of their own and the code
// after a check can rely on the checked value.
[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "push_door_load: %s\n", message.c_str());
  std::exit(1);
}

// Reads this process's own status, so the figure covers door and client together. The kernel gives
// the value in kB after a six-character label: "VmRSS: 20480 kB" becomes 20480 / 1024 = 20.0.
// Without such a line the result is 0.
double residentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

// The mask applies to the calling thread and is inherited by threads it creates later, so this has
// to run before the serving thread starts. With 2 it allows CPUs 0 and 1.
void pinToFirst(int cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu = 0; cpu < cpus; ++cpu) CPU_SET(cpu, &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) fail("cannot pin to the first CPUs");
}

// Returns a connected, blocking socket that the caller must close. TCP_NODELAY keeps small writes
// from waiting for earlier data to be acknowledged, which would show up in the answer times.
int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) fail("connect");
  const int yes = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

// `ms` gains one time per 200 answer, in order of arrival; an answer with another status only
// raises `refused`. The two counts together tell `drive` when it is done.
struct Run {
  std::vector<double> ms;
  std::size_t refused = 0;
  double seconds = 0;
};

// Sends every request with at most `window` open, each answer timed from its submission.
Run drive(int fd, const std::vector<Http2Request>& requests, std::size_t window) {
  Http2ClientSession session;
  // The streams still waiting for an answer. Its size is the number of open streams that is held
  // against `window`.
  std::map<std::int32_t, Clock::time_point> sentAt;
  std::size_t next = 0;
  Run run;
  const auto began = Clock::now();
  std::string pending;
  while (run.ms.size() + run.refused < requests.size()) {
    // Tops the window up. With 10,000 requests and a window of 1,000, the first pass submits
    // 1,000, and later passes submit only as many as answers have freed.
    while (next < requests.size() && sentAt.size() < window) {
      const std::int32_t id = session.submit(requests[next++], "http", "127.0.0.1");
      if (id == 0) fail("the client session refused a request");
      sentAt[id] = Clock::now();
    }
    // Appended, not assigned: a short send may have left bytes from the pass before, and they must
    // go out first.
    pending += session.takeOutput();
    // POLLOUT is asked for only when there is something to send. An idle socket is nearly always
    // writable, so asking regardless would make poll return at once and the loop spin.
    pollfd ready{fd, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
    if (::poll(&ready, 1, 10'000) <= 0) fail("no progress within 10 s");
    if ((ready.revents & POLLOUT) != 0 && !pending.empty()) {
      // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would kill
      // the tool without a message. Only the bytes actually taken are erased below.
      const ssize_t sent = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL);
      if (sent < 0) fail(std::string("send: ") + std::strerror(errno));
      pending.erase(0, static_cast<std::size_t>(sent));
    }
    if ((ready.revents & POLLIN) != 0) {
      char chunk[65536];
      const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
      // Zero means the peer closed in order. Answers are still due whenever the loop gets here, so
      // that is a failure too.
      if (got <= 0) fail("the door closed the connection");
      if (!session.receive(std::span<const char>(chunk, static_cast<std::size_t>(got)))) fail("not HTTP/2");
      for (const auto& [id, response] : session.takeResponses()) {
        const auto found = sentAt.find(id);
        if (found == sentAt.end()) continue;
        if (response.status == 200) {
          run.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - found->second).count());
        } else {
          ++run.refused;
        }
        // Frees a place in the window, which the next pass fills.
        sentAt.erase(found);
      }
    }
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  return run;
}

double at(std::vector<double> ms, double fraction) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(ms.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t pushes = 10'000;
  std::size_t window = 1'000;
  int cpus = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--pushes") {
      // At least two, so that there is an update besides the one push that ends the activity.
      pushes = std::max<std::size_t>(2, std::stoul(value));
    } else if (option == "--streams") {
      // A window of 0 would never let `drive` submit anything, and it would stop at its poll
      // timeout.
      window = std::max<std::size_t>(1, std::stoul(value));
    } else if (option == "--cpus") {
      cpus = std::stoi(value);
    } else {
      fail("unknown option " + option);
    }
  }
  pinToFirst(cpus);

  auto key = ProviderKey::generate();
  if (!key) fail(key.error());
  // Whole seconds, because the pushes carry integer timestamps counted from this moment and the
  // last check compares them exactly.
  const double now = std::floor(platform::Date::now().unixSeconds());
  // The phone reads the pushes through the extension it hosts, made once, as the simulator does.
  static const HostedExtension extension = hostedBrindlex();
  auto ledger = std::make_shared<ActivityLedger>(extension, [] { return platform::Date::now(); });
  ledger->start(ChangeSource::app, ActivityStart{{"RecordingActivityAttributes", R"({"title":"Load"})", "Load"},
                                                 R"({"phase":"recording","elapsed":0})",
                                                 platform::Date::fromUnixSeconds(now),
                                                 std::nullopt,
                                                 std::nullopt});
  const std::string token = ledger->tokens().activity.value();
  auto service = std::make_shared<PushService>();
  service->ledger = ledger;
  service->topic = liveActivityTopic("org.example.brindlex");
  // The key and team names must match those given to makeProviderToken below, as the token is made
  // for this entry.
  service->keys.push_back(TeamKey{"KEY1234567", "TEAM123456", *key});
  auto certificates = makeLocalCertificates();
  if (!certificates) fail(certificates.error());
  PushDoor::Options options;
  options.certificates = *certificates;
  // The captured shared pointer keeps the service alive for as long as the door holds this
  // function.
  options.handlerForConnection = [service] { return pushDoorHandler(service); };
  auto door = PushDoor::bind(std::move(options));
  if (!door) fail(door.error());
  std::thread serving([&] { (*door)->serve(); });

  // Timestamps after the start, shuffled; the newest is the end.
  std::vector<long long> stamps(pushes);
  // With a start of 1700000000 and 3 pushes the stamps are 1700000001 to 1700000003, and `newest`
  // is the last of them.
  for (std::size_t i = 0; i < pushes; ++i) stamps[i] = static_cast<long long>(now) + 1 + static_cast<long long>(i);
  std::shuffle(stamps.begin(), stamps.end(), std::mt19937(7));
  const long long newest = static_cast<long long>(now) + static_cast<long long>(pushes);
  const std::string authorization =
      "bearer " + makeProviderToken(*key, "KEY1234567", "TEAM123456", static_cast<std::int64_t>(now)).value();
  std::vector<Http2Request> requests;
  requests.reserve(pushes);
  for (const long long stamp : stamps) {
    // After the shuffle the end can stand anywhere in the sequence, so updates sent behind it
    // carry older timestamps.
    const std::string event = stamp == newest ? "end" : "update";
    requests.push_back(Http2Request{"POST",
                                    "/3/device/" + token,
                                    {{"authorization", authorization},
                                     {"apns-push-type", "liveactivity"},
                                     {"apns-topic", service->topic},
                                     {"apns-priority", "10"}},
                                    R"({"aps":{"event":")" + event + R"(","timestamp":)" + std::to_string(stamp) +
                                        R"(,"content-state":{"phase":"paused","elapsed":)" +
                                        std::to_string(stamp % 1000) + "}}}",
                                    0});
  }
  // A first round warms the door (its first connection, the token's verification).
  const int warm = connectTo((*door)->plainPort());
  // The full run sends this request again. The warm-up's own result is dropped and does not count
  // in the rate.
  drive(warm, {requests.front()}, 1);
  ::close(warm);
  (void)ledger->takeSteps();

  const double before = residentMiB();
  const int fd = connectTo((*door)->plainPort());
  const Run run = drive(fd, requests, window);
  // Read while the connection is still open, so what the door keeps for it is included.
  const double after = residentMiB();
  ::close(fd);
  (*door)->stop();
  serving.join();

  // Read after the join, when the serving thread can no longer change the ledger.
  const auto record = ledger->record();
  const bool endedOnNewest = record && record->life != ActivityLife::active &&
                             record->lastTimestamp.unixSeconds() == static_cast<double>(newest);
  std::printf("push door load: %zu pushes over one HTTP/2 connection, up to %zu streams at once, on %d CPUs\n", pushes,
              window, cpus);
  std::printf("  %.0f pushes/s; answers 200: %zu, refused: %zu\n", static_cast<double>(pushes) / run.seconds,
              run.ms.size(), run.refused);
  std::printf("  answer time: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", at(run.ms, 0.5), at(run.ms, 0.99),
              at(run.ms, 1.0));
  std::printf("  resident memory: %.1f MiB before, %.1f MiB after\n", before, after);
  std::printf("  the activity ended on the newest push: %s\n", endedOnNewest ? "yes" : "NO");
  return endedOnNewest && run.refused == 0 ? 0 : 1;
}
