// A pool of worker threads that share the tasks of one call with the thread
// that makes it: the bulk evaluations (many energies) spread over the cores.
// The workers start on the first call that needs them and stay. Calls may come
// from many threads at once; each waits for its own tasks only. In a process
// forked from one that had started them the workers are gone, and a call runs
// its tasks in the calling thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vexal {

class WorkPool {
 public:
  // The pool of the process: one worker less than its threads (the caller
  // works too), SharedThreads(getenv("OMP_NUM_THREADS")).
  static WorkPool& Shared();
  // OMP_NUM_THREADS where it is a whole number from 1 (at most 1024), else
  // the processors the process may run on.
  static unsigned SharedThreads(const char* ompNumThreads);

  explicit WorkPool(unsigned workers);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // The threads that work on one call's tasks: the workers and the caller.
  unsigned Threads() const { return workers_ + 1; }

  // Runs task(0) .. task(count - 1), each once, spread over the workers and
  // the calling thread; returns when all have ended. The first exception a
  // task throws is thrown here, after the others have ended.
  void Run(std::size_t count, const std::function<void(std::size_t)>& task);

 private:
  struct Batch;

  void Work();
  void Start();
  // Claims and runs the batch's tasks until none is left.
  static void Drain(Batch& batch);

  const unsigned workers_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a batch was queued, or the pool stops
  std::condition_variable ended_;  // a worker left a batch
  std::deque<Batch*> queue_;
  std::vector<std::thread> threads_;
  std::atomic<long> startedIn_{0};  // the process that started the workers; 0 before
  bool stopping_ = false;
};

}  // namespace vexal
