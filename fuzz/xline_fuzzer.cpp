// XLINE.DAT: the emission energies read by record in the X-ray line check.
#include "xray_check_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vexal::fuzz::CheckXrayLines("XLINE.DAT", data, size);
  return 0;
}
