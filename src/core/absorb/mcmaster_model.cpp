// McMaster's fits: the photoelectric fit of the region that holds the
// energy, divided by the edge jumps above it, and the two scattering fits.
#include "core/absorb/mcmaster_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "core/absorb/edge_interval.h"
#include "core/misc/batch_math.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {

enum class Fit { K, L, M, N };

// The photoelectric fit of each region and the divisor of its edge jumps:
// P = exp(fit) / (base + perZ * Z) / second, the constants in single precision.
struct PhotoRegion {
  Fit fit;
  float base;
  float perZ;
  float second;
};

// Region i (1..10): 1 at or above K, i from edge i up to edge i-1, 10 below M5.
constexpr PhotoRegion kPhotoRegions[kNineEdges + 1] = {
    {Fit::K, 1.0f, 0.0f, 1.0f},            // at or above K
    {Fit::L, 1.0f, 0.0f, 1.0f},            // L1 up to K
    {Fit::L, 1.16f, 0.0f, 1.0f},           // L2 up to L1
    {Fit::L, 1.16f, 0.0f, 1.41f},          // L3 up to L2: McMaster's L2 jump ratio is 1.41
    {Fit::M, 1.0f, 0.0f, 1.0f},            // M1 up to L3
    {Fit::M, 1.0393f, 0.00047132f, 1.0f},  // M2 up to M1
    {Fit::M, 1.0711f, 0.0017851f, 1.0f},   // M3 up to M2
    {Fit::M, 1.3809f, 0.003106f, 1.0f},    // M4 up to M3
    {Fit::M, 2.343f, -0.0009287f, 1.0f},   // M5 up to M4
    {Fit::N, 1.0f, 0.0f, 1.0f},            // below M5
};

// A polynomial in x, evaluated in double precision and rounded to single.
double Exponent(float x, float c0, float c1, float c2 = 0.0f, float c3 = 0.0f) {
  const double xd = x;
  return static_cast<float>(c0 + c1 * xd + c2 * xd * xd + c3 * xd * xd * xd);
}

// The exponents of the three fits: the photoelectric one of `fit`, the
// coherent and the incoherent one; their exps are barns/atom.
std::array<double, 3> Exponents(const McMasterElement& e, Fit fit, float x) {
  double photo = 0.0;
  switch (fit) {
    case Fit::K: photo = Exponent(x, e.K0, e.K1, e.K2, e.K3); break;
    case Fit::L: photo = Exponent(x, e.L0, e.L1, e.L2); break;
    case Fit::M: photo = Exponent(x, e.M0, e.M1); break;
    case Fit::N: photo = Exponent(x, e.N0, e.N1); break;
  }
  return {photo, Exponent(x, e.H[0], e.H[1], e.H[2], e.H[3]), Exponent(x, e.I[0], e.I[1], e.I[2], e.I[3])};
}

const PhotoRegion& RegionAt(const McMasterElement& e, float energy) {
  return kPhotoRegions[EdgeInterval(e.edges.data(), energy) - 1];
}

double Finite(double barns) {
  if (!std::isfinite(barns)) throw std::overflow_error("Overflow");
  return barns;
}

// Barns/atom to cm²/g, stored as single precision.
float ToMac(double barns, float C) {
  if (C == 0.0f) throw std::domain_error("Division by zero");
  const auto mac = static_cast<float>(barns / C);
  if (!std::isfinite(mac)) throw std::overflow_error("Overflow");
  return mac;
}

// The MAC from the exps of the three fits' exponents (as Exponents orders
// them), the photoelectric one divided by the jumps of the edges above.
MacValue FromBarns(const McMasterElement& e, int16_t absorber, const PhotoRegion& region,
                   const std::array<double, 3>& barns) {
  const float divisor = region.base + region.perZ * static_cast<float>(absorber);
  // Most regions divide by exactly 1, which changes nothing: skip those divisions.
  double photo = Finite(barns[0]);
  if (divisor != 1.0f) photo /= divisor;
  if (region.second != 1.0f) photo /= region.second;

  MacValue mac;
  mac.photo = ToMac(photo, e.C);
  mac.coherent = ToMac(Finite(barns[1]), e.C);
  mac.incoherent = ToMac(Finite(barns[2]), e.C);
  mac.total = mac.photo + mac.coherent + mac.incoherent;
  if (!std::isfinite(mac.total)) throw std::overflow_error("Overflow");
  return mac;
}

}  // namespace

bool IsUnfitAbsorber(int16_t absorber) {
  // The list is in ascending order: most absorbers lie below all of it.
  static_assert(std::is_sorted(std::begin(UnfitAbsorbers), std::end(UnfitAbsorbers)));
  return absorber >= UnfitAbsorbers[0] &&
         IPOS2(static_cast<int>(std::size(UnfitAbsorbers)), absorber, UnfitAbsorbers) != 0;
}

float McMasterLogEnergy(float energy) { return static_cast<float>(std::log(static_cast<double>(energy))); }

MacValue McMasterFits(const McMasterElement& e, int16_t absorber, float energy, float logEnergy) {
  const PhotoRegion& region = RegionAt(e, energy);
  const std::array<double, 3> exponents = Exponents(e, region.fit, logEnergy);
  return FromBarns(e, absorber, region,
                   {std::exp(exponents[0]), std::exp(exponents[1]), std::exp(exponents[2])});
}

void McMasterModel::PointsAt(std::span<const float> keV, std::span<Point> points) {
  std::array<double, kMacBlock> logs;
  const std::size_t n = keV.size();
  std::copy(keV.begin(), keV.end(), logs.begin());
  LogEach(std::span(logs.data(), n), std::span(logs.data(), n));
  for (std::size_t j = 0; j < n; ++j) points[j] = {keV[j], static_cast<float>(logs[j])};
}

// Below this, e^x is finite in double precision (e^709.78 is not).
constexpr double kExpOverflows = 709.0;

McMasterModel::Absorber::Absorber(const McMasterElement& element, int16_t z) : element_(element), z_(z) {
  logC_ = element_.C > 0.0f ? std::log(static_cast<double>(element_.C)) : std::numeric_limits<double>::quiet_NaN();
  const McMasterElement& e = element_;
  const std::array<std::array<double, 4>, 4> photo = {{{e.K0, e.K1, e.K2, e.K3},  // by Fit
                                                        {e.L0, e.L1, e.L2, 0.0},
                                                        {e.M0, e.M1, 0.0, 0.0},
                                                        {e.N0, e.N1, 0.0, 0.0}}};
  for (std::size_t r = 0; r < photoFits_.size(); ++r) photoFits_[r] = photo[static_cast<std::size_t>(kPhotoRegions[r].fit)];
  coherentFit_ = {e.H[0], e.H[1], e.H[2], e.H[3]};
  incoherentFit_ = {e.I[0], e.I[1], e.I[2], e.I[3]};
  for (std::size_t r = 0; r < photoLogScale_.size(); ++r) {
    const PhotoRegion& region = kPhotoRegions[r];
    const float divisor = region.base + region.perZ * static_cast<float>(z);
    photoLogScale_[r] = logC_ + std::log(static_cast<double>(divisor)) + std::log(static_cast<double>(region.second));
  }
}

void McMasterModel::Absorber::AtBlock(std::span<const Point> points, std::span<MacValue> macs,
                                      std::span<BlockMac> got) const {
  const std::size_t n = points.size();
  std::array<double, kMacBlock> x;
  std::array<float, kMacBlock> keV;
  std::array<int32_t, kMacBlock> regions;
  for (std::size_t j = 0; j < n; ++j) {
    keV[j] = points[j].keV;
    x[j] = points[j].logKeV;
  }
  EdgeIntervalIndices(element_.edges.data(), std::span(keV.data(), n), std::span(regions.data(), n));
  // The exponents of the photoelectric parts (each by its region's fit), then the coherent, then the incoherent.
  std::array<double, 3 * kMacBlock> exps;
  const std::span xs(x.data(), n);
  SinglePolynomialEach(xs, photoFits_, std::span(regions.data(), n), std::span(exps.data(), n));
  SinglePolynomialEach(xs, coherentFit_, std::span(exps.data() + n, n));
  SinglePolynomialEach(xs, incoherentFit_, std::span(exps.data() + 2 * n, n));
  std::array<bool, kMacBlock> barnsOverflow;  // where e^exponent itself overflows, as At finds
  for (std::size_t j = 0; j < n; ++j) {
    barnsOverflow[j] = !(std::max({exps[j], exps[n + j], exps[2 * n + j]}) < kExpOverflows);
    exps[j] -= photoLogScale_[static_cast<std::size_t>(regions[j])];
    exps[n + j] -= logC_;
    exps[2 * n + j] -= logC_;
  }
  ExpEach(std::span(exps.data(), 3 * n), std::span(exps.data(), 3 * n));
  for (std::size_t j = 0; j < n; ++j) {
    MacValue& mac = macs[j];
    mac.photo = static_cast<float>(exps[j]);
    mac.coherent = static_cast<float>(exps[n + j]);
    mac.incoherent = static_cast<float>(exps[2 * n + j]);
    mac.total = mac.photo + mac.coherent + mac.incoherent;
    // A part that overflows or is NaN leaves the total so too: At words why.
    got[j] = std::isfinite(mac.total) && !barnsOverflow[j] ? BlockMac::kValue : BlockMac::kAt;
  }
}

std::optional<McMasterModel::Absorber> McMasterModel::Prepare(int16_t z) const {
  if (z < 1 || z > kFacts.lastAbsorber || IsUnfitAbsorber(z)) return std::nullopt;
  return std::optional<Absorber>(std::in_place, (*elements_)[z], z);
}

void McMasterModel::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  for (const float e : (*elements_)[z].edges)
    if (e > 0.0f) steps.push_back({e, StepEdge::kSingleKeV, e});
}

}  // namespace vexal
