// The three methods side by side at one line energy, against the modern
// references. Energies in keV, MACs
// in cm²/g.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/absorb/absorption_edge.h"
#include "core/absorb/compound.h"
#include "core/absorb/compound_mac.h"
#include "core/absorb/measured_macs.h"
#include "core/absorb/methods.h"
#include "core/absorb/recommended.h"

namespace vexal {

inline constexpr double kHighSpreadPercent = 10.0;  // a spread above this is highlighted
inline constexpr float kNearEdgeEv = 100.0f;        // an edge within this of the line is highlighted
// A method further than this outside the references' band, or from their
// median, in %, is pointed out; so is a reference this far from the median.
inline constexpr double kOutsideBandPercent = 25.0;

struct MethodComparison {
  float lineEnergy = 0;                         // keV, from XLINE.DAT as the main window's request takes it
  ByMethod<MethodMac> methods;  // each what CompoundMethod gives
  // Largest total over smallest, less 1, in %, over the three methods with a
  // value (the references aside); none with fewer than two.
  std::optional<double> spreadPercent;
  std::optional<AbsorptionEdge> nearestEdge;  // of AbsorberEdges over all energies; the lower one on a tie
  float edgeDistanceEv = 0;                   // |line - edge| in eV; 0 without an edge
  bool spreadHigh = false;                    // spread above kHighSpreadPercent
  bool edgeNear = false;                      // edge within kNearEdgeEv, inclusive
  // The references' band and median: the lowest, highest and median total of
  // the references with a value (the mean of the middle two of an even
  // count); none without any.
  std::optional<double> referenceLow, referenceHigh, referenceMedian;
  // Each method's total over the references' median; none for a reference
  // and where either has no value.
  ByMethod<std::optional<double>> ratioToMedian;
  // Each method more than kOutsideBandPercent above the highest reference or
  // below the lowest.
  ByMethod<bool> outsideBand{};
  // Each method or reference more than kOutsideBandPercent above the median
  // or as far below it (a ratio below 1 / 1.25); a reference only when at
  // least three give a value.
  ByMethod<bool> offMedian{};
  // For each edge within kNearEdgeEv of the line where the references place
  // it at different energies, PlacementNote's text (edge_placement.h).
  std::vector<std::string> edgePlacements;
  // Short explanations, in this order: of spreadHigh, of edgeNear, the
  // edgePlacements; where the pair was measured (or near an M4,5 edge, where
  // the median misleads), of each method and reference more than
  // kOutsideBandPercent off the recommended value ("MACJTA is 65 times the
  // measured value here (4250 cm²/g): see Recommended"),
  // else of each method off the median ("MACJTA is 2.2 times the
  // references' median here") and, unless the references place a near edge
  // differently, of each reference off it ("The references disagree here:
  // Elam is 3.7 times their median"); then each row's reason for no value,
  // and "Fewer than two methods give a value: no spread".
  std::vector<std::string> notes;
  // The recommended value at the line (recommended.h): the measured records'
  // mean where there are some, else the rule's; none where neither gives one.
  std::optional<Recommendation> recommended;
};

// A ratio as the notes give it: two significant digits, whole from 10 up:
// "2.2", "0.45", "14"; from 1e15 up with an exponent, "3.1e+20".
std::string RatioText(double ratio);

// The methods' and references' values for `absorber` at `lineEnergy` over
// `tables` (each what CompoundMethod gives), the methods' spread, the
// references' band and median, the edge of `edges` nearest the line and the
// notes, and the recommended value over `measured` (MeasuredFor's records of
// the pair).
MethodComparison CompareAtLine(const MethodTables& tables, const Compound& absorber, float lineEnergy,
                               const std::vector<AbsorptionEdge>& edges, std::span<const MeasuredMac> measured = {});

}  // namespace vexal
