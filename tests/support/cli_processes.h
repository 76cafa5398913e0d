// Runs of the built vexal-cli as child processes. The children of one batch
// wait at a shared pipe until Finish(), so that all of them begin at the same
// moment, as copies of the program started together by a script would.
#pragma once

#include <string>
#include <vector>

#include "test_paths.h"

namespace vexal::testing {

struct CliRun {
  int status;  // the exit status, or 128 + the signal that ended the process
  std::string out;
  std::string err;
};

class CliProcesses {
 public:
  // Runs `executable`: the built vexal-cli, or a copy of it elsewhere.
  explicit CliProcesses(std::string executable = VEXAL_CLI);
  ~CliProcesses();
  CliProcesses(const CliProcesses&) = delete;
  CliProcesses& operator=(const CliProcesses&) = delete;

  // Starts vexal-cli with `args`; it waits until Finish(). Standard output
  // goes to `outputFile` when one is given (its `out` is then empty).
  // Standard input holds `input`.
  void Start(const std::vector<std::string>& args, const std::string& outputFile = {}, const std::string& input = {});
  // Lets every started process go and returns their runs in starting order.
  std::vector<CliRun> Finish();

 private:
  struct Child {
    int pid;
    std::string outPath, errPath;
  };
  std::string executable_;
  ScratchFolder outputs_;
  int gate_[2];
  std::vector<Child> children_;
};

// One run of vexal-cli (or of `executable`), started and waited for.
CliRun RunCliProcess(const std::vector<std::string>& args, const std::string& outputFile = {},
                     const std::string& executable = VEXAL_CLI);

// One run of vexal-cli with `input` on its standard input.
CliRun RunCliWithInput(const std::vector<std::string>& args, const std::string& input);

}  // namespace vexal::testing
