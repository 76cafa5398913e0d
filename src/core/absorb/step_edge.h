// An edge where a model's MAC steps, as that model tests it: McMaster and
// MACJTA step at a single-precision energy at or above the edge, MAC30 once
// the energy times 1000 (double) lies above the edge in eV, a reference once
// the energy's logarithm (double) reaches the edge's.
#pragma once

#include <cmath>
#include <cstdint>

namespace vexal {

struct StepEdge {
  enum Test : uint8_t { kSingleKeV, kMac30ElectronVolts, kReferenceLog };
  double keV;
  Test test;
  double threshold;  // keV, eV or ln(keV)

  bool SteppedAt(float energy) const {
    switch (test) {
      case kMac30ElectronVolts: return static_cast<double>(energy) * 1000.0 > threshold;
      case kReferenceLog: return std::log(static_cast<double>(energy)) >= threshold;
      case kSingleKeV: break;
    }
    return energy >= static_cast<float>(threshold);
  }
};

}  // namespace vexal
