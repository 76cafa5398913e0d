// McMaster's fits: the photoelectric fit of the region that holds the
// energy, divided by the edge jumps above it, and the two scattering fits.
#include "core/absorb/mcmaster_model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/absorb/edge_interval.h"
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

// exp of a polynomial in x, the exponent rounded to single precision first.
double ExpOfPolynomial(float x, float c0, float c1, float c2 = 0.0f, float c3 = 0.0f) {
  const double xd = x;
  const auto exponent = static_cast<float>(c0 + c1 * xd + c2 * xd * xd + c3 * xd * xd * xd);
  const double value = std::exp(static_cast<double>(exponent));
  if (!std::isfinite(value)) throw std::overflow_error("Overflow");
  return value;
}

double FitValue(const McMasterElement& e, Fit fit, float x) {
  switch (fit) {
    case Fit::K: return ExpOfPolynomial(x, e.K0, e.K1, e.K2, e.K3);
    case Fit::L: return ExpOfPolynomial(x, e.L0, e.L1, e.L2);
    case Fit::M: return ExpOfPolynomial(x, e.M0, e.M1);
    case Fit::N: return ExpOfPolynomial(x, e.N0, e.N1);
  }
  return 0.0;
}

// Barns/atom to cm²/g, stored as single precision.
float ToMac(double barns, float C) {
  if (C == 0.0f) throw std::domain_error("Division by zero");
  const auto mac = static_cast<float>(barns / C);
  if (!std::isfinite(mac)) throw std::overflow_error("Overflow");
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
  const PhotoRegion& region = kPhotoRegions[EdgeInterval(e.edges.data(), energy) - 1];
  const float x = logEnergy;
  const float divisor = region.base + region.perZ * static_cast<float>(absorber);

  // Most regions divide by exactly 1, which changes nothing: skip those divisions.
  double barns = FitValue(e, region.fit, x);
  if (divisor != 1.0f) barns /= divisor;
  if (region.second != 1.0f) barns /= region.second;

  MacValue mac;
  mac.photo = ToMac(barns, e.C);
  mac.coherent = ToMac(ExpOfPolynomial(x, e.H[0], e.H[1], e.H[2], e.H[3]), e.C);
  mac.incoherent = ToMac(ExpOfPolynomial(x, e.I[0], e.I[1], e.I[2], e.I[3]), e.C);
  mac.total = mac.photo + mac.coherent + mac.incoherent;
  if (!std::isfinite(mac.total)) throw std::overflow_error("Overflow");
  return mac;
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
