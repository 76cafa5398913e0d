// TESSHELP.INI: the help context numbers of the windows.
#include "fuzz_support.h"
#include "io/help_context.h"

// Replaces the help file before the lookups, which include an empty window name. The program gets
// only its file locations, no settings or tables.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  fuzz::WriteScratchFile("TESSHELP.INI", data, size);
  Program p(fuzz::Silent());
  p.files = fuzz::ScratchFiles();
  for (const char* window : {"", "FormMAIN", "FormABOUT", "FormRANGE"}) (void)IOGetHelpContextID(p, window);
  return 0;
}
