// Armstrong's MACJTA formula (1992): the total MAC alone, from the
// absorber's atomic number and edges. Energies in keV; results are cm²/g;
// single precision.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/absorb/mac_model.h"
#include "core/absorb/model_facts.h"
#include "core/misc/one_based.h"

namespace vexal {

inline constexpr int kJtaElements = 95;

// Emission energies (keV): columns 1 K-alpha, 2 L-alpha, 3 M-alpha.
using JtaEmissionTable = OneBased<OneBased<float, 3>, kJtaElements>;
// Edge energies (keV): K, L1, L2, L3, M1..M5.
using JtaEdgeTable = OneBased<OneBased<float, 9>, kJtaElements>;

// The wavelength (Å) of `energy` keV: 12.398 / energy.
inline constexpr double kJtaAngstromKeV = 12.398;
inline double JtaWavelength(float energy) { return kJtaAngstromKeV / static_cast<double>(energy); }

// The MACJTA formula for one absorber (1..kJtaElements): the factor and
// exponent of every interval worked out once, for one energy or many.
// AbsorbGetMACJTA adds its checks and messages around it.
class JtaAbsorber {
 public:
  JtaAbsorber(int16_t absorber, const OneBased<float, 9>& edges);

  // Whether this is the model of `absorber` with these edges.
  bool IsFor(int16_t absorber, const OneBased<float, 9>& edges) const {
    return absorber_ == absorber && edges_ == edges;
  }

  // The MAC (cm²/g) at `energy` keV, whose JtaWavelength is `wavelength`;
  // throws std::overflow_error or std::domain_error where the arithmetic fails.
  float Mac(float energy, double wavelength) const;

  // Mac at many energies (keV) with the logarithms of their wavelengths:
  // the MAC where its arithmetic holds (within a unit in the last place of
  // Mac's), else BlockMac::kAt, for Mac to throw.
  void MacBlock(std::span<const float> energies, std::span<const double> logWavelengths, std::span<MacValue> macs,
                std::span<BlockMac> got) const;

 private:
  int16_t absorber_;
  OneBased<float, 9> edges_;
  std::array<float, 10> factors_{};  // by interval: at or above K, below K .. below M5
  std::array<double, 10> exponents_{};
};

// The MACJTA method as a model over LINES.DAT's edges. Its publication
// covers the lines of electron-probe microanalysis from Be K-alpha up to
// 30 keV.
class JtaModel {
 public:
  static constexpr ModelFacts kFacts{false, kJtaElements, {}, 0.1f, 30.0f, 0.0f};
  static constexpr PointNoValue kPointNoValue = PointNoValue::kNotTabulated;  // never: the formula covers every energy

  struct Point {
    float keV;
    double wavelength;     // JtaWavelength
    double logWavelength;  // its natural logarithm, for blocks
  };

  class Absorber {
   public:
    Absorber(int16_t z, const OneBased<float, 9>& edges) : formula_(z, edges) {}
    std::optional<MacValue> At(const Point& point) const {
      return MacValue{0, 0, 0, formula_.Mac(point.keV, point.wavelength)};
    }
    void AtBlock(std::span<const Point> points, std::span<MacValue> macs, std::span<BlockMac> got) const;

   private:
    JtaAbsorber formula_;
  };

  explicit JtaModel(const JtaEdgeTable& edges) : edges_(&edges) {}

  static Point PointAt(float keV) {
    const double wavelength = JtaWavelength(keV);
    return {keV, wavelength, std::log(wavelength)};
  }
  // The points of a block of energies, their logarithms taken at once.
  static void PointsAt(std::span<const float> keV, std::span<Point> points);
  std::optional<Absorber> Prepare(int16_t z) const;
  void AddSteps(int16_t z, std::vector<StepEdge>& steps) const;

 private:
  const JtaEdgeTable* edges_;
};

}  // namespace vexal
