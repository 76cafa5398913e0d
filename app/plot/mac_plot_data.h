// What a MAC-versus-energy chart shows: the three methods' MACs of one
// absorber over a range of energies with its absorption edges, xraylib's total
// beside them, and the emitter line of the last calculation. Energies in keV,
// MACs in cm²/g.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "absorb/compound.h"
#include "calc/scan.h"

namespace vexal {
struct Program;
}  // namespace vexal

namespace vexal::plot {

// The curves: the three methods in the library's order, then the reference.
inline constexpr int kReferenceCurve = kMethodCount;
inline constexpr int kCurveCount = kMethodCount + 1;
inline constexpr std::array<const char*, kCurveCount> kCurveNames = {
    kMethods[kMcMaster].name.data(), kMethods[kMac30].name.data(), kMethods[kMacJta].name.data(), "xraylib CS_Total"};

// One MAC per curve, none where the curve has no value.
using CurveMacs = std::array<std::optional<double>, kCurveCount>;

// The energies a plot scans between its limits (besides the edge points).
inline constexpr int kPlotScanEnergies = 2000;

// The emitter line marked on the chart.
struct LineMark {
  std::string name;  // the emitter and line as typed: "Fe ka"
  float energy = 0;  // keV
};

struct MacPlotData {
  std::string absorber;  // as typed
  float fromKeV = 1, toKeV = 20;
  EnergyScan scan;
  std::vector<std::optional<double>> reference;  // xraylib's total at each scan point
  std::optional<LineMark> line;
};

// The scan of `absorber` between the limits with xraylib's total at each
// point. A scan the library refuses (ErrorFlag set, its message shown) gives
// data without points.
MacPlotData ComputeMacPlot(Program& p, const Compound& absorber, float fromKeV, float toKeV,
                           std::optional<LineMark> line = std::nullopt, int energies = kPlotScanEnergies);

// Curve `curve`'s MAC at scan point `i`: none where the method (or xraylib)
// has no value.
std::optional<double> CurveValue(const MacPlotData& data, int curve, std::size_t i);

// Every curve's MAC at `energyKeV`, computed there (not read off the scan).
CurveMacs MacsAt(Program& p, const Compound& absorber, float energyKeV);

}  // namespace vexal::plot
