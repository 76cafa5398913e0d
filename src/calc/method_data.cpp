#include "calc/method_data.h"

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "program.h"

namespace vexal {

void VexalLoadMethodData(Program& p, int16_t method) {
  RunProcedure(p, "VexalLoadMethodData", [&] {
    Calculator& c = p.calc;
    if (method == kMcMaster) AbsorbLoadABSORBDataFile(p);
    if (method == kMac30 && !c.Mac30DataLoaded) {
      AbsorbLoadLINES2DataFile(p, c.Mac30Emission, c.Mac30Edges);
      c.Mac30DataLoaded = !p.ErrorFlag;
    }
    if (method == kMacJta && !c.JtaDataLoaded) {
      AbsorbLoadLINESDataFile(p, c.JtaEmission, c.JtaEdges);
      c.JtaDataLoaded = !p.ErrorFlag;
    }
  });
}

}  // namespace vexal
