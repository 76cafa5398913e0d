#include <unistd.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "cli.h"
#include "stream_platform.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Standard output through a buffer that keeps the reason of a failed write.
  vexal::cli::DescriptorBuffer outBuffer(STDOUT_FILENO);
  std::ostream out(&outBuffer);
  return vexal::cli::RunCli(args, out, std::cerr);
}
