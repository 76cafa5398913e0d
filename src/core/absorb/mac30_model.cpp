// Heinrich's MAC30 formula: the parameters of each edge interval and the
// MAC of one absorber, in double precision. Energies in eV.
#include "core/absorb/mac30_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <stdexcept>

#include "core/misc/batch_math.h"

namespace vexal {
namespace {


// ---------------------------------------------------------------- parameters

// c0 + c1·Z + c2·Z² + ...
double Poly(double Z, std::initializer_list<double> coefficients) {
  double sum = 0.0;
  double power = 1.0;
  for (const double c : coefficients) {
    sum += c * power;
    power *= Z;
  }
  return sum;
}

double P5(double Z) { return Poly(Z, {-9.24e-5, 1.41478e-4, -5.24999e-6, 9.85296e-8, -9.07306e-10, 3.19245e-12}); }
double Q3(double Z) { return Poly(Z, {7.7708e-5, -7.83544e-6, 2.209365e-7, -1.29086e-9}); }
double R3(double Z) { return Poly(Z, {1.406, 0.0162, -6.561e-4, 4.865e-6}); }

Mac30Params AboveK(double Z) {
  if (Z < 6)
    return {Poly(Z, {-2.87536e-4, 0.001808599}), Poly(Z, {3.34745, 0.02652873, -0.01273815}), Poly(Z, {-103, 18.2}),
            Poly(Z, {24.4545, 155.6055, -14.15422})};
  return {Poly(Z, {0.005253, 0.00133257, -7.5937e-5, 1.69357e-6, -1.3975e-8}), Poly(Z, {3.112, -0.0121}), 0.0,
          Poly(Z, {0, 47, 6.52, -0.152624})};
}

Mac30Params LShell(double Z, double C) {
  return {C, Poly(Z, {2.7575, 0.001889, -4.982e-5}), 0.0, Poly(Z, {0, 17.8096, 0.067429, 0.01253775, -1.16286e-4})};
}

Mac30Params M1ToL3(double Z, double) {
  const double C = Z < 30 ? Poly(Z, {0.01889757, -0.0018517159, 6.9602789e-5, -1.1641145e-6, 7.2773258e-9})
                          : Poly(Z, {0.0030039, -0.000173663566, 4.0424792e-6, -4.0585911e-8, 1.497763e-10});
  const double c = Z < 61 ? Poly(Z, {0, 5.654, -0.536839169, 0.018972278, -0.0001683474})
                          : Poly(Z, {0, -1232.4022, 51.114164, -0.699473097, 0.0031779619});
  return {C, Poly(Z, {0.5385, 0.084597, -0.00108246, 4.4509e-6}), c,
          Poly(Z, {0, 10.2575657, -0.822863477, 0.0263199611, -0.00018641019})};
}

// The M2..M5 intervals; c scales with the M4 edge E8 (eV).
Mac30Params MShell(double Z, double E8, double C) {
  return {C, Poly(Z, {3, -0.004}), Poly(Z, {2.51, -0.052, 3.78e-4}) * E8, Poly(Z, {0, 4.62, -0.04})};
}

Mac30Params BelowM5(double Z, double) {
  return {1.08 * Poly(Z, {0.0043156, -1.4653e-4, 1.707073e-6, -6.69827e-9}), Poly(Z, {0.3736, 0.02401}),
          Poly(Z, {-113, 4.5}), Poly(Z, {0, 19.64, -0.61239, 0.00539309})};
}

using ParamsRule = Mac30Params (*)(double Z, double E8);

// E[lower] < a <= E[upper]; lower 0 means no lower bound (a <= E[upper]).
struct Interval {
  int upper;
  int lower;
  ParamsRule params;
};

// Every interval below the K edge, in the order tested (edges 1..10 are K,
// L1, L2, L3, M1..M5 and the edge next below M5).
constexpr Interval kIntervals[] = {
    {1, 2, [](double Z, double) { return LShell(Z, P5(Z)); }},
    {2, 3, [](double Z, double) { return LShell(Z, 0.858 * P5(Z)); }},
    {3, 4, [](double Z, double) { return LShell(Z, P5(Z) * Poly(Z, {0.8933, -0.00829, 6.38e-5})); }},
    {4, 5, M1ToL3},
    {5, 6, [](double Z, double E8) { return MShell(Z, E8, Q3(Z) * R3(Z) * Poly(Z, {0.584, 0.01955, -1.285e-4})); }},
    {6, 7, [](double Z, double E8) { return MShell(Z, E8, Q3(Z) * R3(Z) * Poly(Z, {1.082, 0.001366})); }},
    {7, 8, [](double Z, double E8) { return MShell(Z, E8, 0.95 * Q3(Z) * R3(Z)); }},
    {8, 9, [](double Z, double E8) { return MShell(Z, E8, Q3(Z) * R3(Z) * Poly(Z, {1.6442, -0.048, 4.0664e-4})); }},
    {9, 10, BelowM5},
    {10, 0, BelowM5},  // at or below the edge next below M5: the ramp formula
};

constexpr int kNoInterval = -1;
constexpr int kAboveK = 0;
constexpr int kChoiceCount = static_cast<int>(std::size(kIntervals)) + 2;  // none, above K, the intervals
static_assert(kChoiceCount == kMac30IntervalChoices);

// The interval that holds `a` eV: kNoInterval, kAboveK or 1 + its index in
// kIntervals. Each test that holds replaces what was chosen before; with the
// edges in descending order at most one holds. An energy equal to an edge
// lies in the interval below it.
int ChooseInterval(double a, const Mac30Row& E) {
  int chosen = kNoInterval;
  if (a > E[1] && E[1] > 0) chosen = kAboveK;
  for (int i = 0; i < static_cast<int>(std::size(kIntervals)); ++i) {
    const Interval& interval = kIntervals[i];
    const bool aboveLower = interval.lower == 0 || E[interval.lower] < a;
    if (aboveLower && a <= E[interval.upper]) chosen = i + 1;
  }
  return chosen;
}

// The parameters of a choice; with none, C and n are 0, and so are c and b.
Mac30Params ChoiceParameters(int choice, double Z, const Mac30Row& E) {
  if (choice == kNoInterval) return {};
  if (choice == kAboveK) return AboveK(Z);
  return kIntervals[choice - 1].params(Z, E[8]);
}

double Divide(double x, double y) {
  if (y == 0.0) throw std::domain_error("Division by zero");
  return x / y;
}

// C·Z⁴/A, the factor of the formula above the tenth edge.
double Scale(const Mac30Params& k, double Z, double A) { return Divide(k.C * (Z * Z * Z * Z), A); }

// The exponent of the formula's exp term at `a` eV: its ramp's top E10 at
// or below the tenth edge.
double RampExponent(const Mac30Params& k, double E10, double a) { return Divide(k.c - (a <= E10 ? E10 : a), k.b); }

// The MAC (cm²/g) of `a` eV from the chosen parameters, their Scale (used
// above the tenth edge only), λ^n and e^RampExponent; below zero far under
// the absorber's lowest edges.
double Mac30Formula(const Mac30Params& k, double scale, double Z, double A, double E10, double a, double lambdaN,
                    double expOfRamp) {
  double mac = 0.0;
  if (a <= E10) {
    const double Z4 = Z * Z * Z * Z;
    const double v = (0.252 * Z - 31.1812) * Z + 1042.0;
    mac = Divide(1.02 * k.C * lambdaN * Z4, A) * (1.0 - expOfRamp) * Divide(a - v, E10 - v);
  } else {
    mac = scale * lambdaN * (1.0 - expOfRamp);
  }
  if (std::isnan(mac)) throw std::domain_error("Invalid procedure call or argument");
  if (std::isinf(mac)) throw std::overflow_error("Overflow");
  return mac;
}

float ToSingle(double mac) {
  const auto result = static_cast<float>(mac);
  if (!std::isfinite(result)) throw std::overflow_error("Overflow");
  return result;
}

}  // namespace

double Mac30Wavelength(double a) { return Divide(kAngstromElectronVolts, a); }

Mac30Absorber::Mac30Absorber(int16_t absorber, double atomicWeight, const Mac30Row& edges)
    : Z_(absorber), A_(atomicWeight), E_(edges) {
  for (int choice = kNoInterval; choice < kChoiceCount - 1; ++choice) {
    const auto i = static_cast<std::size_t>(choice + 1);
    params_[i] = ChoiceParameters(choice, Z_, E_);
    scales_[i] = A_ == 0.0 ? 0.0 : Scale(params_[i], Z_, A_);  // with A 0 Mac throws first
  }

  // Every test of ChooseInterval is "a > edge" or "a <= edge", so its choice
  // is the same over each span (b[k-1], b[k]] between the sorted edges: take
  // it once per span, at the span's top (above the highest edge, beyond it).
  std::array<double, kMac30Columns> sorted{};
  std::copy(E_.begin(), E_.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + 10);
  breakpointCount_ = static_cast<int>(std::unique(sorted.begin(), sorted.begin() + 10) - sorted.begin());
  for (int k = 0; k < breakpointCount_; ++k) {
    breakpoints_[static_cast<std::size_t>(k)] = sorted[static_cast<std::size_t>(k)];
    choices_[static_cast<std::size_t>(k)] = static_cast<int8_t>(ChooseInterval(sorted[static_cast<std::size_t>(k)], E_));
  }
  const double aboveAll = 2.0 * std::fabs(sorted[static_cast<std::size_t>(breakpointCount_ - 1)]) + 1.0;
  choices_[static_cast<std::size_t>(breakpointCount_)] = static_cast<int8_t>(ChooseInterval(aboveAll, E_));
}

const Mac30Params& Mac30Absorber::ParamsAt(double a) const { return params_[ChoiceAt(a)]; }

std::size_t Mac30Absorber::ChoiceAt(double a) const {
  if (std::isnan(a)) return 0;  // no interval holds it
  int span = 0;
  while (span < breakpointCount_ && breakpoints_[static_cast<std::size_t>(span)] < a) ++span;
  return static_cast<std::size_t>(choices_[static_cast<std::size_t>(span)] + 1);
}

std::optional<float> Mac30Absorber::FromWavelengthPower(double a, double lambdaN) const {
  if (A_ == 0.0) throw std::domain_error("Division by zero");
  const std::size_t choice = ChoiceAt(a);
  return FromPowers(choice, a, lambdaN, std::exp(RampExponent(params_[choice], E_[10], a)));
}

std::optional<float> Mac30Absorber::FromPowers(std::size_t choice, double a, double lambdaN, double expOfRamp) const {
  const double mac = Mac30Formula(params_[choice], scales_[choice], Z_, A_, E_[10], a, lambdaN, expOfRamp);
  if (mac < 0.0) return std::nullopt;
  return ToSingle(mac);
}

void Mac30Absorber::MacBlock(std::span<const double> eV, std::span<const double> logWavelengths,
                             std::span<MacValue> macs, std::span<BlockMac> got) const {
  const std::size_t n = eV.size();
  if (A_ == 0.0) return std::fill(got.begin(), got.end(), BlockMac::kAt);  // FromWavelengthPower says why
  // λ^n as e^(n ln λ), and the exp term, for the whole block at once.
  std::array<std::size_t, kMacBlock> choices;
  std::array<bool, kMacBlock> leftToMac{};
  std::array<double, 2 * kMacBlock> exps;  // the powers of λ, then the exp terms
  for (std::size_t j = 0; j < n; ++j) {
    choices[j] = ChoiceAt(eV[j]);
    const Mac30Params& k = params_[choices[j]];
    exps[j] = logWavelengths[j] * k.n;
    leftToMac[j] = k.b == 0.0;  // where RampExponent throws
    exps[n + j] = leftToMac[j] ? 0.0 : (k.c - (eV[j] <= E_[10] ? E_[10] : eV[j])) / k.b;
  }
  ExpEach(std::span(exps.data(), 2 * n), std::span(exps.data(), 2 * n));
  for (std::size_t j = 0; j < n; ++j) {
    got[j] = BlockMac::kAt;
    if (leftToMac[j] || !std::isfinite(exps[j])) continue;  // Mac throws for itself
    try {
      const std::optional<float> mac = FromPowers(choices[j], eV[j], exps[j], exps[n + j]);
      if (mac) macs[j] = MacValue{0, 0, 0, *mac};
      got[j] = mac ? BlockMac::kValue : BlockMac::kNoValue;
    } catch (const std::exception&) {
    }
  }
}

void Mac30Model::PointsAt(std::span<const float> keV, std::span<Point> points) {
  std::array<double, kMacBlock> eV, wavelengths, logs;
  const std::size_t n = keV.size();
  for (std::size_t j = 0; j < n; ++j) eV[j] = static_cast<double>(keV[j]) * 1000.0;
  QuotientEach(kAngstromElectronVolts, std::span(eV.data(), n), std::span(wavelengths.data(), n));
  LogEach(std::span(wavelengths.data(), n), std::span(logs.data(), n));
  for (std::size_t j = 0; j < n; ++j) points[j] = {eV[j], wavelengths[j], logs[j]};
}

void Mac30Model::Absorber::AtBlock(std::span<const Point> points, std::span<MacValue> macs,
                                   std::span<BlockMac> got) const {
  std::array<double, kMacBlock> eV, logWavelengths;
  for (std::size_t j = 0; j < points.size(); ++j) {
    eV[j] = points[j].eV;
    logWavelengths[j] = points[j].logWavelength;
  }
  formula_.MacBlock(std::span(eV.data(), points.size()), std::span(logWavelengths.data(), points.size()), macs, got);
}

std::optional<float> Mac30Absorber::Mac(double a, double wavelength) const {
  const double lambdaN = std::pow(wavelength, ParamsAt(a).n);
  if (std::isnan(lambdaN)) throw std::domain_error("Invalid procedure call or argument");
  if (std::isinf(lambdaN)) throw std::overflow_error("Overflow");
  return FromWavelengthPower(a, lambdaN);
}

std::optional<Mac30Model::Absorber> Mac30Model::Prepare(int16_t z) const {
  if (z < 1 || z > kFacts.lastAbsorber) return std::nullopt;
  return std::optional<Absorber>(std::in_place, z, elements_->AtomicWeights[z], (*edges_)[z]);
}

void Mac30Model::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  if (z < 1 || z > kFacts.lastAbsorber) return;
  for (int column = 1; column <= kStepColumns; ++column)
    if (const double eV = (*edges_)[z][column]; eV > 0.0) steps.push_back({eV / 1000.0, StepEdge::kMac30ElectronVolts, eV});
}

}  // namespace vexal
