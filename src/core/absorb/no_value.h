// Why a method gives no MAC, worded once for every caller: the request's log
// line, the range table, compounds, scans, the plot and the command line.
// Each function gives the empty text where the method does cover the case.
// Energies in keV.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/absorb/mac_model.h"
#include "core/absorb/mac_value.h"
#include "core/absorb/method_tables.h"
#include "core/absorb/methods.h"

namespace vexal {

// An absorber the method's data do not cover: "McMaster has no fit for Po",
// "MAC30 has no data for Fm". `symbol` is the absorber as written in formulas.
std::string AbsorberNotCovered(const MethodInfo& method, int16_t absorber, std::string_view symbol);

// An energy outside the range the method's publication covers:
// "McMaster has no value below 1 keV", "MAC30 has no value above 30 keV".
std::string EnergyNotCovered(const MethodInfo& method, float energyKeV);

// Why a model gives no value at a point of a prepared absorber:
// "MAC30 falls below zero for U at this energy", "Elam has no value for Fe at
// this energy".
std::string PointNotCovered(const MethodInfo& method, PointNoValue why, std::string_view symbol);

// The model has no data for an element: "Elam has no data for Fm".
std::string NoDataFor(const MethodInfo& method, std::string_view symbol);

// The model's arithmetic failed for an element: "MAC30 fails for U: Overflow".
std::string FailsFor(const MethodInfo& method, std::string_view symbol, const std::exception& failure);

// The method's tables could not be read: "The MAC30 data file could not be read".
std::string TablesNotRead(const MethodInfo& method);

// The MAC of one element (an atomic number of the element tables) by the
// method's model at `energyKeV`, as the method's own procedure works it out:
// its data and the model's own limits apply (McMaster's fits are not used
// below 1 keV), not the energies its publication covers. Where there is no
// value, the reason, as the checks of CompoundMethod word it. Pure.
MethodMac ElementMacAt(const MethodTables& tables, MacMethod method, int16_t z, float energyKeV);

}  // namespace vexal
