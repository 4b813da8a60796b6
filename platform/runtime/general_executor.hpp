#pragma once

#include <boost/asio/execution.hpp>
#include <boost/asio/execution_context.hpp>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

class GeneralExecutor;

/// The threads behind the general-purpose executor, sized to the machine. Work queued here runs
/// on whichever thread is free, a thread lent to the pool (`Lending`) included. One thread that
/// runs out of work stays awake for a moment (`idleSpinWindow`) before it sleeps, so work that
/// comes straight back, as a hop from the main actor does, is picked up at once rather than
/// after waking a sleeping thread. Timers and other I/O objects work on it as on any execution
/// context.
class GeneralPool : public boost::asio::execution_context {
 public:
  /// Starts `threadCount` threads. A pool is never destroyed: its threads run until the
  /// process ends, since joining them at exit would wait on work that may never finish.
  explicit GeneralPool(std::size_t threadCount);
  GeneralPool(const GeneralPool&) = delete;
  GeneralPool& operator=(const GeneralPool&) = delete;

  [[nodiscard]] GeneralExecutor executor() noexcept;

  /// Whether the calling code runs on one of this pool's threads.
  // Out of line on purpose: a coroutine that has moved threads must look its thread up afresh.
  [[nodiscard]] bool runsThisThread() const noexcept;

  /// Queues `function` to run on one of the threads.
  template <class Function>
  void post(Function&& function);

  /// The calling thread, one of the host's own that would otherwise sleep while it waits for
  /// work it hands the pool, lent to the pool meanwhile: it runs queued work as the pool's
  /// threads do. A hop that comes straight back then runs on a thread already awake on its
  /// core, rather than on a pool thread that must be woken and scheduled, which costs several
  /// microseconds where cores are few. Lent from construction, so that the work it starts wakes
  /// no pool thread; work still queued when it ends goes to one. The thread runs whatever is
  /// queued, to its end: work that waits for what this thread does after its wait must not be
  /// queued while it is lent.
  class Lending {
   public:
    explicit Lending(GeneralPool& pool);
    ~Lending();
    Lending(const Lending&) = delete;
    Lending& operator=(const Lending&) = delete;

    /// Runs queued work until `done` holds, staying awake for a moment (`idleSpinWindow`) after
    /// each piece; whether it held. False once a whole moment passed with neither: the thread
    /// may sleep then, and the pool's own threads take the work again.
    bool runUntil(const std::atomic<bool>& done);

   private:
    GeneralPool& pool_;
    const GeneralPool* lentFrom_;
  };

 private:
  /// One piece of queued work. The function lives inside the job when it fits, and jobs are
  /// reused, so queueing work allocates nothing once the pool has warmed up.
  struct Job {
    static constexpr std::size_t inlineSize = 160;
    Job* next = nullptr;
    /// Moves the function out and calls it. The job goes back to the pool afterwards, under the
    /// lock the running thread takes again anyway, rather than under a lock of its own.
    void (*run)(Job&) = nullptr;
    alignas(std::max_align_t) unsigned char storage[inlineSize];
  };

  Job* takeFreeJob();
  /// Keeps `job` for reuse, or frees it when enough are kept; `lock` (on `mutex_`) is held.
  void giveBack(Job* job, std::unique_lock<std::mutex>& lock) noexcept;
  void enqueue(Job* job);
  /// Runs the first queued job, if any, with `lock` (on `mutex_`) released meanwhile; whether
  /// there was one.
  bool runQueuedJob(std::unique_lock<std::mutex>& lock);
  /// Runs queued work, and once out of it watches a moment for more (`idleSpinWindow`), until
  /// `done` holds or a watch found nothing; whether `done` held. `lock` is held on entry and
  /// exit. A lent thread (`lent`) counts as watching throughout, but for the work it runs; a
  /// pool thread only while it watches, and watches only when no other thread does.
  template <class Done>
  bool serveQueue(std::unique_lock<std::mutex>& lock, bool lent, const Done& done);
  void work();
  [[noreturn]] static void failOnEscapedException() noexcept;

  std::mutex mutex_;
  std::condition_variable wake_;
  Job* head_ = nullptr;
  Job* tail_ = nullptr;
  Job* free_ = nullptr;
  std::size_t freeCount_ = 0;
  /// How many threads wait on `wake_`; guarded by `mutex_`.
  std::size_t sleepers_ = 0;
  /// How many threads are awake without work, watching `queued_` (a pool thread, and threads
  /// lent by `Lending`); guarded by `mutex_`.
  std::size_t watchers_ = 0;
  /// How many jobs wait in the queue, for watchers: counted up after a job is queued and down
  /// when one is taken, so for a moment it may be one short, or -1.
  std::atomic<std::ptrdiff_t> queued_{0};
};

/// The executor of work that belongs to no actor: it runs work on a thread of the general
/// pool. Like Asio's own executors, it runs work at once when called from one of the pool's
/// threads (as `dispatch` asks), unless required not to with `blocking.never` (as `post` does).
class GeneralExecutor {
 public:
  explicit GeneralExecutor(GeneralPool& pool, bool mayRunInline = true) noexcept
      : bits_(reinterpret_cast<std::uintptr_t>(&pool) | (mayRunInline ? runsInlineBit : 0)) {}

  template <class Function>
  void execute(Function&& function) const {
    if (mayRunInline() && pool().runsThisThread()) {
      std::decay_t<Function> local(std::forward<Function>(function));
      local();
      return;
    }
    pool().post(std::forward<Function>(function));
  }

  [[nodiscard]] bool running_in_this_thread() const noexcept { return pool().runsThisThread(); }

  [[nodiscard]] GeneralPool& query(boost::asio::execution::context_t) const noexcept { return pool(); }
  [[nodiscard]] boost::asio::execution::blocking_t query(boost::asio::execution::blocking_t) const noexcept {
    return mayRunInline() ? boost::asio::execution::blocking_t(boost::asio::execution::blocking.possibly)
                          : boost::asio::execution::blocking_t(boost::asio::execution::blocking.never);
  }
  [[nodiscard]] GeneralExecutor require(boost::asio::execution::blocking_t::never_t) const noexcept {
    return GeneralExecutor(pool(), false);
  }
  [[nodiscard]] GeneralExecutor require(boost::asio::execution::blocking_t::possibly_t) const noexcept {
    return GeneralExecutor(pool(), true);
  }

  friend bool operator==(const GeneralExecutor&, const GeneralExecutor&) noexcept = default;

 private:
  // The pool's address and, in its lowest bit (free, since a pool is aligned), whether work
  // may run inline: one word, so that the executor with a strand around it still fits inside a
  // type-erased executor (`any_io_executor`) without a block of its own.
  static constexpr std::uintptr_t runsInlineBit = 1;
  static_assert(alignof(GeneralPool) > runsInlineBit);

  // NOLINTNEXTLINE(performance-no-int-to-ptr): the pool's address and the inline flag share one word
  [[nodiscard]] GeneralPool& pool() const noexcept { return *reinterpret_cast<GeneralPool*>(bits_ & ~runsInlineBit); }
  [[nodiscard]] bool mayRunInline() const noexcept { return (bits_ & runsInlineBit) != 0; }

  std::uintptr_t bits_;
};

inline GeneralExecutor GeneralPool::executor() noexcept { return GeneralExecutor(*this); }

template <class Function>
void GeneralPool::post(Function&& function) {
  using Stored = std::decay_t<Function>;
  Job* job = takeFreeJob();
  if constexpr (sizeof(Stored) <= Job::inlineSize && alignof(Stored) <= alignof(std::max_align_t)) {
    ::new (static_cast<void*>(job->storage)) Stored(std::forward<Function>(function));
    job->run = [](Job& self) {
      Stored* stored = std::launder(reinterpret_cast<Stored*>(self.storage));
      Stored local(std::move(*stored));
      stored->~Stored();
      try {
        local();
      } catch (...) {
        failOnEscapedException();
      }
    };
  } else {
    Stored* stored = new Stored(std::forward<Function>(function));
    ::new (static_cast<void*>(job->storage)) Stored*(stored);
    job->run = [](Job& self) {
      Stored* owned = *std::launder(reinterpret_cast<Stored**>(self.storage));
      try {
        (*owned)();
      } catch (...) {
        delete owned;
        failOnEscapedException();
      }
      delete owned;
    };
  }
  enqueue(job);
}

/// The process's general-purpose executor. Its pool starts on first use and lives until the
/// process ends.
[[nodiscard]] GeneralExecutor generalExecutor() noexcept;
/// The pool behind it.
[[nodiscard]] GeneralPool& generalPool() noexcept;

/// Whether the calling code runs on one of the general-purpose executor's threads.
// Out of line on purpose: a coroutine that has moved threads must look its thread up afresh.
[[nodiscard]] bool isOnGeneralExecutor() noexcept;

/// How many threads the general-purpose executor runs: the machine's hardware threads, and at
/// least two, so that one busy piece of work never holds up all the others.
[[nodiscard]] std::size_t generalExecutorThreadCount() noexcept;

}  // namespace platform
