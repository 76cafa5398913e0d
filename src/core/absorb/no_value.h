// Why a method gives no MAC, worded once for every caller: the request's log
// line, the range table, compounds, scans, the plot and the command line.
// Each function gives the empty text where the method does cover the case.
// Energies in keV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/absorb/methods.h"

namespace vexal {

// An absorber the method's data do not cover: "McMaster has no fit for Po",
// "MAC30 has no data for Fm". `symbol` is the absorber as written in formulas.
std::string AbsorberNotCovered(const MethodInfo& method, int16_t absorber, std::string_view symbol);

// An energy outside the range the method's publication covers:
// "McMaster has no value below 1 keV", "MAC30 has no value above 30 keV".
std::string EnergyNotCovered(const MethodInfo& method, float energyKeV);

// MAC30's formula falls below zero far under an absorber's lowest edges.
std::string FallsBelowZero(const MethodInfo& method, std::string_view symbol);

// A reference's tables end before the energy for one of the absorber's
// elements: "Elam has no value for Fe at this energy".
std::string NotTabulated(const MethodInfo& method, std::string_view symbol);

}  // namespace vexal
