// vexal-cli: the calculator's requests from the command line, over the same
// library as the desktop program.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vexal::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the request ended with an error
inline constexpr int kExitUsage = 2;

// Runs the command line `args` (without the program name). Log lines go to
// `out`, message boxes and usage errors to `err`. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kUsage;

}  // namespace vexal::cli
