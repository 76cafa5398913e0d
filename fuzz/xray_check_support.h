// The X-ray line check of a sample whose channels cover every line family,
// both report modes: shared by the XLINE.DAT and XEDGE.DAT targets.
#pragma once

#include <initializer_list>
#include "element/xray_check.h"
#include "fuzz_support.h"

namespace vexal::fuzz {

inline void CheckXrayLines(const std::string& file, const uint8_t* data, std::size_t size) {
  struct Channel {
    const char* symbol;
    const char* line;
    int16_t z;
    float kiloVolts;
  };
  static constexpr Channel kChannels[] = {{"Li", "ka", 3, 15.0f},  {"Si", "ka", 14, 15.0f}, {"Fe", "kb", 26, 7.2f},
                                          {"Cu", "la", 29, 15.0f}, {"Sn", "lb", 50, 30.0f}, {"Pb", "ma", 82, 20.0f},
                                          {"U", "mb", 92, 20.0f},  {"Fm", "ka", 100, 400.0f}};
  WriteScratchFile(file, data, size);
  Program p(Silent());
  PrepareProgram(p, Before::Elements);
  p.settings.DebugMode = size % 2 == 1;
  for (int16_t mode : std::initializer_list<int16_t>{1, 2}) {
    SampleRecord sample;
    sample.ChannelCount = static_cast<int16_t>(std::size(kChannels));
    sample.AnalyzedCount = sample.ChannelCount;
    for (int i = 1; i <= sample.ChannelCount; ++i) {
      const Channel& c = kChannels[i - 1];
      sample.ElementSymbol[i] = c.symbol;
      sample.XraySymbol[i] = c.line;
      sample.AtomicNumber[i] = c.z;
      sample.ElementKiloVolts[i] = c.kiloVolts;
    }
    ElementCheckXray(p, mode, sample);
    if (p.ErrorFlag) continue;  // a file that cannot be read stops the check
    for (int i = 1; i <= sample.ChannelCount; ++i)
      if (sample.XrayLineNumber[i] < 1 || sample.XrayLineNumber[i] > 6) __builtin_trap();  // every channel kept its line
  }
}

}  // namespace vexal::fuzz
