// Every figure of the drawing and update speed table from one run, each beside the floor it is
// judged against: what no implementation of the same job can beat (copying the bytes it
// produces, shaping its texts, parsing its request, starting a process that does nothing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <hb.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/allocation_counter.hpp"
#include "bench/entry/activity_request.hpp"
#include "bench/entry/line_process.hpp"
#include "extension/entry/extension_request_handler.hpp"
#include "extension/live_activity/recording_live_activity_widget.hpp"
#include "host/binding/hosted_brindlex.hpp"
#include "host/cli/atomic_file.hpp"
#include "host/cli/drawing_threads.hpp"
#include "host/cli/preview_command.hpp"
#include "host/cli/preview_matrix.hpp"
#include "host/cli/preview_pages.hpp"
#include "host/layout/layout.hpp"
#include "host/render/surface_svg.hpp"
#include "host/text/font_files.hpp"
#include "host/text/freetype_measurer.hpp"
#include "platform/view/environment.hpp"
#ifdef BRINDLEX_SPEED_TABLE_PERFORM
#include <boost/asio/awaitable.hpp>

#include "extension/commands/pause_recording_intent.hpp"
#include "extension/commands/recording_command_center.hpp"
#include "platform/runtime/blocking_wait.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/runtime/run_on.hpp"
#endif

extern char** environ;

namespace {

using namespace brindlex::host;
using platform::View;

// Lock Screen.

const platform::Date start = platform::Date::fromUnixSeconds(1'700'000'000);

View lockScreenRow() {
  const brindlex::RecordingLiveActivityWidget::Configuration::Context context{
      {"Weekly standup with the design team"}, {brindlex::Phase::recording, 754, start, std::nullopt}};
  return brindlex::RecordingLiveActivityWidget{}.body().lockScreen(context, platform::Environment{});
}

const FreeTypeMeasurer& measurer() {
  static const FreeTypeMeasurer opened = FreeTypeMeasurer::open().value();
  return opened;
}

LayoutOptions lockScreenLayoutOptions() { return {.measurer = measurer(), .now = start.addingTimeInterval(754)}; }

void BM_LockScreenRender(benchmark::State& state) {
  const View row = lockScreenRow();
  const RenderOptions options{.layout = lockScreenLayoutOptions()};
  std::size_t bytes = 0;
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    std::string svg = renderLockScreenSvg(row, options).svg;
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LockScreenRender);

void BM_LockScreenLayout(benchmark::State& state) {
  const View row = lockScreenRow();
  const LayoutOptions options = lockScreenLayoutOptions();
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    LayoutResult result = layout(row, {371.0, 160.0}, options);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_LockScreenLayout);

// The floor: the document's bytes copied, between two buffers aligned to a cache line. Copied from
// where the writer left them, the same bytes took 0.09 us in one build and 1.9 us in the next,
// as the pair of addresses suited the copy's fast path or not.
void BM_LockScreenCopyFloor(benchmark::State& state) {
  const std::string svg = renderLockScreenSvg(lockScreenRow(), RenderOptions{.layout = lockScreenLayoutOptions()}).svg;
  struct alignas(64) CacheLine {
    char bytes[64];
  };
  std::vector<CacheLine> from(svg.size() / sizeof(CacheLine) + 1);
  std::vector<CacheLine> out(from.size());
  std::memcpy(from.data(), svg.data(), svg.size());
  for (auto _ : state) {
    std::memcpy(out.data(), from.data(), svg.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LockScreenCopyFloor);

// The peer: HarfBuzz shaping each line the Lock Screen draws once, fonts and buffer warm.
class Shaper {
 public:
  explicit Shaper(const std::string& path) {
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    font_ = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  ~Shaper() { hb_font_destroy(font_); }
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;
  [[nodiscard]] hb_font_t* font() const { return font_; }

 private:
  hb_font_t* font_;
};

void BM_LockScreenShapingPeer(benchmark::State& state) {
  const LayoutResult result = layout(lockScreenRow(), {371.0, 160.0}, lockScreenLayoutOptions());
  std::vector<std::pair<std::string, bool>> lines;  // text, bold
  for (const DrawCommand& command : result.commands) {
    const TextDraw* text = std::get_if<TextDraw>(&command);
    if (const auto* timer = std::get_if<TimerDraw>(&command)) text = &timer->text;
    if (text == nullptr) continue;
    for (const TextLine& line : text->lines) lines.emplace_back(line.text, text->font.weight >= FontWeight::semibold);
  }
  const FontFiles files = FontFiles::debian();
  const Shaper regular(files.regular);
  const Shaper bold(files.bold);
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    for (const auto& [text, isBold] : lines) {
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(isBold ? bold.font() : regular.font(), buffer, nullptr, 0);
      benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
    }
  }
  hb_buffer_destroy(buffer);
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_LockScreenShapingPeer);

// Every preview page.

DrawingSettings previewSettings() {
  DrawingSettings settings;
  settings.locale = platform::Locale::named("en");
  settings.now = platform::Date::fromUnixSeconds(1700000000);
  return settings;
}

struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "brindlex-speed-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

PreviewMatrix everyPage() {
  PreviewMatrix matrix{{}, parseTextSizeList("all").value(), parseDeviceList("all").value()};
  matrix.locales = parseLocaleList("all").value();
  return matrix;
}

// Each run replaces the pages of the run before, as a preview over its last one does: the
// first, untimed, leaves the pages that the timed ones replace.
void BM_PreviewAllPages(benchmark::State& state) {
  const TemporaryFolder folder;
  const PreviewMatrix matrix = everyPage();
  const PreviewRequest request{folder.path, "Interview with Ada", previewSettings()};
  const HostedExtension extension = hostedBrindlex();
  if (auto written = runPreviewPages(extension, request, matrix); !written) {
    state.SkipWithError(written.error().message.c_str());
    return;
  }
  for (auto _ : state) {
    if (auto written = runPreviewPages(extension, request, matrix); !written)
      state.SkipWithError(written.error().message.c_str());
  }
  state.counters["threads"] = static_cast<double>(drawingThreads(matrix.pageCount()));
}
BENCHMARK(BM_PreviewAllPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The files of every preview page, as one run writes them.
struct PreviewFiles {
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::size_t bytes = 0;
};

std::optional<PreviewFiles> previewFiles() {
  const TemporaryFolder source;
  if (!runPreviewPages(hostedBrindlex(), PreviewRequest{source.path, "Interview with Ada", previewSettings()},
                       everyPage())) {
    return std::nullopt;
  }
  PreviewFiles written;
  for (const auto& entry : std::filesystem::directory_iterator(source.path)) {
    std::ifstream in(entry.path(), std::ios::binary);
    written.files.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    written.bytes += written.files.back().second.size();
  }
  return written;
}

// Times `writeAll(files, folder)` over the files of every preview page, into one scratch folder:
// once untimed first, so that every timed round replaces the files of the round before, as a
// preview over its last one does.
template <class WriteAll>
void timeWritingPreviewFiles(benchmark::State& state, WriteAll writeAll) {
  const std::optional<PreviewFiles> written = previewFiles();
  if (!written) {
    state.SkipWithError("preview failed");
    return;
  }
  const TemporaryFolder target;
  if (!writeAll(*written, target.path)) state.SkipWithError("cannot write");
  for (auto _ : state) {
    if (!writeAll(*written, target.path)) state.SkipWithError("cannot write");
  }
  state.counters["files"] = static_cast<double>(written->files.size());
  state.counters["bytes"] = static_cast<double>(written->bytes);
}

// The floor: the same files, already in memory, written over those of the run before (which
// frees their blocks, as a preview's renames do), without a sync.
void BM_PreviewCopyFloor(benchmark::State& state) {
  timeWritingPreviewFiles(state, [](const PreviewFiles& written, const std::filesystem::path& folder) {
    bool whole = true;
    for (const auto& [name, content] : written.files) {
      const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) return false;
      whole = whole && ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
      ::close(fd);
    }
    return whole;
  });
}
BENCHMARK(BM_PreviewCopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files written as a preview writes them, each whole or not at all and on the disk
// before it replaces the old one (`StagedFiles`), from one thread: what the durability costs
// by itself.
void BM_PreviewDurableCopy(benchmark::State& state) {
  timeWritingPreviewFiles(state, [](const PreviewFiles& written, const std::filesystem::path& folder) {
    StagedFiles set(written.files.size());
    for (std::size_t i = 0; i < written.files.size(); ++i) {
      const auto& [name, content] = written.files[i];
      if (!set.stage(i, folder / name, content)) return false;
    }
    return set.commit().has_value();
  });
}
BENCHMARK(BM_PreviewDurableCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The update in this process.

void BM_Update(benchmark::State& state) {
  auto handler = brindlex::makeExtensionRequestHandler({});
  std::string out;
  handler.handle(bench::activityRequest, out);
  bench::AllocationCounter counter(state);
  for (auto _ : state) {
    out.clear();
    handler.handle(bench::activityRequest, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Update);

void BM_UpdateFloor(benchmark::State& state) {
  const std::string answer = brindlex::makeExtensionRequestHandler({}).handle(bench::activityRequest);
  const simdjson::padded_string line(bench::activityRequest);
  simdjson::dom::parser parser;
  std::string out(answer.size(), '\0');
  for (auto _ : state) {
    auto document = parser.parse(line.data(), line.size(), false);
    benchmark::DoNotOptimize(document);
    std::memcpy(out.data(), answer.data(), answer.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UpdateFloor);

// Processes.

#ifdef BRINDLEX_WIDGETS_EXECUTABLE
constexpr std::int64_t batch = 256;

void pipelined(benchmark::State& state, bench::Process& process) {
  std::string lines;
  for (std::int64_t i = 0; i < batch; ++i) lines += bench::activityRequest + "\n";
  for (auto _ : state) {
    std::thread writer([&] { process.send(lines); });
    process.readLines(batch);
    writer.join();
  }
}

void BM_Pipelined(benchmark::State& state) {
  bench::Process process(BRINDLEX_WIDGETS_EXECUTABLE);
  pipelined(state, process);
}
BENCHMARK(BM_Pipelined)->UseRealTime();

void BM_PipelinedFloor(benchmark::State& state) {
  const std::size_t answerBytes = brindlex::makeExtensionRequestHandler({}).handle(bench::activityRequest).size() + 1;
  bench::Process process(TRIVIAL_LINE_PROCESS,
                         std::vector<std::string>{"BRINDLEX_ANSWER_BYTES=" + std::to_string(answerBytes)});
  pipelined(state, process);
}
BENCHMARK(BM_PipelinedFloor)->UseRealTime();

void BM_ExtensionStart(benchmark::State& state) {
  const std::string describe = "{\"id\":1,\"op\":\"describe\"}\n";
  for (auto _ : state) {
    bench::Process process(BRINDLEX_WIDGETS_EXECUTABLE);
    process.send(describe);
    process.readLines(1);
    process.closeInput();
  }
}
BENCHMARK(BM_ExtensionStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a C++ line process linked as the extension is: whole where the extension is,
// else loading libstdc++ (as Debian's shared simdjson needs), which alone costs about as much
// again as /bin/true.
void BM_LineProcessStart(benchmark::State& state) {
  const std::string describe = "{\"id\":1,\"op\":\"describe\"}\n";
  for (auto _ : state) {
    bench::Process process(TRIVIAL_LINE_PROCESS, std::vector<std::string>{"BRINDLEX_ANSWER_BYTES=2"});
    process.send(describe);
    process.readLines(1);
    process.closeInput();
  }
}
BENCHMARK(BM_LineProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs `arguments` to its end, its output thrown away (and its errors, where `quiet`).
void run(std::vector<std::string> arguments, bool quiet = false) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

void BM_RenderProcess(benchmark::State& state) {
  for (auto _ : state) {
    run({BRINDLEX_HOST_EXECUTABLE, "render", "lockScreen", "--format", "svg", "--locale", "en", "--state",
         R"({"phase":"recording","elapsed":754.5,"runningSince":712000000})"});
  }
}
BENCHMARK(BM_RenderProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of any process loading the shared libraries brindlex-host loads.
void BM_HostLibrariesProcess(benchmark::State& state) {
  for (auto _ : state) run({HOST_LIBRARIES_PROCESS});
}
BENCHMARK(BM_HostLibrariesProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// brindlex-host started and stopped with nothing to do (no command: its usage error, thrown
// away): what a render process costs before it renders, loading and relocating itself and
// building its command line.
void BM_HostStartProcess(benchmark::State& state) {
  for (auto _ : state) run({BRINDLEX_HOST_EXECUTABLE}, true);
}
BENCHMARK(BM_HostStartProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrueProcess(benchmark::State& state) {
  for (auto _ : state) run({"/bin/true"});
}
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

#ifdef BRINDLEX_SPEED_TABLE_PERFORM
// One tap's round trip from the host's protocol thread through the main actor to a handler.
void BM_PerformRoundTrip(benchmark::State& state) {
  using brindlex::RecordingCommandCenter;
  const auto keepAlive = std::make_unique<platform::MainActor::KeepAlive>(platform::MainActor::shared().keepAlive());
  std::thread mainThread([] { platform::MainActor::shared().run(); });
  const auto setHandler = [](RecordingCommandCenter::Handler handler) {
    platform::blockingWait(platform::onMainActor([&] { RecordingCommandCenter::shared().setHandler(handler); }));
  };
  setHandler([](RecordingCommandCenter::Command) -> boost::asio::awaitable<void> { co_return; });
  for (auto _ : state) benchmark::DoNotOptimize(platform::blockingWait(brindlex::PauseRecordingIntent{}.perform()));
  setHandler(nullptr);
  keepAlive->reset();
  platform::MainActor::shared().stop();
  mainThread.join();
}
BENCHMARK(BM_PerformRoundTrip)->UseRealTime();
#endif

// The table.

struct Recorded {
  double seconds = 0;
  std::optional<double> allocations;
};

class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reported) override {
    ConsoleReporter::ReportRuns(reported);
    for (const Run& run : reported) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      Recorded& recorded = runs[run.run_name.function_name];
      recorded.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      if (const auto found = run.counters.find("allocs/op"); found != run.counters.end()) {
        recorded.allocations = found->second.value;
      }
    }
  }
  std::map<std::string, Recorded> runs;
};

struct Row {
  const char* figure;
  const char* benchmark;
  const char* floor;  ///< a benchmark, or null where the goal is a time of its own
  const char* floorName;
  double perItem;      ///< items one iteration handles
  double goalRatio;    ///< the most the figure may be over its floor; 0: none
  double goalSeconds;  ///< the most it may take; 0: none
  std::optional<double> goalAllocations;
};

std::string duration(double seconds) {
  char text[32];
  if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  const std::vector<Row> rows{
      {"Lock Screen, layout + SVG", "BM_LockScreenRender", "BM_LockScreenShapingPeer", "shaping its lines", 1, 0, 5e-6,
       10},
      {"  the same, over copying its bytes", "BM_LockScreenRender", "BM_LockScreenCopyFloor", "memcpy", 1, 0, 0, {}},
      {"layout alone", "BM_LockScreenLayout", "BM_LockScreenShapingPeer", "shaping its lines", 1, 0, 2.5e-6, {}},
      {"all preview pages", "BM_PreviewAllPages", "BM_PreviewCopyFloor", "writing the same files", 1, 3, 0, {}},
      {"  the same, over writing them durably",
       "BM_PreviewAllPages",
       "BM_PreviewDurableCopy",
       "the same, synced",
       1,
       0,
       0,
       {}},
      {"whole update in process", "BM_Update", "BM_UpdateFloor", "parse + memcpy", 1, 3, 0, {}},
      {"pipelined through the process", "BM_Pipelined", "BM_PipelinedFloor", "trivial line process", batch, 5, 0, {}},
      {"extension start to first answer", "BM_ExtensionStart", "BM_TrueProcess", "spawning /bin/true", 1, 1.5, 0, {}},
      {"  the same, over a C++ line process",
       "BM_ExtensionStart",
       "BM_LineProcessStart",
       "trivial line process",
       1,
       0,
       0,
       {}},
      {"render lockScreen svg as a process", "BM_RenderProcess", "BM_TrueProcess", "spawning /bin/true", 1, 2, 0, {}},
      {"  the same, over loading its libraries",
       "BM_RenderProcess",
       "BM_HostLibrariesProcess",
       "a process loading them",
       1,
       0,
       0,
       {}},
      {"  the same, over its start alone", "BM_RenderProcess", "BM_HostStartProcess", "no command given", 1, 0, 0, {}},
      {"perform round trip", "BM_PerformRoundTrip", nullptr, "", 1, 0, 10e-6, {}},
  };
  std::printf("\n%-36s %11s %7s  %-24s %11s %8s  %s\n", "figure", "now", "allocs", "floor or peer", "", "ratio",
              "goal");
  for (const Row& row : rows) {
    const auto found = recorder.runs.find(row.benchmark);
    if (found == recorder.runs.end()) continue;
    const double seconds = found->second.seconds / row.perItem;
    std::printf("%-36s %11s", row.figure, duration(seconds).c_str());
    if (found->second.allocations) {
      std::printf(" %7.0f", *found->second.allocations / row.perItem);
    } else {
      std::printf(" %7s", "");
    }
    std::string goal;
    bool met = true;
    if (row.floor != nullptr) {
      if (const auto floor = recorder.runs.find(row.floor); floor != recorder.runs.end()) {
        const double floorSeconds = floor->second.seconds / row.perItem;
        std::printf("  %-24s %11s %7.1fx", row.floorName, duration(floorSeconds).c_str(), seconds / floorSeconds);
        if (row.goalRatio > 0) {
          goal += "<= " + std::to_string(row.goalRatio).substr(0, 3) + "x ";
          met = met && seconds <= row.goalRatio * floorSeconds;
        }
      } else {
        std::printf("  %-24s %11s %8s", row.floorName, "-", "-");
      }
    } else {
      std::printf("  %-24s %11s %8s", "", "", "");
    }
    if (row.goalSeconds > 0) {
      goal += "<= " + duration(row.goalSeconds) + " ";
      met = met && seconds <= row.goalSeconds;
    }
    if (row.goalAllocations) {
      goal += "<= " + std::to_string(static_cast<int>(*row.goalAllocations)) + " allocs ";
      met = met && found->second.allocations && *found->second.allocations <= *row.goalAllocations;
    }
    if (!goal.empty()) goal += met ? "(met)" : "(not met)";
    std::printf("  %s\n", goal.c_str());
  }
  return 0;
}
