// The calculator's own state: the request's sample record, the chosen method
// and the method data, all kept for the whole run.
#pragma once

#include <cstdint>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "element/sample.h"

namespace vexal {

enum MacMethodNumber : int16_t { kMcMaster = 0, kMac30 = 1, kMacJta = 2 };

struct Calculator {
  // Slot 1 only: channel 1 holds the emitter and its line, channel 2 the absorber.
  OneBased<SampleRecord, 1> MacSample;
  int16_t MACMethod = kMcMaster;

  Mac30EmissionTable Mac30Emission;
  Mac30EdgeTable Mac30Edges;
  bool Mac30DataLoaded = false;

  JtaEmissionTable JtaEmission;
  JtaEdgeTable JtaEdges;
  bool JtaDataLoaded = false;
};

}  // namespace vexal
