// The MAC methods, one row each, and the modern references they are compared
// with: the names, captions and coverage that every front end and every "no
// value" reason reads from here. Energies in keV.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vexal {

enum MacMethodNumber : int16_t { kMcMaster = 0, kMac30 = 1, kMacJta = 2, kChantler = 3, kElam = 4, kHenke = 5 };

// A method of electron-probe microanalysis, which the calculator offers, or a
// modern tabulation shown beside the methods wherever they are compared.
enum class MethodKind : uint8_t { kMethod, kReference };

struct MethodInfo {
  MacMethodNumber number;          // the calculator's MACMethod for a method
  MethodKind kind;
  std::string_view key;            // on the command line, in CSV headers and JSON
  std::string_view name;           // in tables, legends, notes and reasons
  std::string_view menuCaption;    // the Method menu's item; empty for a reference
  std::string_view rangeHeading;   // the heading of the ±100 eV range table; empty for a reference
  std::string_view citation;
  std::string_view dataFile;       // in the program folder, read on the method's first use
  bool givesParts;                 // photoelectric, coherent and incoherent beside the total
  int16_t lastAbsorber;            // the highest atomic number the method's data cover
  // The energies its publication covers. McMaster's fits run from 1 keV to
  // 1 MeV. MAC30 and MACJTA were fitted to the lines of electron-probe
  // microanalysis, from Be K-alpha (0.1085 keV) up: they give photoabsorption
  // alone, which above 30 keV falls short of the total attenuation of light
  // absorbers by more than half, and above the K edge of heavy ones MAC30
  // grows without bound. The references give the widest energies their
  // tables cover (where one element's table ends sooner, as Henke's do at
  // .0293 keV but for Mo, that element has no value there).
  float lowestKeV;
  float highestKeV;
};

inline constexpr MethodInfo kMethods[] = {
    {kMcMaster, MethodKind::kMethod, "mcmaster", "McMaster", "McMaster MACs", "McMaster MAC +-100 eV Range",
     "McMaster, Kerr Del Grande, Mallett and Hubbell, UCRL-50174 Section II Rev. 1 (1969)", "ABSORB.DAT", true, 100, 1.0f, 1000.0f},
    {kMac30, MethodKind::kMethod, "mac30", "MAC30", "MAC30 MACs", "MAC30 MAC +-100 eV Range",
     "Heinrich, Proc. 11th ICXOM, London, Ontario (1987), pp. 67-119", "LINES2.DAT", false, 99, 0.1f, 30.0f},
    {kMacJta, MethodKind::kMethod, "macjta", "MACJTA", "MACJTA MACs", "JTA MAC +-100 eV Range",
     "Armstrong, in Electron Probe Quantitation, Plenum (1991), pp. 261-315", "LINES.DAT", false, 95, 0.1f, 30.0f},
    {kChantler, MethodKind::kReference, "chantler", "Chantler", "", "",
     "Chantler, J. Phys. Chem. Ref. Data 24 (1995) 71-643; 29 (2000) 597-1048 (NIST FFAST)", "CHANTLER.DAT", false,
     92, 0.00101f, 966.28f},
    {kElam, MethodKind::kReference, "elam", "Elam", "", "",
     "Elam, Ravel and Sieber, Radiat. Phys. Chem. 63 (2002) 121-128", "ELAM.DAT", true, 98, 0.0999f, 800.03f},
    {kHenke, MethodKind::kReference, "henke", "Henke", "", "",
     "Henke, Gullikson and Davis, At. Data Nucl. Data Tables 54 (1993) 181-342", "HENKE.DAT", false, 92, 0.01f,
     30.0f},
};

// The number of rows; arrays by method are indexed by MacMethodNumber.
inline constexpr int kMethodCount = static_cast<int>(std::size(kMethods));

// The methods come first: the calculator's MACMethod, the Method menu and the
// request's procedures know these alone.
inline constexpr int kCalculatorMethodCount = 3;
inline constexpr std::span<const MethodInfo> kCalculatorMethods{kMethods, kCalculatorMethodCount};

// The references, after the methods, in the order of kMethods.
inline constexpr int kReferenceCount = kMethodCount - kCalculatorMethodCount;
inline constexpr std::span<const MethodInfo> kReferences{kMethods + kCalculatorMethodCount, kReferenceCount};

// The reference's place among kReferences; -1 for a method.
constexpr int ReferenceIndex(int16_t number) {
  return number >= kCalculatorMethodCount && number < kMethodCount ? number - kCalculatorMethodCount : -1;
}

// The row of a method number; nullptr for a number that is no method.
const MethodInfo* FindMethod(int16_t number);

}  // namespace vexal
