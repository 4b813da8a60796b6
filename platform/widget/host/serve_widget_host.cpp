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

// Reads `descriptor`, keeping the errno of a failed read in `error`.
LineReader::Source descriptorSource(int descriptor, int& error) {
  return [descriptor, &error](char* buffer, std::size_t size) -> std::ptrdiff_t {
    for (;;) {
      const ssize_t count = ::read(descriptor, buffer, size);
      if (count >= 0) return count;
      if (errno != EINTR) {
        error = errno;
        return count;
      }
    }
  };
}

// 0 once all of `bytes` is written, else the errno of the failed write.
int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

std::expected<void, ServeError> written(int error) {
  // The host closed its end: it wants no more answers, which is its way to end the session.
  if (error == 0 || error == EPIPE) return {};
  return std::unexpected(ServeError{ServeError::Stream::output, error});
}

std::expected<void, ServeError> answerLines(WidgetHostRequestHandler& handler, int input, int output) {
  int readError = 0;
  LineReader lines(descriptorSource(input, readError));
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
      if (const int error = writeAll(output, pending); error != 0) return written(error);
      pending.clear();
    }
  }
  if (auto last = written(writeAll(output, pending)); !last) return last;
  if (lines.failed()) return std::unexpected(ServeError{ServeError::Stream::input, readError});
  return {};
}

}  // namespace

std::expected<void, ServeError> serveWidgetHost(WidgetHostRequestHandler& handler, int input, int output) {
  // A host that closes its end must end the serving, not the process.
  std::signal(SIGPIPE, SIG_IGN);

  MainActor& mainActor = MainActor::shared();
  std::optional<MainActor::KeepAlive> keepAlive(mainActor.keepAlive());
  std::atomic<bool> answered{false};
  std::expected<void, ServeError> served;
  std::thread reader([&] {
    served = answerLines(handler, input, output);
    // Released on the main actor itself, so the loop ends only once work posted before is done.
    boost::asio::post(mainActor.executor(), [&] {
      answered = true;
      keepAlive.reset();
    });
  });
  // A stop from elsewhere must not leave a perform waiting on a main actor nobody drives.
  while (!answered) mainActor.run();
  reader.join();
  return served;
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
