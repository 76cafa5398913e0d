// Start-up of the desktop program to its first painted window, beside a bare
// Qt window with one text box (vexal-bare-window), both whole processes on
// Qt's offscreen platform. vexal runs as vexal-first-paint: the program's own
// run, with a watch on the main window that ends it at its first paint. Each
// program prints the CLOCK_MONOTONIC time of its first paint
// ("first-paint-ns N") and ends; the time measured is from starting the
// process to that moment. Each iteration starts the two one after the other,
// in alternating order, so that both see the same machine load; the iteration
// time is vexal's, and the counters give both medians and their ratio
// (vexal / bare window), and the same for the whole processes, their ending
// included.
//
// vexal runs from a scratch copy of the shipped program folder that has been
// started once already, so the files written on a first start (UserData,
// CHARGES.DAT, DETECTORS.DAT) exist and are not timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A folder under the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix, const fs::path& under = fs::temp_directory_path()) {
    std::string name = (under / (prefix + "XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder under " + name);
    path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Run {
  double toFirstPaint;  // seconds from the start of the process to its first paint
  double whole;         // seconds from its start to its end
};

// Runs `program` to its end; throws when it does not end with status 0 or
// does not tell the time of its first paint.
Run RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_adddup2(&quiet, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&quiet, output[0]);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  close(output[1]);
  if (failed != 0) {
    close(output[0]);
    throw std::runtime_error("cannot start " + program);
  }
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) printed.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  close(output[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " did not end with status 0");
  const std::string key = "first-paint-ns ";
  const std::size_t at = printed.find(key);
  if (at == std::string::npos) throw std::runtime_error(program + " did not print the time of its first paint");
  // steady_clock is CLOCK_MONOTONIC, the clock the programs print.
  const auto painted = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(std::stoll(printed.substr(at + key.size()))));
  return {std::chrono::duration<double>(painted - start).count(), std::chrono::duration<double>(end - start).count()};
}

// The two programs, ready to start: vexal in a scratch program folder that
// has had its first start, and the bare window beside it.
class StartupPair {
 public:
  // vexal-first-paint is copied as "vexal" beside the program folder's files:
  // it then takes the folder it is in and vexal's lock file. The runtime
  // folder of a desktop session (/run/user/<uid>) is in memory: the
  // single-instance lock file is written there, /dev/shm stands in for it.
  StartupPair() : folder_("vexal-startup-"), runtime_("vexal-runtime-", fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) {
    for (const auto& entry : fs::directory_iterator(VEXAL_DATA_DIR))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_.path() / entry.path().filename());
    vexal_ = (folder_.path() / "vexal").string();
    bare_ = (folder_.path() / "vexal-bare-window").string();
    fs::copy_file(VEXAL_PROGRAM, vexal_);
    fs::copy_file(VEXAL_BARE_WINDOW, bare_);
    environment_ = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime_.path().string()};
    for (const char* name : {"PATH", "HOME", "LANG", "LC_ALL"})
      if (const char* value = std::getenv(name)) environment_.push_back(std::string(name) + "=" + value);

    RunVexal();  // the first start writes its files
    for (const char* written : {"UserData", "CHARGES.DAT", "DETECTORS.DAT"})
      if (!fs::exists(folder_.path() / written))
        throw std::runtime_error(std::string("the first start did not write ") + written);
  }

  Run RunVexal() const { return RunToEnd(vexal_, {}, environment_); }
  Run RunBare() const { return RunToEnd(bare_, {}, environment_); }

 private:
  ScratchFolder folder_;
  ScratchFolder runtime_;
  std::string vexal_, bare_;
  std::vector<std::string> environment_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartupToFirstPaint(benchmark::State& state) {
  std::vector<double> vexal, bare, vexalWhole, bareWhole;
  try {
    // One scratch folder for every run of the benchmark function.
    static const StartupPair programs;
    for (auto _ : state) {
      const bool vexalFirst = vexal.size() % 2 == 0;
      Run v{}, b{};
      if (vexalFirst) v = programs.RunVexal();
      b = programs.RunBare();
      if (!vexalFirst) v = programs.RunVexal();
      vexal.push_back(v.toFirstPaint), vexalWhole.push_back(v.whole);
      bare.push_back(b.toFirstPaint), bareWhole.push_back(b.whole);
      state.SetIterationTime(v.toFirstPaint);
    }
  } catch (const std::exception& e) {
    return state.SkipWithError(e.what());
  }
  const double vexalMs = Median(vexal) * 1e3, bareMs = Median(bare) * 1e3;
  state.counters["vexal_ms"] = vexalMs;
  state.counters["bare_ms"] = bareMs;
  state.counters["ratio"] = vexalMs / bareMs;
  state.counters["whole_ratio"] = Median(vexalWhole) / Median(bareWhole);
}

}  // namespace

BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
