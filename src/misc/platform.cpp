/*
 * The default for front ends that start no programs: it throws, naming the program.
 */
#include "misc/platform.h"

#include <stdexcept>

namespace vexal {

void Platform::StartProgram(const std::string& program, const std::vector<std::string>&) {
  throw std::runtime_error("Unable to start " + program + ": this front end starts no other programs");
}

}  // namespace vexal
