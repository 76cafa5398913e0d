// The suite's description of one sample: 40 element channels. Channels
// 1..AnalyzedCount carry an X-ray line; AnalyzedCount+1..ChannelCount are
// specified elements without one; channels above ChannelCount are unused.
#pragma once

#include <cstdint>
#include <string>

#include "core/misc/one_based.h"

namespace vexal {

inline constexpr int kMaxChannels = 40;

struct SampleRecord {
  int16_t SampleNumber = 0;
  int16_t SetNumber = 0;   // set number of a standard; 0 or less: no set
  int16_t SampleType = 0;  // 1 standard, 2 unknown, 3 wavescan
  std::string SampleName;
  float TakeoffAngle = 0.0f;     // degrees
  float SampleKiloVolts = 0.0f;  // kV
  OneBased<float, kMaxChannels> ElementTakeoff;    // degrees
  OneBased<float, kMaxChannels> ElementKiloVolts;  // kV
  OneBased<int16_t, kMaxChannels> EdsFlags;
  OneBased<std::string, kMaxChannels> ElementSymbol;  // as entered
  OneBased<std::string, kMaxChannels> XraySymbol;     // as entered
  OneBased<int16_t, kMaxChannels> CationCount;
  OneBased<int16_t, kMaxChannels> OxygenCount;
  int16_t AnalyzedCount = 0;
  int16_t ChannelCount = 0;
  OneBased<float, kMaxChannels> LineEnergy;  // eV
  OneBased<float, kMaxChannels> AtomicWeight;
  OneBased<int16_t, kMaxChannels> AtomicNumber;
  OneBased<int16_t, kMaxChannels> XrayLineNumber;  // 1..6, or 7 for none
  OneBased<std::string, kMaxChannels> OxideFormula;
  OneBased<std::string, kMaxChannels> FormulaSymbol;
};

}  // namespace vexal
