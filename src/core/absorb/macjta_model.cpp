// Armstrong's MACJTA formula: a quadratic in ln Z per shell, times a power
// of the wavelength, divided by the edge jump of the interval. Energies in
// keV, single precision.
#include "core/absorb/macjta_model.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "core/absorb/edge_interval.h"
#include "core/misc/batch_math.h"

namespace vexal {
namespace {

constexpr int kEdgeCount = kNineEdges;


// Coefficients of the fit in B = ln Z, one set per shell, single precision.
struct Shell {
  float alpha;
  float beta;
  float gamma;
};

constexpr Shell kShells[4] = {
    {-0.232229f, 4.070005f, -6.22075f},  // 1: at or above K
    {-0.254471f, 4.76924f, -10.3788f},   // 2: L intervals
    {0.256216f, 1.15119f, -5.68485f},    // 3: M intervals
    {1.35916f, -9.49212f, 18.6408f},     // 4: below M5
};

// Interval k (1..10): 1 at or above K, k from edge k up to edge k-1, 10 below
// M5; its shell and its edge-jump divisor J.
struct JtaInterval {
  int shell;
  float J;
};

constexpr JtaInterval kIntervals[kEdgeCount + 1] = {
    {1, 1.0f},    // at or above K
    {2, 1.0f},    // L1 up to K
    {2, 1.17f},   // L2 up to L1
    {2, 1.63f},   // L3 up to L2
    {3, 1.0f},    // M1 up to L3
    {3, 1.16f},   // M2 up to M1
    {3, 1.4f},    // M3 up to M2
    {3, 1.621f},  // M4 up to M3
    {3, 1.783f},  // M5 up to M4
    {4, 1.0f},    // below M5
};

float ExpOfQuadratic(float B, float c2, float c1, float c0) {
  const double b = B;
  return static_cast<float>(std::exp(c2 * b * b + c1 * b + c0));
}

// The wavelength exponent n of a shell.
float WavelengthExponent(int shell, int16_t absorber, float B) {
  constexpr int16_t kLastFixedLExponent = 41;  // niobium; heavier absorbers use the fit in B
  switch (shell) {
    case 1: return ExpOfQuadratic(B, -0.0045522f, -0.0068535f, 1.07018f);
    case 2: return absorber > kLastFixedLExponent ? ExpOfQuadratic(B, -0.113159f, 0.836883f, -0.545969f) : 2.73f;
    case 3: return 2.6f;
    default: return 2.22f;
  }
}

float LogAtomicNumber(int16_t absorber) { return static_cast<float>(std::log(static_cast<double>(absorber))); }

// The energy-independent part of interval k (1..10) of an absorber: the
// factor before the wavelength term and the wavelength exponent.
struct JtaCoefficients {
  float factor;
  double n;
};

JtaCoefficients IntervalCoefficients(int16_t absorber, float B, int k) {
  const JtaInterval& interval = kIntervals[k - 1];
  const Shell& shell = kShells[interval.shell - 1];
  const auto factor = static_cast<float>(
      std::exp(shell.alpha * static_cast<double>(B) * B + shell.beta * static_cast<double>(B) + shell.gamma) /
      interval.J);
  return {factor, WavelengthExponent(interval.shell, absorber, B)};
}

// Why a MAC is not finite (or its factor is not): kept out of the way of the arithmetic.
[[noreturn, gnu::noinline, gnu::cold]] void FailJta(float mac) {
  if (std::isnan(mac)) throw std::domain_error("Invalid procedure call or argument");
  throw std::overflow_error("Overflow");
}

// The MAC from the interval's coefficients and the wavelength's power λ^n.
inline float JtaMacOfPower(const JtaCoefficients& c, double power) {
  const auto mac = static_cast<float>(c.factor * power);
  if (!std::isfinite(mac) || std::isinf(c.factor)) FailJta(mac);
  return mac;
}

}  // namespace

JtaAbsorber::JtaAbsorber(int16_t absorber, const OneBased<float, 9>& edges) : absorber_(absorber), edges_(edges) {
  const float B = LogAtomicNumber(absorber);
  for (int k = 1; k <= kEdgeCount + 1; ++k) {
    const JtaCoefficients c = IntervalCoefficients(absorber, B, k);
    factors_[static_cast<std::size_t>(k - 1)] = c.factor;
    exponents_[static_cast<std::size_t>(k - 1)] = c.n;
  }
}


float JtaAbsorber::Mac(float energy, double wavelength) const {
  const auto i = static_cast<std::size_t>(EdgeInterval(edges_.begin(), energy) - 1);
  return JtaMacOfPower({factors_[i], exponents_[i]}, std::pow(wavelength, exponents_[i]));
}

void JtaAbsorber::MacBlock(std::span<const float> energies, std::span<const double> logWavelengths,
                           std::span<MacValue> macs, std::span<BlockMac> got) const {
  // λ^n as e^(n ln λ), for the whole block at once.
  const std::size_t n = energies.size();
  std::array<int32_t, kMacBlock> intervals;
  std::array<double, kMacBlock> powers;
  EdgeIntervalIndices(edges_.begin(), energies, std::span(intervals.data(), n));
  for (std::size_t j = 0; j < n; ++j) powers[j] = logWavelengths[j] * exponents_[static_cast<std::size_t>(intervals[j])];
  ExpEach(std::span(powers.data(), n), std::span(powers.data(), n));
  for (std::size_t j = 0; j < n; ++j) {
    const float factor = factors_[static_cast<std::size_t>(intervals[j])];
    const auto mac = static_cast<float>(factor * powers[j]);
    macs[j] = MacValue{0, 0, 0, mac};
    // Where JtaMacOfPower would fail, Mac throws for itself.
    got[j] = std::isfinite(mac) && !std::isinf(factor) ? BlockMac::kValue : BlockMac::kAt;
  }
}

void JtaModel::PointsAt(std::span<const float> keV, std::span<Point> points) {
  std::array<double, kMacBlock> wavelengths, logs;
  const std::size_t n = keV.size();
  std::copy(keV.begin(), keV.end(), wavelengths.begin());
  QuotientEach(kJtaAngstromKeV, std::span(wavelengths.data(), n), std::span(wavelengths.data(), n));
  LogEach(std::span(wavelengths.data(), n), std::span(logs.data(), n));
  for (std::size_t j = 0; j < n; ++j) points[j] = {keV[j], wavelengths[j], logs[j]};
}

void JtaModel::Absorber::AtBlock(std::span<const Point> points, std::span<MacValue> macs,
                                 std::span<BlockMac> got) const {
  std::array<float, kMacBlock> energies;
  std::array<double, kMacBlock> logWavelengths;
  for (std::size_t j = 0; j < points.size(); ++j) {
    energies[j] = points[j].keV;
    logWavelengths[j] = points[j].logWavelength;
  }
  formula_.MacBlock(std::span(energies.data(), points.size()), std::span(logWavelengths.data(), points.size()), macs,
                    got);
}

std::optional<JtaModel::Absorber> JtaModel::Prepare(int16_t z) const {
  if (z < 1 || z > kFacts.lastAbsorber) return std::nullopt;
  return std::optional<Absorber>(std::in_place, z, (*edges_)[z]);
}

void JtaModel::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  if (z < 1 || z > kFacts.lastAbsorber) return;
  for (const float e : (*edges_)[z])
    if (e > 0.0f) steps.push_back({e, StepEdge::kSingleKeV, e});
}

}  // namespace vexal
