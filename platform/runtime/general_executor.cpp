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

void GeneralPool::giveBack(Job* job) noexcept {
  {
    std::lock_guard lock(mutex_);
    if (freeCount_ < keptFreeJobs) {
      job->next = free_;
      free_ = job;
      ++freeCount_;
      return;
    }
  }
  delete job;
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
    queued_.fetch_add(1);
    // A thread that is awake and watching takes it; only when none is do we wake a sleeper.
    wakeOne = sleepers_ > 0 && !spinning_;
  }
  if (wakeOne) wake_.notify_one();
}

void GeneralPool::work() {
  currentPool = this;
  // Whether this thread may stay awake once it finds no work: after work, or after a wake-up,
  // but not again after a watch that found nothing, or it would never sleep.
  bool mayWatch = true;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (Job* job = head_) {
      head_ = job->next;
      if (!head_) tail_ = nullptr;
      queued_.fetch_sub(1);
      // More waiting and nobody awake to take it: hand it to a sleeper.
      const bool wakeOne = head_ && sleepers_ > 0 && !spinning_;
      lock.unlock();
      if (wakeOne) wake_.notify_one();
      job->next = nullptr;
      job->run(*this, *job);
      mayWatch = true;
      lock.lock();
      continue;
    }
    if (mayWatch && !spinning_) {
      // Stay awake a moment: the work just done often brings more straight back.
      spinning_ = true;
      lock.unlock();
      spinWhileIdle([this] { return queued_.load(std::memory_order_relaxed) > 0; });
      lock.lock();
      spinning_ = false;
      mayWatch = false;
      continue;  // checks the queue again under the lock, so nothing queued meanwhile is missed
    }
    ++sleepers_;
    wake_.wait(lock);
    --sleepers_;
    mayWatch = true;
  }
}

void GeneralPool::failOnEscapedException() noexcept {
  failFast("work on the general-purpose executor threw, and nothing there can take the exception");
}

std::size_t generalExecutorThreadCount() noexcept {
  return std::max<std::size_t>(2, std::thread::hardware_concurrency());
}

GeneralExecutor generalExecutor() noexcept { return sharedPool().executor(); }

bool isOnGeneralExecutor() noexcept { return sharedPool().runsThisThread(); }

}  // namespace platform
