// Where each reference places an absorption edge. The references tabulate
// the same edge at energies up to ten or more eV apart (Chantler puts O K at
// 532 eV, Elam and Henke at 543 eV): between them their values differ by the
// whole step, and none of them is the odd one out. Energies in keV unless
// named in eV.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/absorb/absorption_edge.h"
#include "core/absorb/method_tables.h"
#include "core/absorb/methods.h"

namespace vexal {

inline constexpr float kPlacementWindowEv = 40.0f;    // a reference's step is looked for this far from the edge
inline constexpr float kPlacementStepEv = 0.5f;       // in steps of this
inline constexpr double kPlacementAgreeEv = 3.0;      // placements closer than this agree

// Each reference's placement of `edge` in eV, in the order of kReferences:
// the middle of the steepest rise of its curve for the edge's element within
// kPlacementWindowEv of the edge; none where it has no curve there or the
// curve rises by less than 5 % anywhere in the window.
std::array<std::optional<double>, kReferenceCount> PlaceEdge(const MethodTables& tables, const AbsorptionEdge& edge);

// "Chantler places the O K edge at 532 eV, Elam and Henke at 543 eV: values
// between are uncertain" where the placements differ by kPlacementAgreeEv or
// more; empty where they agree or fewer than two place it.
std::string PlacementNote(const AbsorptionEdge& edge, const std::array<std::optional<double>, kReferenceCount>& eV);

}  // namespace vexal
