// The methods' series paths (McMasterFits, Mac30Absorber, JtaAbsorber), which
// work out an absorber's coefficients once for many energies, against the
// per-call functions, bit for bit: every absorber each method covers, at
// log-spaced energies and at one float on either side of, and exactly at,
// each of its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "calc/method_data.h"
#include "shipped_program.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

// The program with every method's data file read.
class MethodSeries : public testing::ShippedProgramTest {
 protected:
  void SetUp() override {
    ShippedProgramTest::SetUp();
    if (HasFatalFailure()) return;
    for (const MacMethod method : {kMcMaster, kMac30, kMacJta}) VexalLoadMethodData(*p, method);
    ASSERT_FALSE(p->ErrorFlag);
  }
};

// 400 log-spaced energies from 0.1 to 200 keV, and the floats around and at each edge (keV).
std::vector<float> EnergiesAround(const std::vector<double>& edgesKeV) {
  std::vector<float> energies;
  for (int i = 0; i < 400; ++i) energies.push_back(static_cast<float>(0.1 * std::pow(2000.0, i / 399.0)));
  for (const double edge : edgesKeV) {
    if (edge <= 0) continue;
    const auto f = static_cast<float>(edge);
    energies.insert(energies.end(), {std::nextafter(f, 0.0f), f, std::nextafter(f, 1e9f)});
  }
  return energies;
}

TEST_F(MethodSeries, McMasterFitsIsAbsorbGetMac) {
  for (int16_t z = 1; z <= kMaxElements; ++z) {
    if (IsUnfitAbsorber(z)) continue;
    const McMasterElement& e = p->mcmaster.elements[z];
    for (const float energy : EnergiesAround({e.edges.begin(), e.edges.end()})) {
      if (energy < kMcMasterLowestEnergy) continue;
      float photo, coherent, incoherent, total;
      AbsorbGetMAC(*p, z, energy, photo, coherent, incoherent, total);
      const MacValue series = McMasterFits(e, z, energy, McMasterLogEnergy(energy));
      ASSERT_EQ(series.photo, photo) << z << " at " << energy;
      ASSERT_EQ(series.coherent, coherent) << z << " at " << energy;
      ASSERT_EQ(series.incoherent, incoherent) << z << " at " << energy;
      ASSERT_EQ(series.total, total) << z << " at " << energy;
    }
  }
}

TEST_F(MethodSeries, Mac30AbsorberIsAbsorbGetMac30) {
  const Calculator& c = p->calc;
  int belowZero = 0;
  for (int16_t z = 1; z <= kMac30Elements; ++z) {
    const Mac30Absorber series(z, p->elements.AtomicWeights[z], c.Mac30Edges[z]);
    std::vector<double> edges;
    for (int column = 1; column <= 10; ++column) edges.push_back(c.Mac30Edges[z][column] / 1000.0);
    for (const float energy : EnergiesAround(edges)) {
      const float perCall = AbsorbGetMAC30(*p, energy, z, 0, 0, c.Mac30Emission, c.Mac30Edges);
      const double a = static_cast<double>(energy) * 1000.0;
      const std::optional<float> mac = series.Mac(a, Mac30Wavelength(a));
      belowZero += !mac;
      ASSERT_EQ(mac.value_or(0.0f), perCall) << z << " at " << energy;
    }
  }
  EXPECT_GT(belowZero, 0);  // the zero floor was crossed somewhere
}

// Edges the float energies can hit exactly (2.5 keV is 2500 eV): an energy
// equal to an edge lies in the interval below it, in both paths.
TEST_F(MethodSeries, Mac30AbsorberAtEdgesHitExactly) {
  Mac30EdgeTable& edges = p->calc.Mac30Edges;
  edges[50] = Mac30Row{};
  const double row[] = {32000, 4000, 3750, 3500, 1000, 750, 625, 500, 437.5, 250};
  for (int column = 1; column <= 10; ++column) edges[50][column] = row[column - 1];
  const Mac30Absorber series(50, p->elements.AtomicWeights[50], edges[50]);
  int compared = 0;
  for (const double eV : row)
    for (const double a : {eV, std::nextafter(eV, 0.0), std::nextafter(eV, 1e9)}) {
      const auto energy = static_cast<float>(a / 1000.0);
      if (static_cast<double>(energy) * 1000.0 != a) continue;  // not reachable from a float energy
      const float perCall = AbsorbGetMAC30(*p, energy, 50, 0, 0, p->calc.Mac30Emission, edges);
      ASSERT_EQ(series.Mac(a, Mac30Wavelength(a)).value_or(0.0f), perCall) << a;
      ++compared;
    }
  EXPECT_EQ(compared, 10);
}

TEST_F(MethodSeries, JtaAbsorberIsAbsorbGetMacJta) {
  const Calculator& c = p->calc;
  for (int16_t z = 1; z <= kJtaElements; ++z) {
    const JtaAbsorber series(z, c.JtaEdges[z]);
    for (float energy : EnergiesAround({c.JtaEdges[z].begin(), c.JtaEdges[z].end()})) {
      const float mac = series.Mac(energy, JtaWavelength(energy));
      ASSERT_EQ(mac, AbsorbGetMACJTA(*p, energy, z, 0, 0, c.JtaEmission, c.JtaEdges)) << z << " at " << energy;
    }
  }
  EXPECT_FALSE(p->ErrorFlag);
}

}  // namespace
}  // namespace vexal
