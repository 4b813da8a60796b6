#include "platform/widget/host/serve_widget_host.hpp"

#include <boost/asio/post.hpp>

#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "platform/runtime/blocking_wait.hpp"
#include "platform/runtime/main_actor.hpp"
#include "platform/widget/host/line_reader.hpp"

namespace platform {
namespace {

LineReader::Source descriptorSource(int descriptor) {
  return [descriptor](char* buffer, std::size_t size) -> std::ptrdiff_t {
    for (;;) {
      const ssize_t count = ::read(descriptor, buffer, size);
      if (count >= 0 || errno != EINTR) return count;
    }
  };
}

bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

void answerLines(WidgetHostRequestHandler& handler, int input, int output) {
  LineReader lines(descriptorSource(input));
  std::string pending;
  while (const std::optional<LineReader::Line> line = lines.next()) {
    if (line->tooLong) {
      pending += WidgetHostRequestHandler::lineTooLong(line->length, lines.maxLineLength());
    } else {
      handler.handle(line->text, pending);
    }
    pending += '\n';
    // Answers to lines that arrived together go out together; a host waiting for one answer
    // gets it at once.
    if (!lines.hasBufferedLine()) {
      if (!writeAll(output, pending)) return;  // the host stopped reading: nothing left to answer
      pending.clear();
    }
  }
  writeAll(output, pending);
}

}  // namespace

void serveWidgetHost(WidgetHostRequestHandler& handler, int input, int output) {
  // A host that closes its end must end the serving, not the process.
  std::signal(SIGPIPE, SIG_IGN);

  MainActor& mainActor = MainActor::shared();
  std::optional<MainActor::KeepAlive> keepAlive(mainActor.keepAlive());
  std::atomic<bool> answered{false};
  std::thread reader([&] {
    answerLines(handler, input, output);
    // Released on the main actor itself, so the loop ends only once work posted before is done.
    boost::asio::post(mainActor.executor(), [&] {
      answered = true;
      keepAlive.reset();
    });
  });
  // A stop from elsewhere must not leave a perform waiting on a main actor nobody drives.
  while (!answered) mainActor.run();
  reader.join();
}

std::expected<IntentResult, std::string> performOnRuntime(const IntentCatalog::Entry& entry) {
  try {
    return blockingWait(entry.perform());
  } catch (const std::exception& error) {
    return std::unexpected(std::string(error.what()));
  } catch (...) {
    return std::unexpected(std::string("the intent's perform failed"));
  }
}

}  // namespace platform
