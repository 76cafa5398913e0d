// vexal-cli: the calculator's requests from the command line, over the same
// library as the desktop program.
#pragma once

#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace vexal::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the request ended with an error
inline constexpr int kExitUsage = 2;

// Runs the command line `args` (without the program name). Log lines and
// results go to `out`, message boxes, notes and usage errors to `err`; "-"
// among the energies reads `in`. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in = std::cin);

}  // namespace vexal::cli
