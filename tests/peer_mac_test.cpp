// The three MAC methods on the shipped data files, held against xraylib's
// total attenuation (CS_Total, cm2/g): McMaster over 1..30 keV, the refitted
// below-M5 region of Pm..Tm, and iron K-alpha in iron by every method; and
// McMaster against the evaluator of the same compilation in
// libxray-absorption-perl, region by region.
#include <gtest/gtest.h>
#include <xraylib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <iterator>
#include <vector>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using testing::DataPath;
using testing::FakePlatform;

// The precision of the comparison with xraylib above L1, 6 %.
constexpr double kPerlTolerance = 0.06;

constexpr std::array<int, 9> kNineEdges = {K_SHELL,  L1_SHELL, L2_SHELL, L3_SHELL, M1_SHELL,
                                           M2_SHELL, M3_SHELL, M4_SHELL, M5_SHELL};

// A program on the shipped program folder, with its element and crystal tables loaded.
class PeerMac : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramPath(p.files, DataPath());
    testing::LoadElementTables(p, DataPath());
    ASSERT_FALSE(p.ErrorFlag);
    ASSERT_TRUE(platform.messages.empty());
  }

  float McMasterTotal(int z, float energyKeV) {
    float photo = 0, coherent = 0, incoherent = 0, total = 0;
    AbsorbGetMAC(p, static_cast<int16_t>(z), energyKeV, photo, coherent, incoherent, total);
    EXPECT_FALSE(p.ErrorFlag);
    return total;
  }

  FakePlatform platform;
  Program p{platform};
};

// Energies from 1 to 30 keV in 50 eV steps, at or above the absorber's L1
// edge and at least 3% away from every edge (xraylib's and our table's),
// for every absorber with a fit: at least 90% within 6% of xraylib.
TEST_F(PeerMac, McMasterTotalWithinSixPercentOfXraylib) {
  int counted = 0, within = 0;
  double worst = 0, worstKeV = 0;
  int worstZ = 0;
  for (int z = 1; z <= 100; ++z) {
    if (IsUnfitAbsorber(static_cast<int16_t>(z))) continue;
    McMasterTotal(z, 10.0f);  // loads the table
    std::vector<double> edges;
    for (int shell : kNineEdges) edges.push_back(EdgeEnergy(z, shell, nullptr));
    for (float e : p.mcmaster.elements[z].edges) edges.push_back(e);
    const double l1 = EdgeEnergy(z, L1_SHELL, nullptr);
    for (int step = 0; step <= 580; ++step) {
      const double keV = 1.0 + 0.05 * step;
      if (keV < l1) continue;
      if (std::any_of(edges.begin(), edges.end(), [&](double edge) { return edge > 0 && std::abs(keV - edge) < 0.03 * edge; }))
        continue;
      const double ours = McMasterTotal(z, static_cast<float>(keV));
      const double deviation = std::abs(ours / CS_Total(z, keV, nullptr) - 1.0);
      ++counted;
      if (deviation <= 0.06) ++within;
      if (deviation > worst) worst = deviation, worstZ = z, worstKeV = keV;
    }
  }
  const double fraction = static_cast<double>(within) / counted;
  std::printf("McMaster vs xraylib: %d of %d (%.1f%%) within 6%%; worst %.1f%% (Z=%d, %.2f keV)\n", within, counted,
              100 * fraction, 100 * worst, worstZ, worstKeV);
  EXPECT_GT(counted, 15000);
  EXPECT_GE(fraction, 0.90);
}

// Pm..Tm below their M5 edges (above 1 keV): the refitted below-M5 line within
// 30%. The last 5 eV below M5 are left out: xraylib's tabulated cross-section
// already rises to the edge step there, 2 to 3 eV below its own M5 energy.
TEST_F(PeerMac, LanthanidesBelowM5WithinThirtyPercentOfXraylib) {
  for (int z = 61; z <= 69; ++z) {
    const double m5 = EdgeEnergy(z, M5_SHELL, nullptr);
    ASSERT_GT(m5, 1.0) << z;
    double worst = 0;
    int counted = 0;
    for (double keV = 1.0; keV < m5 - 0.005; keV += 0.001, ++counted) {
      const double ours = McMasterTotal(z, static_cast<float>(keV));
      const double deviation = std::abs(ours / CS_Total(z, keV, nullptr) - 1.0);
      worst = std::max(worst, deviation);
      EXPECT_LE(deviation, 0.30) << "Z=" << z << " at " << keV << " keV";
    }
    std::printf("Z=%d, 1 keV to M5 %.4f keV: %d energies, worst %.1f%%\n", z, m5, counted, 100 * worst);
  }
}

// Fe K-alpha in Fe, about 70.9 cm2/g: every method within 5% of xraylib,
// both at the given energy and, for MAC30 and MACJTA, at the line energy of
// their own emission tables.
TEST_F(PeerMac, IronKalphaInIronByEveryMethod) {
  const float energy = static_cast<float>(LineEnergy(26, KA1_LINE, nullptr));
  const double reference = CS_Total(26, energy, nullptr);
  EXPECT_NEAR(reference, 70.9, 0.5);

  const double mcmaster = McMasterTotal(26, energy);

  AbsorbLoadLINES2DataFile(p, p.calc.Mac30Emission, p.calc.Mac30Edges);
  ASSERT_FALSE(p.ErrorFlag);
  const double mac30 = AbsorbGetMAC30(p, energy, 26, 0, 0, p.calc.Mac30Emission, p.calc.Mac30Edges);
  EXPECT_FALSE(p.ErrorFlag);
  const double mac30Line = AbsorbGetMAC30(p, 0.0f, 26, 26, 1, p.calc.Mac30Emission, p.calc.Mac30Edges);
  EXPECT_FALSE(p.ErrorFlag);

  AbsorbLoadLINESDataFile(p, p.calc.JtaEmission, p.calc.JtaEdges);
  ASSERT_FALSE(p.ErrorFlag);
  float jtaEnergy = energy;
  const double jta = AbsorbGetMACJTA(p, jtaEnergy, 26, 0, 0, p.calc.JtaEmission, p.calc.JtaEdges);
  EXPECT_FALSE(p.ErrorFlag);
  float lineEnergy = 0.0f;
  const double jtaLine = AbsorbGetMACJTA(p, lineEnergy, 26, 26, 1, p.calc.JtaEmission, p.calc.JtaEdges);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_NEAR(lineEnergy, energy, 0.001f);

  std::printf("Fe Ka (%.4f keV) in Fe: xraylib %.2f, McMaster %.2f, MAC30 %.2f (line %.2f), MACJTA %.2f (line %.2f)\n",
              energy, reference, mcmaster, mac30, mac30Line, jta, jtaLine);
  for (double value : {mcmaster, mac30, mac30Line, jta, jtaLine}) EXPECT_NEAR(value, reference, 0.05 * reference);
  EXPECT_TRUE(platform.messages.empty());
}

// The McMaster totals (cm2/g) of libxray-absorption-perl at each (Z, keV),
// through tests/peer/mcmaster_totals.pl; 0 where it gives none.
std::vector<double> PerlMcMasterTotals(const std::vector<std::pair<int, double>>& points) {
  const testing::ScratchFolder scratch;
  std::ostringstream input;
  input.precision(10);
  for (const auto& [z, keV] : points) input << z << ' ' << keV * 1000.0 << '\n';
  const std::string in = scratch.Write("points.txt", input.str());
  const std::string out = (scratch.path() / "totals.txt").string();
  const std::string command =
      "perl '" VEXAL_SOURCE_DIR "/tests/peer/mcmaster_totals.pl' < '" + in + "' > '" + out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<double> totals;
  std::ifstream results(out);
  for (double value = 0; results >> value;) totals.push_back(value);
  EXPECT_EQ(totals.size(), points.size());
  totals.resize(points.size());
  return totals;
}

// The region of McMaster's table that holds `keV` for element z: 1 at or above
// K, i from edge i up to edge i-1, 10 below M5 (missing edges are 0).
int McMasterRegion(const McMasterElement& e, double keV) {
  for (int i = 0; i < 9; ++i)
    if (keV >= e.edges[static_cast<std::size_t>(i)]) return i + 1;
  return 10;
}

// Both evaluate the same compilation: 60 log-spaced energies from 1 to 30 keV
// for every element with a fit, at least 2% away from every edge, agree within
// the precision of the comparison with xraylib. Where they differ by design
// they are not compared: the Perl evaluator gives none below L1 for Z < 30;
// between M1 and M5 it takes the below-M fit where our table divides the M fit
// by the M-edge jumps; below the M5 edges of Pm..Tm our table holds a refitted
// line. Between L3 and L1 it works up from the M fit times its per-element L3
// jump, we work down from the L fit by the jump ratios 1.16 and 1.41: the two
// agree within 2.4 % but for two cases left out, where ours is the one close
// to xraylib: Dy, whose L3 jump in the Perl data is 9.047 (its L1 edge in keV,
// against 2.7 to 2.9 for its neighbours), and Zn between L2 and L1 (1.04 to
// 1.20 keV), 13 % apart at the very start of the fits.
TEST_F(PeerMac, McMasterTotalMatchesThePerlEvaluatorInEveryRegion) {
  McMasterTotal(26, 10.0f);  // loads the table
  std::vector<std::pair<int, double>> points;
  for (int z = 1; z <= 100; ++z) {
    if (IsUnfitAbsorber(static_cast<int16_t>(z))) continue;
    const McMasterElement& e = p.mcmaster.elements[z];
    for (int step = 0; step < 60; ++step) {
      const double keV = std::exp(std::log(30.0) * step / 59.0);
      if (std::any_of(e.edges.begin(), e.edges.end(), [&](float edge) { return std::abs(keV - edge) < 0.02 * edge; }))
        continue;
      points.emplace_back(z, keV);
    }
  }
  // As K-alpha in W lies between its L3 and L2 edges: 1.14 in place of 1.41 there is 24 % too high.
  points.emplace_back(74, 10.5437);
  const std::vector<double> perl = PerlMcMasterTotals(points);

  std::map<int, int> comparedByRegion;
  std::map<int, double> worstByRegion;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [z, keV] = points[i];
    const int region = McMasterRegion(p.mcmaster.elements[z], keV);
    if (perl[i] == 0.0 || (region >= 6 && region <= 9)) continue;
    const bool refittedBelowM5 = region == 10 && z >= 61 && z <= 69;
    const bool perlDataFault = z == 66 && (region == 3 || region == 4);
    const bool zincNearOneKeV = z == 30 && region == 3;
    if (refittedBelowM5 || perlDataFault || zincNearOneKeV) continue;
    const double ours = McMasterTotal(z, static_cast<float>(keV));
    const double deviation = std::abs(ours / perl[i] - 1.0);
    ++comparedByRegion[region];
    worstByRegion[region] = std::max(worstByRegion[region], deviation);
    EXPECT_LE(deviation, kPerlTolerance) << "Z=" << z << " at " << keV << " keV, region " << region << ": ours "
                                         << ours << ", Perl " << perl[i];
  }
  for (const auto& [region, count] : comparedByRegion)
    std::printf("McMaster vs Perl, region %d: %d energies, worst %.3f%%\n", region, count, 100 * worstByRegion[region]);
  for (const int region : {1, 2, 3, 4, 5, 10}) EXPECT_GT(comparedByRegion[region], 20) << "region " << region;

  // As K-alpha in W: 218 cm2/g; 1.14 in place of 1.41 gives 268 cm2/g, 23 % above both.
  const double asInW = McMasterTotal(74, 10.5437f);
  EXPECT_NEAR(asInW, perl.back(), 0.005 * perl.back());
  EXPECT_NEAR(asInW, CS_Total(74, 10.5437, nullptr), 0.02 * asInW);
}

}  // namespace
}  // namespace vexal
