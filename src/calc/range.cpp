#include "calc/range.h"

#include "calc/request.h"
#include "io/log.h"
#include "misc/format.h"
#include "program.h"

namespace vexal {

void VexalCalculateRange(Program& p, const MacRequest& request) {
  RunProcedure(p, "VexalCalculateRange", [&] {
    VexalCheckMAC(p, request);
    if (p.ErrorFlag) return;

    IOWriteLog(p, "");
    if (p.ErrorFlag) return;
    if (const char* heading = RangeHeading(p.calc.MACMethod)) {
      IOWriteLog(p, heading);
      if (p.ErrorFlag) return;
    }
    IOWriteLog(p, "");
    if (p.ErrorFlag) return;

    constexpr float kWavelengthConstant = 12.39854f;  // keV·Å
    const double lineEnergyKeV = p.calc.MacSample[1].LineEnergy[1] / 1000.0;
    for (int i = -100; i <= 100; ++i) {
      float energy = static_cast<float>(lineEnergyKeV + i / 1000.0);
      float photo = 0.0f, coherent = 0.0f, incoherent = 0.0f, total = 0.0f;
      VexalGetMAC(p, energy, photo, coherent, incoherent, total);
      if (p.ErrorFlag) return;
      IOWriteLog(p, "Energy= " + MiscAutoFormat(energy) + " Angstrom= " + MiscAutoFormat(kWavelengthConstant / energy) +
                        " MAC= " + MiscAutoFormat(total));
      if (p.ErrorFlag) return;  // a failed dump ends the table like a failed method
    }
    IOWriteLog(p, "");
  });
}

}  // namespace vexal
