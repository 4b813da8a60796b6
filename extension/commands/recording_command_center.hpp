#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/coder/raw_text_value.hpp"
#include "platform/core/hasher.hpp"

#if BRINDLEX_WITH_RUNTIME
#include <boost/asio/awaitable.hpp>

#include <memory>
#endif

namespace brindlex {

/// Where the Live Activity's buttons meet the app that records: the app installs a handler, and
/// the recording intents pass their command to it, unchanged and unqueued. The center decides
/// nothing itself.
///
/// There is one center, `shared()`, and it belongs to the main actor: `shared`, `handler` and
/// `send` are used there only, which orders every access without a lock.
class RecordingCommandCenter {
 public:
  /// What a button can ask the app to do. Compared and hashed by its raw text.
  enum class Command : std::uint8_t { pause, resume, stop };

  RecordingCommandCenter(const RecordingCommandCenter&) = delete;
  RecordingCommandCenter& operator=(const RecordingCommandCenter&) = delete;

#if BRINDLEX_WITH_RUNTIME
  /// The app's receiver of commands. It can't fail, and it runs on whatever executor it chooses:
  /// the center calls it on the general-purpose executor, never on the main actor. Calls may
  /// overlap.
  using Handler = std::function<boost::asio::awaitable<void>(Command)>;

  /// The process's one center, empty at first (main actor). It is never replaced or destroyed.
  [[nodiscard]] static RecordingCommandCenter& shared();

  /// The installed handler, or null (main actor).
  [[nodiscard]] std::shared_ptr<const Handler> handler() const;
  /// Installs `handler` in place of the current one, dropping the center's reference to that;
  /// null, or an empty function, clears it (main actor).
  void setHandler(std::shared_ptr<const Handler> handler);
  void setHandler(Handler handler);
  void clearHandler() { setHandler(std::shared_ptr<const Handler>()); }

  /// Passes `command` to the handler installed now and completes when that call has, or at once
  /// when there is none. Its steps run on the main actor whatever awaits it (the handler on the
  /// general-purpose executor), and it resumes the awaiting coroutine on its own executor.
  /// Commands are neither serialised nor queued. It never fails: the awaiter's cancellation
  /// doesn't reach it.
  [[nodiscard]] boost::asio::awaitable<void> send(Command command);
  /// `shared().send(command)` from any executor: the center is fetched on the main actor in the
  /// same visit that reads its handler, since a visit there and back for the center alone would
  /// run nothing in between and cost two crossings between threads, most of a perform's time.
  [[nodiscard]] static boost::asio::awaitable<void> sendToShared(Command command);
#endif

 private:
  RecordingCommandCenter() = default;

#if BRINDLEX_WITH_RUNTIME
  /// The steps of `send`, on the handler `readHandler` gives when called on the main actor.
  template <class ReadHandler>
  static boost::asio::awaitable<void> deliver(ReadHandler readHandler, Command command);
#endif

#if BRINDLEX_WITH_RUNTIME
  std::shared_ptr<const Handler> handler_;
#endif
};

static_assert(sizeof(RecordingCommandCenter::Command) == 1);

inline constexpr RecordingCommandCenter::Command allRecordingCommands[] = {RecordingCommandCenter::Command::pause,
                                                                           RecordingCommandCenter::Command::resume,
                                                                           RecordingCommandCenter::Command::stop};

/// Each command's raw text is its case name: `platform::rawValue(command)` gives it and
/// `platform::fromRawValue<Command>(text)` reads it back.
inline constexpr platform::EnumText<RecordingCommandCenter::Command> recordingCommandRawValues[] = {
    {RecordingCommandCenter::Command::pause, "pause"},
    {RecordingCommandCenter::Command::resume, "resume"},
    {RecordingCommandCenter::Command::stop, "stop"},
};

[[nodiscard]] constexpr const auto& rawValueTable(RecordingCommandCenter::Command) noexcept {
  return recordingCommandRawValues;
}

using platform::rawValue;

/// Feeds the command's raw text, so a command hashes as its text does.
void hashInto(platform::Hasher& hasher, RecordingCommandCenter::Command command);

}  // namespace brindlex

namespace std {
template <>
struct hash<brindlex::RecordingCommandCenter::Command> {
  size_t operator()(brindlex::RecordingCommandCenter::Command command) const {
    return static_cast<size_t>(platform::hashValue(command));
  }
};
}  // namespace std
