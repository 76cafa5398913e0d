// MACJTA: interval and shell choice with ties above, the L exponent switch at
// 41/42, limits, beta lines, the emitter's own line energy, and the reading
// of LINES.DAT (tests/fixtures/absorb, see make_fixtures.py).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "absorb/macjta.h"
#include "fake_platform.h"
#include "relative_near.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::FixturePath;
using testing::ScratchFolder;

// ---- the formula, written out for the hand calculations (energies in keV) ---

struct ShellFit {
  // Coefficients of a quadratic in ln Z. Its exponential sets the height of the curve before J and
  // the wavelength power are applied.
  double alpha, beta, gamma;
};
// The fits go by shell, not by interval: L serves from L3 up to K and M from M5 up to L3, while J
// tells the intervals inside one shell apart.
constexpr ShellFit kAboveK{-0.232229, 4.070005, -6.22075};
constexpr ShellFit kShellL{-0.254471, 4.76924, -10.3788};
constexpr ShellFit kShellM{0.256216, 1.15119, -5.68485};
constexpr ShellFit kBelowM5{1.35916, -9.49212, 18.6408};

// Rounds ln Z to single precision before any use, so this rounding runs through every hand value.
// For uranium B is about 4.5218.
double B(int z) { return static_cast<float>(std::log(z)); }
// The wavelength exponents n, single-precision values like the other coefficients.
double ExponentK(int z) { return static_cast<float>(std::exp(-0.0045522 * B(z) * B(z) - 0.0068535 * B(z) + 1.07018)); }
// Applies from Z = 42 upwards. At 42 it gives about 2.721 against the fixed 2.73 at 41, a step
// that changes the result at 3 keV by about 1 percent.
double ExponentLHeavy(int z) {
  return static_cast<float>(std::exp(-0.113159 * B(z) * B(z) + 0.836883 * B(z) - 0.545969));
}

// exp(α·B² + β·B + γ) / J · (12.398 / E)^n
double Jta(int z, double energy, ShellFit s, double J, double n) {
  // For uranium at 10 keV in the M shell with J = 1, exp(4.759) is about 116.7 and 1.2398 to the
  // power 2.6 is about 1.749, which makes about 204.
  return std::exp(s.alpha * B(z) * B(z) + s.beta * B(z) + s.gamma) / J * std::pow(12.398 / energy, n);
}

// Reads the tables anew for each test, so a test may overwrite them without touching the next one.
// ASSERT cannot be used in a constructor, so the outcome of the read is left for the test bodies
// to check through ErrorFlag.
class MacJtaTest : public ::testing::Test {
 protected:
  MacJtaTest() {
    // Has to come before the load, which looks for LINES.DAT in this folder.
    SetProgramPath(p.files, FixturePath("absorb/macjta/"));
    SetXrayLineSymbols(p.elements);
    // The debug warning about a missing emission energy names the emitter by this symbol.
    p.elements.ElementSymbols[26] = "Fe";
    AbsorbLoadLINESDataFile(p, emission, edges);
  }

  // The procedure writes the energy back through its argument, and here that reaches only the
  // local copy. Tests that examine the energy call the procedure directly.
  float Get(float energy, int16_t absorber, int16_t emitter = 0, int16_t line = 0) {
    return AbsorbGetMACJTA(p, energy, absorber, emitter, line, emission, edges);
  }

  testing::FakePlatform platform;
  Program p{platform};
  JtaEmissionTable emission;
  JtaEdgeTable edges;
};

using testing::ExpectRelativelyNear;

TEST_F(MacJtaTest, ChoosesIntervalAndShellWithTiesAbove) {
  ASSERT_FALSE(p.ErrorFlag);
  const double nU = ExponentLHeavy(92);
  // An energy equal to an edge belongs to the interval above it, the reverse of MAC30: uranium at
  // 115.606 keV takes the K fit, and 0.001 keV less takes the L fit. Magnesium has a 0 in place of
  // its L1 edge, so 1 keV still counts as lying between L1 and K.
  const struct {
    const char* what;
    int16_t absorber;
    float energy;  // keV
    double expected;
  } cases[] = {
      {"U exactly at K", 92, 115.606f, Jta(92, 115.606f, kAboveK, 1, ExponentK(92))},
      {"U just below K", 92, 115.605f, Jta(92, 115.605f, kShellL, 1, nU)},
      {"U L2 to L1", 92, 21.0f, Jta(92, 21.0f, kShellL, 1.17, nU)},
      {"U L3 to L2", 92, 20.0f, Jta(92, 20.0f, kShellL, 1.63, nU)},
      {"U exactly at L3", 92, 17.166f, Jta(92, 17.166f, kShellL, 1.63, nU)},
      {"U M1 to L3", 92, 10.0f, Jta(92, 10.0f, kShellM, 1, 2.6)},
      {"U M2 to M1", 92, 5.3f, Jta(92, 5.3f, kShellM, 1.16, 2.6)},
      {"U M3 to M2", 92, 5.0f, Jta(92, 5.0f, kShellM, 1.4, 2.6)},
      {"U M4 to M3", 92, 4.0f, Jta(92, 4.0f, kShellM, 1.621, 2.6)},
      {"U exactly at M5", 92, 3.552f, Jta(92, 3.552f, kShellM, 1.783, 2.6)},
      {"U below M5", 92, 3.5f, Jta(92, 3.5f, kBelowM5, 1, 2.22)},
      {"Nb (41) in L: n = 2.73", 41, 3.0f, Jta(41, 3.0f, kShellL, 1, 2.73)},
      {"Mo (42) in L: n from B", 42, 3.0f, Jta(42, 3.0f, kShellL, 1, ExponentLHeavy(42))},
      {"Mg, only a K edge: below it L1 to K", 12, 1.0f, Jta(12, 1.0f, kShellL, 1, 2.73)},
      {"Am (95) is calculated", 95, 10.0f, Jta(95, 10.0f, kShellM, 1, 2.6)},
  };
  for (const auto& c : cases) {
    ExpectRelativelyNear(Get(c.energy, c.absorber), c.expected, c.what);
    EXPECT_FALSE(p.ErrorFlag) << c.what;
  }
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(p.log.PendingLogText.empty());
}

TEST_F(MacJtaTest, AtomicNumbers96AndBetaLinesGiveZeroSilently) {
  EXPECT_EQ(Get(10.0f, 96), 0.0f);
  EXPECT_EQ(Get(10.0f, 92, 96, 1), 0.0f);
  // The even line numbers are the beta lines kb, lb and mb.
  for (const int16_t beta : {int16_t{2}, int16_t{4}, int16_t{6}}) {
    // A variable of its own for each line shows that the energy is left at 0, not only that the
    // result is 0.
    float energy = 0.0f;
    EXPECT_EQ(AbsorbGetMACJTA(p, energy, 92, 26, beta, emission, edges), 0.0f) << beta;
    EXPECT_EQ(energy, 0.0f);
  }
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(p.log.PendingLogText.empty());

  // A beta line requested with its energy and line 0 is calculated.
  ExpectRelativelyNear(Get(7.058f, 92), Jta(92, 7.058f, kShellM, 1, 2.6), "Fe kb in U");
}

TEST_F(MacJtaTest, TakesTheEmittersAlphaLineAndHandsItsEnergyBack) {
  float energy = 0.0f;
  const float mac = AbsorbGetMACJTA(p, energy, 92, 26, 1, emission, edges);
  // Compared exactly, because the float from the table is handed over unchanged.
  EXPECT_EQ(energy, 6.404f);
  ExpectRelativelyNear(mac, Jta(92, 6.404f, kShellM, 1, 2.6), "Fe ka in U");

  // Set back to 0, since the previous call left 6.404 here.
  energy = 0.0f;
  AbsorbGetMACJTA(p, energy, 92, 26, 3, emission, edges);
  EXPECT_EQ(energy, 0.705f);
  EXPECT_FALSE(p.ErrorFlag);
}

TEST_F(MacJtaTest, AMissingEmissionEnergyGivesZeroWithAWarningOnlyInDebugMode) {
  float energy = 0.0f;
  EXPECT_EQ(AbsorbGetMACJTA(p, energy, 92, 26, 5, emission, edges), 0.0f);
  EXPECT_TRUE(p.log.PendingLogText.empty());

  p.settings.DebugMode = true;
  // The first call left energy at 0, so this repeats the same request and only DebugMode differs.
  EXPECT_EQ(AbsorbGetMACJTA(p, energy, 92, 26, 5, emission, edges), 0.0f);
  EXPECT_EQ(energy, 0.0f);
  EXPECT_EQ(p.log.PendingLogText, "WARNING in AbsorbGetMACJTA- missing emission energy for Fe ma\r\n");
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MacJtaTest, ArithmeticAndLookupFailuresAreReported) {
  Get(-1.0f, 92);  // a negative wavelength raised to a fractional power
  EXPECT_TRUE(p.ErrorFlag);
  float energy = 0.0f;  // line 7 (no line) has no emission column
  AbsorbGetMACJTA(p, energy, 92, 1, 7, emission, edges);
  EXPECT_TRUE(p.ErrorFlag);
  // Has to be an ASSERT: the checks below index the messages, and a shorter list would be read
  // past its end.
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.Lines()[0], "Critical: AbsorbGetMACJTA: Invalid procedure call or argument");
  EXPECT_EQ(platform.messages[1].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[1].title, "AbsorbGetMACJTA");
  EXPECT_THAT(platform.messages[1].text, HasSubstr("Subscript out of range"));
}

TEST_F(MacJtaTest, ReadsBothTablesFindingTheFileIgnoringCase) {
  ASSERT_FALSE(p.ErrorFlag);  // the fixture's file is named lines.dat
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(emission[26][1], 6.404f);
  EXPECT_EQ(emission[26][2], 0.705f);
  EXPECT_EQ(emission[26][3], 0.0f);
  EXPECT_EQ(emission[12][1], 1.254f);
  EXPECT_EQ(edges[42][1], 20.0f);
  EXPECT_EQ(edges[95][9], 3.887f);
  EXPECT_EQ(edges[12][2], 0.0f);
  // The outer parentheses keep the comma between the template arguments from splitting the
  // arguments of the macro.
  EXPECT_EQ(edges[1], (OneBased<float, 9>{}));
}

// Each fault stops the load with its message; the tables keep what they held.
TEST_F(MacJtaTest, AFailedReadLeavesTheTablesAsTheyWere) {
  for (auto& row : emission) row.fill(-1.0f);
  for (auto& row : edges) row.fill(-2.0f);
  const JtaEmissionTable emissionBefore = emission;
  const JtaEdgeTable edgesBefore = edges;
  const ScratchFolder empty;
  // A file that is not found is a warning, while a fault inside the file is critical. Only part of
  // each text is compared, with the icon and title checked separately.
  const struct {
    std::string folder;
    Icon icon;
    std::string text;
  } cases[] = {
      {empty.ProgramPath(), Icon::Warning, "File " + empty.ProgramPath() + "LINES.DAT was not found"},
      {FixturePath("absorb/macjta-short/"), Icon::Critical, "Input past end of file"},
      {FixturePath("absorb/macjta-text/"), Icon::Critical, "Type mismatch: \"0.7O5\" is not a number"},
  };
  for (const auto& c : cases) {
    platform.messages.clear();
    SetProgramPath(p.files, c.folder);
    AbsorbLoadLINESDataFile(p, emission, edges);
    EXPECT_TRUE(p.ErrorFlag) << c.folder;
    ASSERT_EQ(platform.messages.size(), 1u) << c.folder;
    EXPECT_EQ(platform.messages[0].icon, c.icon);
    EXPECT_EQ(platform.messages[0].title, "AbsorbLoadLINESDataFile");
    EXPECT_THAT(platform.messages[0].text, HasSubstr(c.text));
    // Compares the whole table, so rows read before the fault must not have reached it either.
    EXPECT_EQ(emission, emissionBefore) << c.folder;
    EXPECT_EQ(edges, edgesBefore) << c.folder;
  }
}

}  // namespace
}  // namespace vexal
