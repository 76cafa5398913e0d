#include "core/misc/work_pool.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>

namespace vexal {

struct WorkPool::Batch {
  const std::function<void(std::size_t)>* task;
  std::size_t count;
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  int inside = 0;  // workers working on it (under the pool's mutex)
};

unsigned WorkPool::SharedThreads(const char* ompNumThreads) {
  // OMP_NUM_THREADS, as numerical libraries read it: a positive whole number.
  if (ompNumThreads != nullptr) {
    char* end = nullptr;
    const long wanted = std::strtol(ompNumThreads, &end, 10);
    if (end != ompNumThreads && *end == '\0' && wanted >= 1) return static_cast<unsigned>(std::min(wanted, 1024L));
  }
  // The processors this process may run on (taskset, a container's limit).
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkPool& WorkPool::Shared() {
  // Never destroyed: a worker may still be waiting when static objects go.
  static WorkPool* pool = new WorkPool(SharedThreads(std::getenv("OMP_NUM_THREADS")) - 1);
  return *pool;
}

WorkPool::WorkPool(unsigned workers) : workers_(workers) {}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Threads of a process this one was forked from are not ours to join.
  if (startedIn_.load() == static_cast<long>(::getpid()))
    for (std::thread& t : threads_) t.join();
  else
    for (std::thread& t : threads_) t.detach();
}

void WorkPool::Drain(Batch& batch) {
  for (std::size_t i; (i = batch.next.fetch_add(1)) < batch.count;) {
    try {
      (*batch.task)(i);
    } catch (...) {
      std::lock_guard lock(batch.failureMutex);
      if (!batch.failure) batch.failure = std::current_exception();
    }
  }
}

void WorkPool::Start() {
  startedIn_ = static_cast<long>(::getpid());
  for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this] { Work(); });
}

void WorkPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Batch& batch = *queue_.front();
    // Every task claimed: the batch leaves the queue; its caller waits for
    // those inside it.
    queue_.pop_front();
    ++batch.inside;
    lock.unlock();
    Drain(batch);
    lock.lock();
    --batch.inside;
    ended_.notify_all();
  }
}

void WorkPool::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
  if (count == 0) return;
  // In a process forked from one whose workers these were, no worker will
  // come, and the pool's lock may have been held at the fork.
  if (const long started = startedIn_.load(); started != 0 && started != static_cast<long>(::getpid())) {
    for (std::size_t i = 0; i < count; ++i) task(i);
    return;
  }
  Batch batch;
  batch.task = &task;
  batch.count = count;
  {
    std::unique_lock lock(mutex_);
    if (startedIn_.load() == 0 && workers_ > 0 && count > 1) Start();
    if (count > 1 && !threads_.empty()) {
      for (unsigned i = 0; i < std::min<std::size_t>(workers_, count - 1); ++i) queue_.push_back(&batch);
      wake_.notify_all();
    }
  }
  Drain(batch);
  {
    std::unique_lock lock(mutex_);
    // Entries of this batch that no worker took are taken back.
    std::erase(queue_, &batch);
    ended_.wait(lock, [&] { return batch.inside == 0; });
  }
  if (batch.failure) std::rethrow_exception(batch.failure);
}

}  // namespace vexal
