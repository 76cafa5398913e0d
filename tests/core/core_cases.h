// The MACs the core must give, by each method, with the reasons for none: the
// core's own tests and the procedures' agreement with it read the same table.
#pragma once

#include "core/absorb/methods.h"

namespace vexal::testing {

using enum MacMethod;

// One MAC the core must give: a value (the total, and McMaster's parts
// where `photo` is set) or the reason for none.
struct CoreCase {
  MacMethod method;
  const char* absorber;
  float energyKeV;
  float total;  // 0 where there is no value
  const char* reason = "";
  float photo = 0, coherent = 0, incoherent = 0;
};

// The values to the nine digits the command line writes. McMaster's agree
// with xraylib's and the Perl evaluator's within their tolerances (the peer
// tests), MAC30's and MACJTA's with their formulas worked out by hand (the
// methods' own tests); U at 20 keV lies between L3 and L2.
inline const CoreCase kCases[] = {
    {kMcMaster, "Fe", 6.4f, 70.460907f, "", 68.3884583f, 2.00932598f, 0.0631233081f},
    {kMcMaster, "W", 10.5437f, 217.612427f},
    {kMcMaster, "SiO2", 1.7397f, 728.36499f},
    {kMcMaster, "U", 20.0f, 69.1009827f},
    {kMac30, "Fe", 0.5249f, 3976.04419f},
    {kMac30, "W", 6.4f, 315.69632f},
    {kMac30, "SiO2", 1.7397f, 712.482361f},
    {kMac30, "U", 10.5437f, 169.559906f},
    {kMacJta, "Fe", 0.5249f, 8160.28711f},
    {kMacJta, "W", 1.7397f, 1516.54688f},
    {kMacJta, "SiO2", 6.4f, 65.1937332f},
    {kMacJta, "U", 20.0f, 72.9428787f},
    {kMcMaster, "Fe", 0.5249f, 0, "McMaster has no value below 1 keV"},
    {kMcMaster, "PoO2", 5.0f, 0, "McMaster has no fit for Po"},
    {kMac30, "Fm2O3", 5.0f, 0, "MAC30 has no data for Fm"},
    {kMac30, "UO2", 0.2f, 0, "MAC30 falls below zero for U at this energy"},
    {kMacJta, "U", 1e20f, 0, "MACJTA has no value above 30 keV"},
    {kMacJta, "Fe", -1.0f, 0, "No value at an energy that is not above 0"},
};

}  // namespace vexal::testing
