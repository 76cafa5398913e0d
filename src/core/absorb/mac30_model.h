// Heinrich's MAC30 parametric formula (1987): the total MAC alone, from the
// absorber's atomic number, atomic weight and edges. Energies in eV (the
// tables too); results are cm²/g; double precision throughout.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/absorb/mac_model.h"
#include "core/absorb/model_facts.h"
#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

inline constexpr int kMac30Elements = 99;
inline constexpr int kMac30Columns = 12;

using Mac30Row = OneBased<double, kMac30Columns>;
// Emission energies (eV): columns 1, 2, 3, 4, 10, 11 are ka, kb, la, lb, ma, mb.
using Mac30EmissionTable = OneBased<Mac30Row, kMac30Elements>;
// Edge energies (eV): columns 1..9 K, L1..L3, M1..M5; 10 the edge next below M5.
using Mac30EdgeTable = OneBased<Mac30Row, kMac30Elements>;

// The parameters of the formula in one energy interval: C, n, c (eV) and b (eV).
struct Mac30Params {
  double C = 0.0;
  double n = 0.0;
  double c = 0.0;
  double b = 0.0;
};

// The formula's parameter sets: none, above K, and the ten intervals below K.
inline constexpr int kMac30IntervalChoices = 12;

// The wavelength (Å) of `a` eV: 12397 / a; std::domain_error when a is 0.
inline constexpr double kAngstromElectronVolts = 12397.0;
double Mac30Wavelength(double a);

// The MAC30 formula for one absorber (1..kMac30Elements): the parameters of
// every interval worked out once, for one energy or many. AbsorbGetMAC30 adds
// its checks, messages and log lines around it.
class Mac30Absorber {
 public:
  Mac30Absorber(int16_t absorber, double atomicWeight, const Mac30Row& edges);

  // Whether this is the model of `absorber` with these data.
  bool IsFor(int16_t absorber, double atomicWeight, const Mac30Row& edges) const {
    return Z_ == absorber && A_ == atomicWeight && E_ == edges;
  }

  // The parameters of the interval that holds `a` eV (an energy equal to an
  // edge lies below it).
  const Mac30Params& ParamsAt(double a) const;

  // The MAC (cm²/g) at `a` eV given λ^n for the parameters at `a`; none where
  // the formula falls below zero. Throws std::overflow_error or
  // std::domain_error where the arithmetic fails.
  std::optional<float> FromWavelengthPower(double a, double lambdaN) const;

  // The MAC (cm²/g) at `a` eV, that is the energy in keV times 1000.0 in
  // double precision, whose Mac30Wavelength is `wavelength`; none where the
  // formula falls below zero (where AbsorbGetMAC30 gives 0). Throws
  // std::overflow_error or std::domain_error where the arithmetic fails.
  std::optional<float> Mac(double a, double wavelength) const;

  // Mac at many energies (eV) with the logarithms of their wavelengths:
  // the MAC where its arithmetic holds (within a unit in the last place of
  // Mac's), none where the formula falls below zero, else BlockMac::kAt, for
  // Mac to throw.
  void MacBlock(std::span<const double> eV, std::span<const double> logWavelengths, std::span<MacValue> macs,
                std::span<BlockMac> got) const;

 private:
  std::size_t ChoiceAt(double a) const;
  // The MAC from the choice's parameters, λ^n and the formula's exp term.
  std::optional<float> FromPowers(std::size_t choice, double a, double lambdaN, double expOfRamp) const;

  double Z_;
  double A_;
  Mac30Row E_;
  std::array<Mac30Params, kMac30IntervalChoices> params_;  // none, above K, below K .. below the tenth edge
  std::array<double, kMac30IntervalChoices> scales_{};      // C·Z⁴/A of each
  // The interval choice over the spans between the ten edges, sorted and
  // each once: choices_[k] holds for breakpoints_[k-1] < a <= breakpoints_[k].
  std::array<double, 10> breakpoints_{};
  std::array<int8_t, 11> choices_{};
  int breakpointCount_ = 0;
};

// The MAC30 method as a model over LINES2.DAT's edges and the elements'
// atomic weights. Its publication covers the lines of electron-probe
// microanalysis from Be K-alpha up to 30 keV.
class Mac30Model {
 public:
  static constexpr ModelFacts kFacts{false, kMac30Elements, {}, 0.1f, 30.0f, 0.0f};
  static constexpr PointNoValue kPointNoValue = PointNoValue::kFallsBelowZero;
  // LINES2.DAT's nine edges and the next one below M5, where its ramp starts.
  static constexpr int kStepColumns = 10;

  struct Point {
    double eV;          // keV * 1000.0 in double precision, as AbsorbGetMAC30 takes it
    double wavelength;     // Mac30Wavelength of eV
    double logWavelength;  // its natural logarithm, for blocks
  };

  class Absorber {
   public:
    Absorber(int16_t z, double atomicWeight, const Mac30Row& edges) : formula_(z, atomicWeight, edges) {}
    std::optional<MacValue> At(const Point& point) const {
      const std::optional<float> mac = formula_.Mac(point.eV, point.wavelength);
      if (!mac) return std::nullopt;
      return MacValue{0, 0, 0, *mac};
    }
    void AtBlock(std::span<const Point> points, std::span<MacValue> macs, std::span<BlockMac> got) const;

   private:
    Mac30Absorber formula_;
  };

  Mac30Model(const Mac30EdgeTable& edges, const ElementTables& elements) : edges_(&edges), elements_(&elements) {}

  static Point PointAt(float keV) {
    const double eV = static_cast<double>(keV) * 1000.0;
    const double wavelength = Mac30Wavelength(eV);
    return {eV, wavelength, std::log(wavelength)};
  }
  // The points of a block of energies, which may include 0 (its wavelength
  // then infinite), their logarithms taken at once.
  static void PointsAt(std::span<const float> keV, std::span<Point> points);
  std::optional<Absorber> Prepare(int16_t z) const;
  void AddSteps(int16_t z, std::vector<StepEdge>& steps) const;

 private:
  const Mac30EdgeTable* edges_;
  const ElementTables* elements_;
};

}  // namespace vexal
