// McMaster MACs: regions and edge ties, the 1 keV limit, unfit absorbers, and
// the reading of ABSORB.DAT (tests/fixtures/absorb, see make_fixtures.py).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "absorb/mcmaster.h"
#include "fake_platform.h"
#include "relative_near.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::HasSubstr;
using testing::FixturePath;
using testing::ScratchFolder;

// The fixture's fits, shared by every element with a record (ln E in keV -> barns/atom).
constexpr std::initializer_list<float> kN = {13.5f, -2.4f};
constexpr std::initializer_list<float> kM = {16.0f, -2.7f};
constexpr std::initializer_list<float> kL = {15.0f, -2.5f, -0.04f};
constexpr std::initializer_list<float> kK = {14.0f, -2.6f, -0.05f, 0.002f};
constexpr std::initializer_list<float> kH = {6.5f, -0.3f, -0.12f, 0.006f};
constexpr std::initializer_list<float> kI = {1.2f, 0.6f, -0.15f, 0.003f};

// exp(c0 + c1·x + c2·x² + c3·x³) with x = ln E rounded to single precision and
// the exponent rounded to single precision before exp.
double Fit(float energy, std::initializer_list<float> c) {
  const double x = static_cast<float>(std::log(static_cast<double>(energy)));
  double exponent = 0.0;
  double power = 1.0;
  for (const float ci : c) {
    exponent += ci * power;
    power *= x;
  }
  return std::exp(static_cast<double>(static_cast<float>(exponent)));
}

struct Mac {
  float photo = -1, coherent = -1, incoherent = -1, total = -1;
};

class McMasterTest : public ::testing::Test {
 protected:
  McMasterTest() {
    SetProgramPath(p.files, FixturePath("absorb/mcmaster/"));
    SetXrayLineSymbols(p.elements);
    p.elements.ElementFormulaSymbols[26] = "Fe";
    p.elements.ElementFormulaSymbols[84] = "Po";
    p.elements.ElementFormulaSymbols[92] = "U";
  }

  Mac Get(int16_t absorber, float energy) {
    Mac m;
    AbsorbGetMAC(p, absorber, energy, m.photo, m.coherent, m.incoherent, m.total);
    return m;
  }

  static void ExpectZeros(const Mac& m) {
    EXPECT_EQ(m.photo, 0.0f);
    EXPECT_EQ(m.coherent, 0.0f);
    EXPECT_EQ(m.incoherent, 0.0f);
    EXPECT_EQ(m.total, 0.0f);
  }

  testing::FakePlatform platform;
  Program p{platform};
};

using testing::ExpectRelativelyNear;

// Every region of uranium, the tie at each edge (an energy equal to an edge is
// above it) and an energy just below the K edge; an element with only a K edge;
// 1 keV is calculated.
TEST_F(McMasterTest, ChoosesTheRegionByEdgesWithTiesAbove) {
  struct Case {
    int16_t absorber;
    float energy;  // keV
    std::initializer_list<float> fit;
    double divisor;
    double C;
  };
  const double u = 92;
  const Case cases[] = {
      {92, 115.606f, kK, 1, 395.3},  // exactly at K: K fit
      {92, 115.605f, kL, 1, 395.3},  // just below K: L fit
      {92, 21.757f, kL, 1, 395.3},   // at L1
      {92, 21.0f, kL, 1.16, 395.3},
      {92, 20.948f, kL, 1.16, 395.3},  // at L2
      {92, 20.0f, kL, 1.16 * 1.41, 395.3},
      {92, 17.166f, kL, 1.16 * 1.41, 395.3},  // at L3
      {92, 17.0f, kM, 1, 395.3},
      {92, 5.548f, kM, 1, 395.3},  // at M1
      {92, 5.3f, kM, 1.0393 + 0.00047132 * u, 395.3},
      {92, 5.0f, kM, 1.0711 + 0.0017851 * u, 395.3},
      {92, 4.0f, kM, 1.3809 + 0.003106 * u, 395.3},
      {92, 3.6f, kM, 2.343 - 0.0009287 * u, 395.3},
      {92, 3.552f, kM, 2.343 - 0.0009287 * u, 395.3},  // at M5
      {92, 3.551f, kN, 1, 395.3},                      // just below M5
      {92, 1.0f, kN, 1, 395.3},                        // 1 keV is calculated
      {12, 1.305f, kK, 1, 40.36},                      // magnesium has only a K edge
      {12, 1.2f, kL, 1, 40.36},                        // below it: the first missing edge, L1
      {26, 1.0f, kL, 1, 92.74},                        // iron: L1 (0.8461) <= 1 keV < K
  };
  for (const Case& c : cases) {
    const std::string what = "absorber " + std::to_string(c.absorber) + " at " + std::to_string(c.energy) + " keV";
    const Mac m = Get(c.absorber, c.energy);
    ASSERT_FALSE(p.ErrorFlag) << what;
    const double photo = Fit(c.energy, c.fit) / c.divisor / c.C;
    const double coherent = Fit(c.energy, kH) / c.C;
    const double incoherent = Fit(c.energy, kI) / c.C;
    ExpectRelativelyNear(m.photo, photo, what + ", photo");
    ExpectRelativelyNear(m.coherent, coherent, what + ", coherent");
    ExpectRelativelyNear(m.incoherent, incoherent, what + ", incoherent");
    ExpectRelativelyNear(m.total, photo + coherent + incoherent, what + ", total");
  }
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(p.log.PendingLogText.empty());
}

TEST_F(McMasterTest, BelowOneKeVGivesZerosWithAWarningOnlyInDebugMode) {
  SetProgramPath(p.files, ScratchFolder().ProgramPath());  // the table is not needed

  ExpectZeros(Get(26, 0.999f));
  EXPECT_TRUE(p.log.PendingLogText.empty());

  p.settings.DebugMode = true;
  ExpectZeros(Get(26, 0.999f));
  EXPECT_EQ(p.log.PendingLogText, "WARNING in AbsorbGetMAC- energy     .999 is too low.\r\n");
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(p.mcmaster.McMasterLoaded);
}

TEST_F(McMasterTest, UnfitAbsorbersGiveZerosOthersAreCalculated) {
  for (const int16_t z : UnfitAbsorbers) {
    ExpectZeros(Get(z, 10.0f));
    EXPECT_FALSE(p.ErrorFlag) << z;
  }
  EXPECT_TRUE(p.log.PendingLogText.empty());

  p.settings.DebugMode = true;
  ExpectZeros(Get(84, 10.0f));
  EXPECT_EQ(p.log.PendingLogText, "WARNING in AbsorbGetMAC- unable to fit Po as absorber.\r\n");

  // Neighbours with a K edge only (above 10 keV): the L fit.
  const struct {
    int16_t z;
    double C;
  } fitted[] = {{83, 347.0}, {86, 368.6}, {90, 385.3}, {94, 405.1}};
  for (const auto& f : fitted) {
    const Mac m = Get(f.z, 10.0f);
    EXPECT_FALSE(p.ErrorFlag) << f.z;
    ExpectRelativelyNear(m.total, (Fit(10.0f, kL) + Fit(10.0f, kH) + Fit(10.0f, kI)) / f.C, std::to_string(f.z));
  }
  EXPECT_GT(Get(92, 10.0f).total, 0.0f);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(McMasterTest, ReadsTheTableOnceFindingTheFileIgnoringCase) {
  Get(92, 10.0f);  // the fixture's file is named absorb.dat
  ASSERT_FALSE(p.ErrorFlag);
  ASSERT_TRUE(p.mcmaster.McMasterLoaded);
  const McMasterElement& u = p.mcmaster.elements[92];
  EXPECT_EQ(u.edges, (std::array<float, 9>{115.606f, 21.757f, 20.948f, 17.166f, 5.548f, 5.182f, 4.303f, 3.728f,
                                           3.552f}));
  EXPECT_EQ(u.C, 395.3f);
  EXPECT_EQ(u.N0, 13.5f);
  EXPECT_EQ(u.K3, 0.002f);
  EXPECT_EQ(u.H, (std::array<float, 4>{6.5f, -0.3f, -0.12f, 0.006f}));
  EXPECT_EQ(u.I, (std::array<float, 4>{1.2f, 0.6f, -0.15f, 0.003f}));
  EXPECT_EQ(p.mcmaster.elements[100], McMasterElement{});

  SetProgramPath(p.files, ScratchFolder().ProgramPath());  // no file there: not read again
  EXPECT_GT(Get(26, 5.0f).total, 0.0f);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

// A missing file, one that ends early and one with a field that is not a
// number: the failure's text in a critical box titled AbsorbGetMAC, the flag
// set, zeros, nothing taken into the table; the next call reads again.
TEST_F(McMasterTest, AFailedReadLeavesTheTableUnloadedAndIsRetried) {
  const ScratchFolder empty;
  const struct {
    std::string folder;
    std::string text;
  } cases[] = {
      {empty.ProgramPath(), "ABSORB.DAT"},
      {FixturePath("absorb/mcmaster-short/"), "Input past end of file"},
      {FixturePath("absorb/mcmaster-text/"), "Type mismatch: \"n/a\" is not a number"},
  };
  for (const auto& c : cases) {
    platform.messages.clear();
    SetProgramPath(p.files, c.folder);
    ExpectZeros(Get(26, 5.0f));
    EXPECT_TRUE(p.ErrorFlag) << c.folder;
    ASSERT_EQ(platform.messages.size(), 1u) << c.folder;
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_EQ(platform.messages[0].title, "AbsorbGetMAC");
    EXPECT_THAT(platform.messages[0].text, HasSubstr(c.text));
    EXPECT_FALSE(p.mcmaster.McMasterLoaded);
    EXPECT_EQ(p.mcmaster.elements, McMasterTable{}.elements) << c.folder;
  }

  platform.messages.clear();
  SetProgramPath(p.files, FixturePath("absorb/mcmaster/"));
  EXPECT_GT(Get(26, 5.0f).total, 0.0f);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(p.mcmaster.McMasterLoaded);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(McMasterTest, ArithmeticFailuresAreReported) {
  p.mcmaster.McMasterLoaded = true;
  McMasterElement iron;
  iron.edges = {7.112f};
  iron.C = 92.74f;
  iron.L0 = 1000.0f;  // exp(1000) overflows
  p.mcmaster.elements[26] = iron;
  McMasterElement noConversion;  // C = 0
  p.mcmaster.elements[27] = noConversion;

  Get(26, 5.0f);
  Get(27, 5.0f);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_THAT(platform.Lines(), ::testing::ElementsAre("Critical: AbsorbGetMAC: Overflow",
                                                       "Critical: AbsorbGetMAC: Division by zero"));
}

}  // namespace
}  // namespace vexal
