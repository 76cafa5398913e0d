/*
 * Runs a program as a batch of child processes and collects what each wrote. Start() forks a child
 * that blocks on the gate pipe; Finish() closes the pipe's write end, which releases them all,
 * then waits for each and reads its files. An object serves one batch, since the gate cannot be
 * closed again.
 */
#include "cli_processes.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace vexal::testing {

CliProcesses::CliProcesses(std::string executable) : executable_(std::move(executable)) {
  if (::pipe(gate_) != 0) throw std::runtime_error("cannot make a pipe");
}

CliProcesses::~CliProcesses() {
  // Children of an unfinished batch are released and waited for here, so none stays behind.
  if (gate_[1] >= 0) Finish();
  ::close(gate_[0]);
}

void CliProcesses::Start(const std::vector<std::string>& args, const std::string& outputFile,
                         const std::string& input) {
  const std::string number = std::to_string(children_.size());
  const std::string inPath = outputs_.Write("in" + number, input);
  Child child{0, outputs_.ProgramPath() + "out" + number, outputs_.ProgramPath() + "err" + number};
  const std::string& outPath = outputFile.empty() ? child.outPath : outputFile;
  std::vector<std::string> words{executable_};
  words.insert(words.end(), args.begin(), args.end());
  // The pointers lead into words, which must not change from here on. All allocation is done
  // before the fork.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Only async-signal-safe calls between fork and exec.
  child.pid = ::fork();
  if (child.pid < 0) throw std::runtime_error("cannot fork");
  if (child.pid == 0) {
    ::close(gate_[1]);
    char byte;
    // The read returns 0 once no process holds the write end, which is why the child has closed
    // its own copy.
    while (::read(gate_[0], &byte, 1) > 0) {
    }
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(child.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open(inPath.c_str(), O_RDONLY);
    // Status 125 means the redirection failed, 126 that the program could not be executed.
    if (out < 0 || err < 0 || in < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(in, 0) < 0) ::_exit(125);
    ::execv(argv[0], argv.data());
    ::_exit(126);
  }
  children_.push_back(std::move(child));
}

std::vector<CliRun> CliProcesses::Finish() {
  ::close(gate_[1]);
  // Tells the destructor that the batch is finished.
  gate_[1] = -1;
  std::vector<CliRun> runs;
  for (const Child& child : children_) {
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by signal 9 gives 137.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    runs.push_back({code, ReadFile(child.outPath), ReadFile(child.errPath)});
  }
  children_.clear();
  return runs;
}

CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& outputFile,
                     const std::string& executable) {
  CliProcesses process(executable);
  process.Start(args, outputFile);
  return process.Finish().front();
}

CliRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input) {
  CliProcesses process;
  process.Start(args, {}, input);
  return process.Finish().front();
}

}  // namespace vexal::testing
