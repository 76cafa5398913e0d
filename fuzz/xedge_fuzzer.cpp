// XEDGE.DAT: the absorption edges read by record in the X-ray line check.
#include "xray_check_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vexal::fuzz::CheckXrayLines("XEDGE.DAT", data, size);
  return 0;
}
