// The MAC methods, one row each, and the modern references they are compared
// with: the names and coverage that every front end and every "no value"
// reason reads from here. The coverage columns are the models' own facts.
// Energies in keV.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/absorb/mac30_model.h"
#include "core/absorb/macjta_model.h"
#include "core/absorb/mcmaster_model.h"
#include "core/absorb/model_facts.h"
#include "core/absorb/recommended_model.h"
#include "core/absorb/reference_model.h"

namespace vexal {

// A row of the table. The methods come first, as the calculator's MACMethod
// numbers them (0, 1, 2), then the references, then the recommended value.
enum class MacMethod : uint8_t { kMcMaster, kMac30, kMacJta, kChantler, kElam, kHenke, kRecommended };

// A method of electron-probe microanalysis, which the calculator offers, a
// modern tabulation shown beside the methods wherever they are compared, or
// the value recommended over them (recommended_rule.h), which every front
// end shows beside them but the Method menu does not offer.
enum class MethodKind : uint8_t { kMethod, kReference, kRecommended };

struct MethodInfo {
  MacMethod method;
  MethodKind kind;
  std::string_view key;       // on the command line, in CSV headers and JSON
  std::string_view name;      // in tables, legends, notes and reasons
  std::string_view citation;
  std::string_view dataFile;  // in the program folder, read on the method's first use
  // The model's facts: photoelectric, coherent and incoherent beside the
  // total; the highest atomic number its data cover and the absorbers below
  // it without a fit; the energies its publication covers. McMaster's fits
  // run from 1 keV to 1 MeV. MAC30 and MACJTA were fitted to the lines of
  // electron-probe microanalysis, from Be K-alpha (0.1085 keV) up, where
  // scattering adds little: they have no scattering term, so above 30 keV they
  // fall short of the total attenuation of light absorbers by more than half,
  // and above the K edge of heavy ones MAC30 grows without bound. Every row
  // gives the total (Henke's with Elam's scattering added, see
  // reference_model.h). The references give the widest energies their tables
  // cover.
  bool givesParts;
  int16_t lastAbsorber;
  std::span<const int16_t> unfit;
  float lowestKeV;
  float highestKeV;
  float evaluatedFromKeV;  // below this the model itself gives no value

  constexpr MethodInfo(MacMethod m, MethodKind k, std::string_view keyText, std::string_view nameText,
                       std::string_view citationText, std::string_view file, const ModelFacts& facts)
      : method(m), kind(k), key(keyText), name(nameText), citation(citationText), dataFile(file),
        givesParts(facts.givesParts), lastAbsorber(facts.lastAbsorber), unfit(facts.unfit),
        lowestKeV(facts.lowestKeV), highestKeV(facts.highestKeV), evaluatedFromKeV(facts.evaluatedFromKeV) {}
};

inline constexpr MethodInfo kMethods[] = {
    {MacMethod::kMcMaster, MethodKind::kMethod, "mcmaster", "McMaster",
     "McMaster, Kerr Del Grande, Mallett and Hubbell, UCRL-50174 Section II Rev. 1 (1969)", "ABSORB.DAT",
     McMasterModel::kFacts},
    {MacMethod::kMac30, MethodKind::kMethod, "mac30", "MAC30",
     "Heinrich, Proc. 11th ICXOM, London, Ontario (1987), pp. 67-119", "LINES2.DAT", Mac30Model::kFacts},
    {MacMethod::kMacJta, MethodKind::kMethod, "macjta", "MACJTA",
     "Armstrong, in Electron Probe Quantitation, Plenum (1992), pp. 261-315", "LINES.DAT", JtaModel::kFacts},
    {MacMethod::kChantler, MethodKind::kReference, "chantler", "Chantler",
     "Chantler, J. Phys. Chem. Ref. Data 24 (1995) 71-643; 29 (2000) 597-1048 (NIST FFAST)", "CHANTLER.DAT",
     kChantlerFacts},
    {MacMethod::kElam, MethodKind::kReference, "elam", "Elam",
     "Elam, Ravel and Sieber, Radiat. Phys. Chem. 63 (2002) 121-128", "ELAM.DAT", kElamFacts},
    {MacMethod::kHenke, MethodKind::kReference, "henke", "Henke",
     "Henke, Gullikson and Davis, At. Data Nucl. Data Tables 54 (1993) 181-342; scattering: Elam, Ravel and Sieber",
     "HENKE.DAT", kHenkeFacts},
    {MacMethod::kRecommended, MethodKind::kRecommended, "recommended", "Recommended",
     "The median of MAC30 and the references, Elam's value near M4,5 edges, validated against published "
     "EPMA measurements (docs/validation.md)",
     "", kRecommendedFacts},
};

// The number of rows; arrays by method are indexed by MacMethod.
inline constexpr int kMethodCount = static_cast<int>(std::size(kMethods));

// The methods come first: the calculator's MACMethod, the Method menu and the
// request's procedures know these alone.
inline constexpr int kCalculatorMethodCount = 3;
inline constexpr std::span<const MethodInfo> kCalculatorMethods{kMethods, kCalculatorMethodCount};

constexpr int CountOf(MethodKind kind) {
  int n = 0;
  for (const MethodInfo& row : kMethods) n += row.kind == kind ? 1 : 0;
  return n;
}

// The references, after the methods, in the order of kMethods.
inline constexpr int kReferenceCount = CountOf(MethodKind::kReference);
inline constexpr std::span<const MethodInfo> kReferences{kMethods + kCalculatorMethodCount, kReferenceCount};

constexpr std::size_t Index(MacMethod m) { return static_cast<std::size_t>(m); }

constexpr bool RowsAreNumbered() {
  for (std::size_t i = 0; i < std::size(kMethods); ++i)
    if (Index(kMethods[i].method) != i) return false;
  return true;
}
static_assert(RowsAreNumbered(), "each row of kMethods stands at its method's number");
static_assert(kMethods[kCalculatorMethodCount - 1].kind == MethodKind::kMethod &&
                  kMethods[kCalculatorMethodCount].kind == MethodKind::kReference &&
                  kReferenceCount == RecommendedModel::kReferenceRows &&
                  kMethods[kCalculatorMethodCount + kReferenceCount].kind == MethodKind::kRecommended,
              "the methods come first, then the references, then the recommended value");

// The rows whose tables a row is built from: itself, or for the recommended
// value MAC30 and the references.
inline constexpr MacMethod kRecommendedFrom[] = {MacMethod::kMac30, MacMethod::kChantler, MacMethod::kElam,
                                                  MacMethod::kHenke};

// The row of a method.
constexpr const MethodInfo& Row(MacMethod m) { return kMethods[Index(m)]; }

// The method of a row number (the calculator's MACMethod for 0 to 2); none
// for a number that is no row.
constexpr std::optional<MacMethod> MethodOfNumber(int number) {
  if (number < 0 || number >= kMethodCount) return std::nullopt;
  return kMethods[number].method;
}

// The row numbered as the calculator numbers its MACMethod.
constexpr int16_t MethodNumber(MacMethod m) { return static_cast<int16_t>(m); }

// The reference's place among kReferences; none for a method.
constexpr std::optional<std::size_t> ReferenceIndex(MacMethod m) {
  if (Row(m).kind != MethodKind::kReference) return std::nullopt;
  return Index(m) - kCalculatorMethodCount;
}

// One value per row of kMethods, indexed by MacMethod (or by its number).
template <class T>
struct ByMethod : std::array<T, kMethodCount> {
  using std::array<T, kMethodCount>::operator[];
  T& operator[](MacMethod m) { return (*this)[Index(m)]; }
  const T& operator[](MacMethod m) const { return (*this)[Index(m)]; }
};

}  // namespace vexal
