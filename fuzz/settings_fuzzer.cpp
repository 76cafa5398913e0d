// The settings file as start-up reads it: TESSERIN.INI written into the
// program folder and read whole by InitINI.
#include "fuzz_support.h"
#include "init/init_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  fuzz::WriteScratchFile("TESSERIN.INI", data, size);
  Program p(fuzz::Silent());
  p.files = fuzz::ScratchFiles();
  (void)InitINI(p);
  return 0;
}
