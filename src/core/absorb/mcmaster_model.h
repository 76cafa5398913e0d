// McMaster's log-log polynomial fits (as modified by Rivers) of the
// photoelectric, coherent and incoherent cross-sections, over one element's
// coefficients. Energies in keV; the fits give barns/atom; results are cm²/g.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/absorb/mac_model.h"
#include "core/absorb/mac_value.h"
#include "core/absorb/model_facts.h"
#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

// One element's record of ABSORB.DAT, single precision.
struct McMasterElement {
  std::array<float, 9> edges{};  // K, L1, L2, L3, M1, M2, M3, M4, M5 in keV; 0 where missing
  float C = 0;                   // barns/atom divided by C gives cm²/g
  float N0 = 0, N1 = 0;          // photoelectric fit below M5
  float M0 = 0, M1 = 0;          // between the M edges and L3
  float L0 = 0, L1 = 0, L2 = 0;  // between the L edges and K
  float K0 = 0, K1 = 0, K2 = 0, K3 = 0;  // above K
  std::array<float, 4> H{};      // coherent scattering
  std::array<float, 4> I{};      // incoherent scattering

  bool operator==(const McMasterElement&) const = default;
};

// The coefficients of every element, by atomic number.
using McMasterElements = OneBased<McMasterElement, kMaxElements>;

// The absorbers for which the table holds no usable fit.
inline constexpr int16_t UnfitAbsorbers[] = {84, 85, 87, 88, 89, 91, 93, 95, 96, 97, 98, 99, 100};
bool IsUnfitAbsorber(int16_t absorber);

// keV: the fits are not used below this energy.
inline constexpr float kMcMasterLowestEnergy = 1.0f;

// ln(energy) rounded to single precision, as the fits take it.
float McMasterLogEnergy(float energy);

// The fits of a fit absorber (not an UnfitAbsorbers member) at `energy`
// (keV, at least kMcMasterLowestEnergy) whose McMasterLogEnergy is
// `logEnergy`, without any check: what AbsorbGetMAC gives, bit for bit.
// Throws std::overflow_error or std::domain_error where the arithmetic fails.
MacValue McMasterFits(const McMasterElement& e, int16_t absorber, float energy, float logEnergy);

// The McMaster method as a model over ABSORB.DAT's coefficients. Its
// publication covers 1 keV to 1 MeV, which is also the lowest energy its fits
// are used at.
class McMasterModel {
 public:
  static constexpr ModelFacts kFacts{true, kMaxElements, UnfitAbsorbers, kMcMasterLowestEnergy, 1000.0f,
                                     kMcMasterLowestEnergy};
  static constexpr PointNoValue kPointNoValue = PointNoValue::kNotTabulated;  // never: the fits cover every energy

  struct Point {
    float keV;
    float logKeV;  // McMasterLogEnergy
  };

  class Absorber {
   public:
    Absorber(const McMasterElement& element, int16_t z);
    std::optional<MacValue> At(const Point& point) const { return McMasterFits(element_, z_, point.keV, point.logKeV); }
    // At over a block: each part's exp with the divisions by C and the edge
    // jumps taken into its exponent, ln(barns / C) = exponent - ln C, so
    // that a block takes no division.
    void AtBlock(std::span<const Point> points, std::span<MacValue> macs, std::span<BlockMac> got) const;

   private:
    McMasterElement element_;
    int16_t z_;
    double logC_;                          // ln C; NaN where C is not above 0 (At alone takes those)
    std::array<double, 10> photoLogScale_;  // by region: ln C plus the ln of its jumps' divisors
    // The fits' coefficients c0..c3 (0 beyond a fit's order): the
    // photoelectric one of each region, the coherent and the incoherent.
    std::array<std::array<double, 4>, 10> photoFits_;
    std::array<double, 4> coherentFit_, incoherentFit_;
  };

  explicit McMasterModel(const McMasterElements& elements) : elements_(&elements) {}

  static Point PointAt(float keV) { return {keV, McMasterLogEnergy(keV)}; }
  static void PointsAt(std::span<const float> keV, std::span<Point> points);
  // None for an UnfitAbsorbers member.
  std::optional<Absorber> Prepare(int16_t z) const;
  // The nine edges of the absorber's record.
  void AddSteps(int16_t z, std::vector<StepEdge>& steps) const;

 private:
  const McMasterElements* elements_;
};

}  // namespace vexal
