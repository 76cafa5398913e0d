// Compounds held against xraylib: our formula parser's atom counts against
// CompoundParser, McMaster's compound MAC against CS_Total_CP for a few
// minerals, and the reference library's ReferenceTotal against CS_Total_CP.
#include <gtest/gtest.h>
#include <xraylib.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/method_data.h"
#include "calc/scan.h"
#include "core/absorb/compound.h"
#include "reference.h"
#include "shipped_program.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

class PeerCompound : public testing::ShippedProgramTest {
 protected:
  // xraylib's total attenuation of a formula (cm²/g); NAN where it gives none.
  static double XraylibTotal(const std::string& formula, double energyKeV) {
    xrl_error* error = nullptr;
    const double total = CS_Total_CP(formula.c_str(), energyKeV, &error);
    if (error == nullptr) return total;
    xrl_error_free(error);
    return NAN;
  }
};

const char* const kMinerals[] = {"Fe2O3", "SiO2", "CaMg(CO3)2", "Ca5(PO4)3F", "KMg3AlSi3O10(OH)2"};
constexpr double kEnergies[] = {1.2, 1.5, 2.0, 3.0, 5.0, 8.0, 12.0, 17.0, 25.0};

TEST_F(PeerCompound, AtomCountsAgreeWithCompoundParser) {
  for (const char* formula : {"Fe2O3", "CaMg(CO3)2", "Ca5(PO4)3F", "Fe0.95O", "CuSO4.5H2O", "CuSO4(H2O)5",
                              "KMg3AlSi3O10(OH)2", "Al2(SO4)3"}) {
    xrl_error* error = nullptr;
    compoundData* theirs = CompoundParser(formula, &error);
    ASSERT_NE(theirs, nullptr) << formula;
    const Compound ours = Parse(formula);
    ASSERT_EQ(ours.constituents.size(), static_cast<std::size_t>(theirs->nElements)) << formula;
    for (int i = 0; i < theirs->nElements; ++i) {
      EXPECT_EQ(ours.constituents[static_cast<std::size_t>(i)].atomicNumber, theirs->Elements[i]) << formula;
      EXPECT_DOUBLE_EQ(ours.constituents[static_cast<std::size_t>(i)].atoms, theirs->nAtoms[i]) << formula;
      // Their atomic weights are older than ELEMENTS.DAT's: close, not equal.
      EXPECT_NEAR(ours.constituents[static_cast<std::size_t>(i)].massFraction, theirs->massFractions[i], 2e-4)
          << formula;
    }
    FreeCompoundData(theirs);
  }
}

// Above 1 keV and at least 5 % away from any edge of the mineral's elements.
TEST_F(PeerCompound, McMasterIsWithinSixPercentOfXraylibAwayFromEdges) {
  for (const char* formula : kMinerals) {
    const Compound c = Parse(formula);
    const std::vector<AbsorptionEdge> edges = AbsorberEdges(*p, c, 0.0f, 1000.0f);
    int compared = 0;
    for (const double energy : kEnergies) {
      const bool nearEdge = std::any_of(
          edges.begin(), edges.end(), [&](const AbsorptionEdge& e) { return std::fabs(e.energy / energy - 1) < 0.05; });
      if (nearEdge) continue;
      const MethodMac ours = CompoundGetMAC(*p, c, kMcMaster, static_cast<float>(energy));
      ASSERT_TRUE(ours.value) << formula << " " << energy;
      const double theirs = XraylibTotal(formula, energy);
      EXPECT_NEAR(ours.value->total / theirs, 1.0, 0.06) << formula << " at " << energy << " keV";
      ++compared;
    }
    EXPECT_GE(compared, 6) << formula;
  }
  EXPECT_FALSE(p->ErrorFlag);
}

TEST_F(PeerCompound, ReferenceTotalIsXraylibsWeightedTotal) {
  for (const char* formula : kMinerals)
    for (const double energy : {0.5, 1.0, 6.4, 7.2, 20.0, 100.0}) {
      const std::optional<double> ours = ReferenceTotal(Parse(formula), energy);
      ASSERT_TRUE(ours) << formula << " " << energy;
      // Only the mass fractions differ (atomic weights): well below 0.1 %.
      EXPECT_NEAR(*ours / XraylibTotal(formula, energy), 1.0, 1e-3) << formula << " at " << energy << " keV";
    }
  // Mass-fraction input weighs the same way.
  EXPECT_DOUBLE_EQ(*ReferenceTotal(Parse("Fe:0.5,O:0.5"), 6.4),
                   0.5 * CS_Total(26, 6.4, nullptr) + 0.5 * CS_Total(8, 6.4, nullptr));
  // No value where xraylib has none.
  EXPECT_FALSE(ReferenceTotal(Parse("Fe2O3"), 0.0));
  EXPECT_FALSE(ReferenceTotal(Parse("Fe2O3"), -1.0));
  EXPECT_FALSE(ReferenceTotal(Compound{}, 6.4));
}

}  // namespace
}  // namespace vexal
