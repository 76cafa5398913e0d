// The suite's line and edge files, XLINE.DAT and XEDGE.DAT, read whole, for
// callers without a started program (the Python module): each element's line
// energies and absorption edges, and what the front ends take from them.
// Energies in keV.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/absorb/absorption_edge.h"
#include "core/absorb/compound.h"
#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

struct XrayTables {
  OneBased<std::array<float, kMaxXrayLines>, kMaxElements> lines;  // ka, kb, la, lb, ma, mb; 0 for none
  OneBased<std::array<float, 9>, kMaxElements> edges;              // K, L1..L3, M1..M5; 0 for none
};

// Reads the records of elements 1..100 of both files; throws InputError
// naming the file and record when one cannot be read.
XrayTables ReadXrayTables(const std::string& xlinePath, const std::string& xedgePath);

// The energy of `line` ("ka", any letter case, blanks around it) of
// `element` (a symbol in any letter case) as the main window's request takes
// it from XLINE.DAT, without its overvoltage test. Throws std::invalid_argument
// with the reason: "Element Xx is not a legal element", "X-ray kc is not a
// legal xray line", "No x-ray lines are available for emitting element He",
// "No x-ray emission data for Li la".
float LineEnergyKeV(const XrayTables& xray, const ElementTables& elements, std::string_view element,
                    std::string_view line);

// The edges (K, L1..L3, M1..M5) of the compound's elements between the limits
// (inclusive), sorted by energy, then atomic number and shell: those the scan,
// the plot and the comparison label ("Fe K", "O K").
std::vector<AbsorptionEdge> CompoundEdges(const XrayTables& xray, const ElementTables& elements, const Compound& c,
                                          float fromKeV, float toKeV);

}  // namespace vexal
