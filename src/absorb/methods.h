// The MAC methods, one row each: the names, captions and coverage that every
// front end and every "no value" reason reads from here.
// Energies in keV.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vexal {

enum MacMethodNumber : int16_t { kMcMaster = 0, kMac30 = 1, kMacJta = 2 };

struct MethodInfo {
  MacMethodNumber number;          // the calculator's MACMethod
  std::string_view key;            // on the command line, in CSV headers and JSON
  std::string_view name;           // in tables, legends, notes and reasons
  std::string_view menuCaption;    // the Method menu's item
  std::string_view rangeHeading;   // the heading of the ±100 eV range table
  std::string_view citation;
  std::string_view dataFile;       // in the program folder, read on the method's first use
  bool givesParts;                 // photoelectric, coherent and incoherent beside the total
  int16_t lastAbsorber;            // the highest atomic number the method's data cover
  // The energies its publication covers. McMaster's fits run from 1 keV to
  // 1 MeV. MAC30 and MACJTA were fitted to the lines of electron-probe
  // microanalysis, from Be K-alpha (0.1085 keV) up: they give photoabsorption
  // alone, which above 30 keV falls short of the total attenuation of light
  // absorbers by more than half, and above the K edge of heavy ones MAC30
  // grows without bound.
  float lowestKeV;
  float highestKeV;
};

inline constexpr MethodInfo kMethods[] = {
    {kMcMaster, "mcmaster", "McMaster", "McMaster MACs", "McMaster MAC +-100 eV Range",
     "McMaster, Kerr Del Grande, Mallett and Hubbell, UCRL-50174 Section II Rev. 1 (1969)", "ABSORB.DAT", true, 100, 1.0f, 1000.0f},
    {kMac30, "mac30", "MAC30", "MAC30 MACs", "MAC30 MAC +-100 eV Range",
     "Heinrich, Proc. 11th ICXOM, London, Ontario (1987), pp. 67-119", "LINES2.DAT", false, 99, 0.1f, 30.0f},
    {kMacJta, "macjta", "MACJTA", "MACJTA MACs", "JTA MAC +-100 eV Range",
     "Armstrong, in Electron Probe Quantitation, Plenum (1991), pp. 261-315", "LINES.DAT", false, 95, 0.1f, 30.0f},
};

// The number of methods; arrays by method are indexed by MacMethodNumber.
inline constexpr int kMethodCount = static_cast<int>(std::size(kMethods));

// The row of a method number; nullptr for a number that is no method.
const MethodInfo* FindMethod(int16_t number);

}  // namespace vexal
