// What a MAC-versus-energy chart shows: the MACs of one absorber over a range
// of energies by every row of the method table (the three methods and the
// modern references) with its absorption edges, the references' band, and the
// emitter line of the last calculation with the comparison and the measured
// MACs there. Energies in keV, MACs in cm²/g.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/scan.h"
#include "core/absorb/compound.h"
#include "core/absorb/measured_macs.h"
#include "core/absorb/method_comparison.h"

namespace vexal {
struct Program;
}  // namespace vexal

namespace vexal::plot {

// The curves: one per row of kMethods, in its order, indexed by MacMethodNumber.
inline constexpr int kCurveCount = kMethodCount;

// One MAC per curve, none where the curve has no value.
using CurveMacs = std::array<std::optional<double>, kCurveCount>;

// The energies a plot scans between its limits (besides the edge points).
inline constexpr int kPlotScanEnergies = 2000;

// The emitter line marked on the chart.
struct LineMark {
  std::string name;  // the emitter and line as typed: "Fe ka"
  float energy = 0;  // keV
  // The emitter and its line as typed ("Fe", "ka"), to compare the methods
  // there; empty for a line that is only marked.
  std::string emitter{};
  std::string xray{};
};

struct MacPlotData {
  std::string absorber;  // as typed
  float fromKeV = 1, toKeV = 20;
  EnergyScan scan;
  std::optional<LineMark> line;
  // At the line, when it names its emitter and line: the methods against the
  // references, and the measured MACs of the pair.
  std::optional<MethodComparison> atLine;
  std::vector<MeasuredMac> measured;
};

// The scan of `absorber` between the limits by every method and reference. A
// scan the library refuses (ErrorFlag set, its message shown) gives data
// without points. With a line that names its emitter, the comparison there
// and the measured MACs of the pair too; a line the library cannot compare
// leaves ErrorFlag set, its message shown, and the comparison out.
MacPlotData ComputeMacPlot(Program& p, const Compound& absorber, float fromKeV, float toKeV,
                           std::optional<LineMark> line = std::nullopt, int energies = kPlotScanEnergies);

// Curve `curve`'s MAC at scan point `i`: none where its method has no value.
std::optional<double> CurveValue(const MacPlotData& data, int curve, std::size_t i);

// The references' band at scan point `i`: the lowest and the highest MAC of
// the references with a value there; none where no reference has one.
struct BandBounds {
  double low = 0, high = 0;
};
std::optional<BandBounds> BandAt(const MacPlotData& data, std::size_t i);

// Every curve's MAC at `energyKeV`, computed there (not read off the scan).
CurveMacs MacsAt(Program& p, const Compound& absorber, float energyKeV);

}  // namespace vexal::plot
