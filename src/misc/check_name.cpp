#include "misc/check_name.h"

#include <string>

#include "misc/runtime.h"

namespace vexal {
namespace {

// The suite's data and database files, as the suite spells them. A path that
// contains one of them, letter case counting, may not be written to.
constexpr std::string_view kReservedNames[] = {
    "STANDARD.MDB", "USER.MDB",     "SETUP.MDB",    "POSITION.MDB", "XRAY.MDB",   "TEMP.MDB",  "TESSERIN.",
    "ABSORB.DAT",   "ELEMENTS.DAT", "CRYSTALS.DAT", "MOTORS.DAT",   "SCALERS.DAT", "XLINE.DAT", "XEDGE.DAT",
    "XFLUR.DAT",    "EMPMAC.DAT",   "EMPAPF.DAT",   "EMPFAC.DAT",   "EMPPHA.DAT"};

}  // namespace

void MiscCheckName(Runtime& rt, int16_t mode, std::string_view name) {
  RunProcedure(rt, "MiscCheckName", [&] {
    if (mode != 0) return;  // only files to be written are checked
    for (std::string_view reserved : kReservedNames) {
      if (name.find(reserved) == std::string_view::npos) continue;
      rt.Warn("Filename " + std::string(name) + " is a reserved filename, please select another filename",
              "MiscCheckName");
      return;
    }
  });
}

}  // namespace vexal
