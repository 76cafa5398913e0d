// The pool that spreads a call's tasks over the cores: every task once, from
// callers on many threads at once, a task's exception handed to its caller,
// and a forked process that lost the workers.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/misc/work_pool.h"

namespace vexal {
namespace {

TEST(WorkPool, RunsEveryTaskOnceForCallersOnManyThreads) {
  WorkPool pool(3);
  constexpr std::size_t kTasks = 1000;
  std::vector<std::vector<std::atomic<int>>> runs(6);
  for (auto& caller : runs) caller = std::vector<std::atomic<int>>(kTasks);
  std::vector<std::thread> callers;
  for (auto& caller : runs)
    callers.emplace_back([&pool, &caller] {
      for (int round = 0; round < 20; ++round) pool.Run(kTasks, [&](std::size_t i) { ++caller[i]; });
    });
  for (std::thread& t : callers) t.join();
  for (const auto& caller : runs)
    for (const std::atomic<int>& count : caller) ASSERT_EQ(count.load(), 20);
}

TEST(WorkPool, AFailedTaskFailsTheCallAfterTheOthersEnd) {
  WorkPool pool(1);
  std::atomic<int> ran = 0;
  EXPECT_THROW(pool.Run(64,
                        [&](std::size_t i) {
                          ++ran;
                          if (i == 10) throw std::runtime_error("task 10");
                        }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 64);
  pool.Run(4, [&](std::size_t) { ++ran; });  // the pool works on
  EXPECT_EQ(ran.load(), 68);
}

TEST(WorkPool, AForkedProcessRunsItsTasksItself) {
  WorkPool pool(2);
  pool.Run(8, [](std::size_t) {});  // the workers start in this process
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::atomic<int> ran = 0;
    pool.Run(100, [&](std::size_t) { ++ran; });
    ::_exit(ran.load() == 100 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// OMP_NUM_THREADS sets the threads where it is a whole number from 1;
// anything else leaves the processors the process may run on.
TEST(WorkPool, TakesItsThreadsFromOmpNumThreadsOrTheProcessorsAllowed) {
  cpu_set_t allowed;
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const auto processors = static_cast<unsigned>(CPU_COUNT(&allowed));
  const struct {
    const char* value;
    unsigned threads;
  } kCases[] = {{"1", 1},     {"3", 3},     {"1000000", 1024}, {nullptr, processors}, {"", processors},
                {"0", processors}, {"-2", processors}, {"2x", processors},   {"two", processors}};
  for (const auto& c : kCases)
    EXPECT_EQ(WorkPool::SharedThreads(c.value), c.threads) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace vexal
