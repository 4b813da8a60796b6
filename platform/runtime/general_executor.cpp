#include "platform/runtime/general_executor.hpp"

#include <algorithm>
#include <thread>

#include "platform/runtime/fail_fast.hpp"
#include "platform/runtime/idle_spin.hpp"

namespace platform {

namespace {

// The pool whose thread this is, if any.
thread_local const GeneralPool* currentPool = nullptr;

// Enough jobs for every thread to have a few in flight; more are freed rather than kept.
constexpr std::size_t keptFreeJobs = 1024;

GeneralPool& sharedPool() {
  // Never destroyed: joining at exit would wait on work that may never finish.
  static GeneralPool* const pool = new GeneralPool(generalExecutorThreadCount());
  return *pool;
}

}  // namespace

GeneralPool::GeneralPool(std::size_t threadCount) {
  for (std::size_t i = 0; i < threadCount; ++i) std::thread([this] { work(); }).detach();
}

bool GeneralPool::runsThisThread() const noexcept { return currentPool == this; }

GeneralPool::Job* GeneralPool::takeFreeJob() {
  {
    std::lock_guard lock(mutex_);
    if (Job* job = free_) {
      free_ = job->next;
      --freeCount_;
      job->next = nullptr;
      return job;
    }
  }
  return new Job();
}

void GeneralPool::giveBack(Job* job, std::unique_lock<std::mutex>& lock) noexcept {
  if (freeCount_ < keptFreeJobs) {
    job->next = free_;
    free_ = job;
    ++freeCount_;
    return;
  }
  lock.unlock();
  delete job;
  lock.lock();
}

void GeneralPool::enqueue(Job* job) {
  bool wakeOne = false;
  {
    std::lock_guard lock(mutex_);
    if (tail_) {
      tail_->next = job;
    } else {
      head_ = job;
    }
    tail_ = job;
    // A thread that is awake and watching takes it; only when none is do we wake a sleeper.
    wakeOne = sleepers_ > 0 && watchers_ == 0;
  }
  // Counted once the lock is free, so that a watcher that sees it doesn't find the lock still
  // held and sleep on it: a lock handed over through the kernel costs more than the hop.
  queued_.fetch_add(1);
  if (wakeOne) wake_.notify_one();
}

bool GeneralPool::runQueuedJob(std::unique_lock<std::mutex>& lock) {
  Job* job = head_;
  if (job == nullptr) return false;
  head_ = job->next;
  if (!head_) tail_ = nullptr;
  queued_.fetch_sub(1);
  // More waiting and nobody awake to take it: hand it to a sleeper.
  const bool wakeOne = head_ && sleepers_ > 0 && watchers_ == 0;
  lock.unlock();
  if (wakeOne) wake_.notify_one();
  job->next = nullptr;
  job->run(*job);
  lock.lock();
  giveBack(job, lock);
  return true;
}

template <class Done>
bool GeneralPool::serveQueue(std::unique_lock<std::mutex>& lock, bool lent, const Done& done) {
  // Whether this thread may stay awake once it finds no work: after work, or at the start, but
  // not again after a watch that found nothing, or it would never sleep.
  bool mayWatch = true;
  while (!done()) {
    if (head_ != nullptr) {
      // A lent thread isn't counted as watching while it runs a piece, which may take long.
      if (lent) --watchers_;
      runQueuedJob(lock);
      if (lent) ++watchers_;
      mayWatch = true;
      continue;
    }
    // A lent thread watches all along; of the pool's own, one at a time.
    if (!mayWatch || (!lent && watchers_ > 0)) break;
    // Stay awake a moment: the work just done often brings more straight back.
    if (!lent) ++watchers_;
    lock.unlock();
    spinWhileIdle([&] { return done() || queued_.load(std::memory_order_relaxed) > 0; });
    lock.lock();
    if (!lent) --watchers_;
    mayWatch = false;  // checks the queue again under the lock, so nothing queued meanwhile is missed
  }
  return done();
}

void GeneralPool::work() {
  currentPool = this;
  std::unique_lock lock(mutex_);
  for (;;) {
    serveQueue(lock, false, [] { return false; });
    ++sleepers_;
    wake_.wait(lock);
    --sleepers_;
  }
}

GeneralPool::Lending::Lending(GeneralPool& pool) : pool_(pool), lentFrom_(currentPool) {
  currentPool = &pool_;  // work run here is on the pool, and may dispatch inline as on its threads
  const std::lock_guard lock(pool_.mutex_);
  ++pool_.watchers_;
}

GeneralPool::Lending::~Lending() {
  bool wakeOne = false;
  {
    const std::lock_guard lock(pool_.mutex_);
    --pool_.watchers_;
    // Work queued while this thread watched woke nobody: hand it to a sleeper now.
    wakeOne = pool_.head_ && pool_.sleepers_ > 0 && pool_.watchers_ == 0;
  }
  if (wakeOne) pool_.wake_.notify_one();
  currentPool = lentFrom_;
}

bool GeneralPool::Lending::runUntil(const std::atomic<bool>& done) {
  std::unique_lock lock(pool_.mutex_);
  return pool_.serveQueue(lock, true, [&] { return done.load(); });
}

void GeneralPool::failOnEscapedException() noexcept {
  failFast("work on the general-purpose executor threw, and nothing there can take the exception");
}

std::size_t generalExecutorThreadCount() noexcept {
  return std::max<std::size_t>(2, std::thread::hardware_concurrency());
}

GeneralExecutor generalExecutor() noexcept { return sharedPool().executor(); }

GeneralPool& generalPool() noexcept { return sharedPool(); }

bool isOnGeneralExecutor() noexcept { return sharedPool().runsThisThread(); }

}  // namespace platform
