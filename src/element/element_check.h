// The first check of a sample's elements: every entered symbol names one of
// the 100 elements and every analysed channel carries one of the six line
// symbols; and the sample's short label used in the messages.
#pragma once

#include <cstdint>
#include <string>

#include "element/sample.h"

namespace vexal {

struct Suite;

// Checks the element symbols of all 40 channels (blank ones skipped) and the
// line symbols of channels 1..AnalyzedCount. A sample with neither analysed
// channels nor EDS-measured specified elements is refused. Stops at the first
// finding with a warning and ErrorFlag set; the record is not changed.
void ElementCheckElement(Suite& p, const SampleRecord& sample);

// The specified channels (AnalyzedCount+1..ChannelCount) measured by EDS.
int16_t ElementGetEDSElements(Suite& p, const SampleRecord& sample);

// "St", "Un" or "Wa", the sample number in four characters (and the set number
// of a standard in three), then the name: "St    0 " for a blank sample.
std::string TypeLoadString(Suite& p, const SampleRecord& sample);

}  // namespace vexal
