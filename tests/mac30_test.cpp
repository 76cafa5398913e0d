// MAC30: interval choice and tie-breaks, the atomic-number switches, limits,
// the zero floor below the lowest edges, Pow, and the reading of LINES2.DAT
// (tests/fixtures/absorb, see make_fixtures.py).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "absorb/mac30.h"
#include "fake_platform.h"
#include "relative_near.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;
using testing::FixturePath;
using testing::ScratchFolder;

// ---- the formula, written out for the hand calculations (a in eV) ----------

struct Params {
  // Coefficients of one energy interval: C scales the result, n is the exponent of the wavelength,
  // and c and b, both in eV, shape the exponential term. The interval functions fill this by
  // position, so the order here has to match their braces; two swapped members would still
  // compile.
  double C, n, c, b;
};

// Gives C for LOneToK. At Z = 29 terms as large as 0.0044 add up to only about 0.0014, so a small
// slip in one coefficient shows strongly in the result.
double P5(double Z) {
  return 1.41478e-4 * Z - 9.24e-5 - 5.24999e-6 * Z * Z + 9.85296e-8 * std::pow(Z, 3) -
         9.07306e-10 * std::pow(Z, 4) + 3.19245e-12 * std::pow(Z, 5);
}
// Q3 and R3 are two factors of a single C: MFourToMThree multiplies them with each other and with
// 0.95.
double Q3(double Z) { return 7.7708e-5 - 7.83544e-6 * Z + 2.209365e-7 * Z * Z - 1.29086e-9 * std::pow(Z, 3); }
double R3(double Z) { return 1.406 + 0.0162 * Z - 6.561e-4 * Z * Z + 4.865e-6 * std::pow(Z, 3); }

// For boron (Z = 5) c is 18.2 * 5 - 103 = -12 eV and b is about 449 eV, so at 500 eV the
// exponential term is 1 - exp(-512 / 449), about 0.68.
Params AboveKLight(double Z) {
  return {0.001808599 * Z - 2.87536e-4, 3.34745 + 0.02652873 * Z - 0.01273815 * Z * Z, 18.2 * Z - 103,
          24.4545 + 155.6055 * Z - 14.15422 * Z * Z};
}
// With c = 0 the last factor becomes 1 - exp(-a / b), which stays positive for a positive b. For
// carbon b is about 484 eV.
Params AboveKHeavy(double Z) {
  return {0.005253 + 0.00133257 * Z - 7.5937e-5 * Z * Z + 1.69357e-6 * std::pow(Z, 3) - 1.3975e-8 * std::pow(Z, 4),
          3.112 - 0.0121 * Z, 0, 47 * Z + 6.52 * Z * Z - 0.152624 * std::pow(Z, 3)};
}
Params LOneToK(double Z) {
  return {P5(Z), 2.7575 + 0.001889 * Z - 4.982e-5 * Z * Z, 0,
          17.8096 * Z + 0.067429 * Z * Z + 0.01253775 * std::pow(Z, 3) - 1.16286e-4 * std::pow(Z, 4)};
}
// The two switches are independent: C changes its polynomial at 30, c changes at 61. Copper (29),
// zinc (30) and einsteinium (99) in the interval test together reach all four branches.
Params MOneToLThree(double Z) {
  const double C = Z < 30 ? 0.01889757 - 0.0018517159 * Z + 6.9602789e-5 * Z * Z - 1.1641145e-6 * std::pow(Z, 3) +
                                7.2773258e-9 * std::pow(Z, 4)
                          : 0.0030039 - 0.000173663566 * Z + 4.0424792e-6 * Z * Z - 4.0585911e-8 * std::pow(Z, 3) +
                                1.497763e-10 * std::pow(Z, 4);
  const double c = Z < 61 ? 5.654 * Z - 0.536839169 * Z * Z + 0.018972278 * std::pow(Z, 3) -
                                0.0001683474 * std::pow(Z, 4)
                          : -1232.4022 * Z + 51.114164 * Z * Z - 0.699473097 * std::pow(Z, 3) +
                                0.0031779619 * std::pow(Z, 4);
  return {C, 0.5385 + 0.084597 * Z - 0.00108246 * Z * Z + 4.4509e-6 * std::pow(Z, 3), c,
          10.2575657 * Z - 0.822863477 * Z * Z + 0.0263199611 * std::pow(Z, 3) - 0.00018641019 * std::pow(Z, 4)};
}
// Here c depends on the absorber's edge E8, in eV, and not on Z alone. For uranium the factor is
// 2.51 - 4.784 + 3.199, about 0.925, so E8 = 3728 gives c of about 3450 eV. That lies below the
// 4000 eV tested, and the result is positive.
Params MFourToMThree(double Z, double E8) {
  return {0.95 * Q3(Z) * R3(Z), 3 - 0.004 * Z, (2.51 - 0.052 * Z + 3.78e-4 * Z * Z) * E8, 4.62 * Z - 0.04 * Z * Z};
}
// Serves both Formula and Ramp. For uranium c is 4.5 * 92 - 113 = 301 eV and b is about 823 eV.
Params BelowMFive(double Z) {
  return {1.08 * (0.0043156 - 1.4653e-4 * Z + 1.707073e-6 * Z * Z - 6.69827e-9 * std::pow(Z, 3)), 0.3736 + 0.02401 * Z,
          4.5 * Z - 113, 19.64 * Z - 0.61239 * Z * Z + 0.00539309 * std::pow(Z, 3)};
}

// Above the edge next below M5.
double Formula(double Z, double A, double a, Params k) {
  // Turns eV into a wavelength in angstroms: 500 eV gives 24.794. In the product below, the last
  // factor is 0 at a = c and, for a positive b, negative under it.
  const double lambda = 12397 / a;
  return k.C * std::pow(Z, 4) / A * std::pow(lambda, k.n) * (1 - std::exp((k.c - a) / k.b));
}
// At or below the edge E10 next below M5.
double Ramp(double Z, double A, double a, double E10, Params k) {
  const double lambda = 12397 / a;
  // The energy in eV where the ramp crosses zero. For uranium it is (23.184 - 31.1812) * 92 +
  // 1042, about 306, so 1000 eV gets (1000 - 306) / (1439 - 306), about 0.61 of the full height,
  // and 183.3 eV comes out negative.
  const double v = (0.252 * Z - 31.1812) * Z + 1042;
  // The exponential takes E10 instead of a, so it is constant along the ramp; only the wavelength
  // power and the straight line change with energy. At a = E10 the line is 1 and the result is
  // 1.02 times that of Formula.
  return 1.02 * k.C * std::pow(lambda, k.n) * std::pow(Z, 4) / A * (1 - std::exp((k.c - E10) / k.b)) * (a - v) /
         (E10 - v);
}

// Gives each test a fresh program and its own tables. The constructor does not read the tables, so
// a test calls Load before it asks for a value; the failed-read test fills them by hand first.
class Mac30Test : public ::testing::Test {
 protected:
  Mac30Test() {
    SetProgramPath(p.files, FixturePath("absorb/mac30/"));
    SetXrayLineSymbols(p.elements);
    // Only the elements used as absorbers or named in messages need an entry. Einsteinium and
    // fermium stand on the two sides of the atomic-number limit, and tin is here for its empty
    // edge row.
    const struct {
      int z;
      const char* symbol;
      float weight;
    } elements[] = {{5, "B", 10.811f},   {6, "C", 12.011f},  {24, "Cr", 51.996f},    {26, "Fe", 55.845f},
                    {29, "Cu", 63.546f}, {30, "Zn", 65.38f}, {50, "Sn", 118.71f},    {92, "U", 238.029f},
                    {99, "Es", 252.0f},  {100, "Fm", 257.0f}};
    for (const auto& e : elements) {
      p.elements.ElementFormulaSymbols[e.z] = e.symbol;
      p.elements.AtomicWeights[e.z] = e.weight;
    }
  }

  void Load() {
    AbsorbLoadLINES2DataFile(p, emission, edges);
    // A failed ASSERT leaves only Load; the calling test runs on with whatever the tables hold.
    ASSERT_FALSE(p.ErrorFlag);
  }

  // Energy is in keV here, while the tables and the hand formulas work in eV. An energy of 0 asks
  // for the energy of the emitter's line instead.
  float Get(float energy, int16_t absorber, int16_t emitter = 0, int16_t line = 0) {
    return AbsorbGetMAC30(p, energy, absorber, emitter, line, emission, edges);
  }

  // Reads back the stored weight, so the hand formula carries the same float rounding as the
  // constructor's list.
  double A(int z) const { return p.elements.AtomicWeights[z]; }

  // Has to stay ahead of p, which is built from it: members are constructed in the order of their
  // declaration.
  testing::FakePlatform platform;
  Program p{platform};
  Mac30EmissionTable emission;
  Mac30EdgeTable edges;
};

using testing::ExpectRelativelyNear;

TEST_F(Mac30Test, ChoosesTheIntervalWithTiesBelowAndTheAtomicNumberSwitches) {
  Load();
  // 6.001 has no exact float, so the expected value starts from the rounded number that is passed
  // in. The other energies in this test are exact in binary and can be written directly in eV.
  const double cr6001 = static_cast<double>(6.001f) * 1000;  // eV
  // Chromium at 6 keV and 1 eV higher takes two different parameter sets, which fixes the tie: an
  // energy equal to an edge belongs to the interval below. Uranium at 2 and 1 keV lies on either
  // side of its 1439 eV edge and so separates Formula from Ramp.
  const struct {
    const char* what;
    int16_t absorber;
    float energy;  // keV
    double expected;
  } cases[] = {
      {"boron above K: Z < 6", 5, 0.5f, Formula(5, A(5), 500, AboveKLight(5))},
      {"carbon above K: Z >= 6", 6, 0.5f, Formula(6, A(6), 500, AboveKHeavy(6))},
      {"chromium exactly at K: L1 to K", 24, 6.0f, Formula(24, A(24), 6000, LOneToK(24))},
      {"chromium just above K", 24, 6.001f, Formula(24, A(24), cr6001, AboveKHeavy(24))},
      {"copper M1 to L3: Z < 30", 29, 0.5f, Formula(29, A(29), 500, MOneToLThree(29))},
      {"zinc M1 to L3: Z >= 30", 30, 0.5f, Formula(30, A(30), 500, MOneToLThree(30))},
      {"uranium M4 to M3", 92, 4.0f, Formula(92, A(92), 4000, MFourToMThree(92, 3728))},
      {"uranium below M5", 92, 2.0f, Formula(92, A(92), 2000, BelowMFive(92))},
      {"uranium below N1: the ramp", 92, 1.0f, Ramp(92, A(92), 1000, 1439, BelowMFive(92))},
      {"einsteinium (99) M1 to L3: Z >= 61", 99, 10.0f, Formula(99, A(99), 10000, MOneToLThree(99))},
  };
  for (const auto& c : cases) {
    // Guards the hand value itself: where the formula is negative the procedure gives 0, and the
    // case would say nothing about the interval.
    ASSERT_GT(c.expected, 0.0) << c.what;
    ExpectRelativelyNear(Get(c.energy, c.absorber), c.expected, c.what);
    EXPECT_FALSE(p.ErrorFlag) << c.what;
  }
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(p.log.PendingLogText.empty());
}

TEST_F(Mac30Test, TakesTheEnergyOfTheEmittersLine) {
  Load();
  // Iron ka (6403.84 eV) in copper: between L1 and K.
  ExpectRelativelyNear(Get(0.0f, 29, 26, 1), Formula(29, A(29), 6403.84, LOneToK(29)), "Fe ka in Cu");
  EXPECT_FALSE(p.ErrorFlag);

  // Iron has no mb energy in the table: logged even outside DebugMode.
  EXPECT_EQ(Get(0.0f, 29, 26, 6), 0.0f);
  // A missing line energy does not count as an error: the result is 0, the flag stays clear, and
  // the text goes to the log instead of a message.
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(p.log.PendingLogText,
            "Warning in AbsorbGetMAC30- zero energy for emitting line specified (Fe mb in Cu)\r\n");
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Mac30Test, AtomicNumbersAbove99GiveZeroSilently) {
  Load();
  EXPECT_EQ(Get(10.0f, 100), 0.0f);
  // The limit applies to the emitter too, even though the energy is given and no line energy has
  // to be found.
  EXPECT_EQ(Get(10.0f, 92, 100, 1), 0.0f);
  // The log stays empty here as well, so the limit is applied before a missing line energy would
  // be reported.
  EXPECT_EQ(Get(0.0f, 92, 100, 1), 0.0f);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(p.log.PendingLogText.empty());
}

TEST_F(Mac30Test, NoEnergyAndNoEmitterLineIsRefused) {
  Load();
  const std::string refused = "Warning: AbsorbGetMAC30: No emitting energy or line specified";
  const struct {
    int16_t emitter, line;
    std::string message;
  } cases[] = {
      {0, 1, refused},
      {26, 0, refused},
      {26, 7, refused},
      // A non-zero emitter passes the test, but only one above 0 has an
      // emission energy: the energy stays 0 and the wavelength fails.
      {-1, 1, "Critical: AbsorbGetMAC30: Division by zero"},
  };
  for (const auto& c : cases) {
    // The fake platform collects messages, and ElementsAre wants exactly one, so those of the
    // previous case have to go.
    platform.messages.clear();
    EXPECT_EQ(Get(0.0f, 29, c.emitter, c.line), 0.0f);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_THAT(platform.Lines(), ElementsAre(c.message));
  }
}

// Far below the lowest edges the formula turns negative (the ramp for boron
// K-alpha in uranium; the main formula below c for einsteinium, which has no
// edge below M5 in the table). No MAC is negative: 0, and a warning in DebugMode.
TEST_F(Mac30Test, ANegativeFormulaGivesZero) {
  Load();
  // Confirms the premise that both hand values are negative, so the zeros expected below come from
  // the floor. For einsteinium at 200 eV c is 332.5, which makes the exponential larger than 1.
  ASSERT_LT(Ramp(92, A(92), 183.3, 1439, BelowMFive(92)), 0.0);
  ASSERT_LT(Formula(99, A(99), 200, BelowMFive(99)), 0.0);

  EXPECT_EQ(Get(0.0f, 92, 5, 1), 0.0f);  // boron ka, 183.3 eV
  EXPECT_EQ(Get(0.2f, 99), 0.0f);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(p.log.PendingLogText.empty());

  // DebugMode adds the two warnings but changes neither the values nor the flag.
  p.settings.DebugMode = true;
  EXPECT_EQ(Get(0.0f, 92, 5, 1), 0.0f);
  EXPECT_EQ(Get(0.2f, 99), 0.0f);
  EXPECT_FALSE(p.ErrorFlag);
  // Both warnings collect in one text in the order of the calls. The energy is printed in keV with
  // three decimals, so 183.3 eV appears as .183.
  EXPECT_EQ(p.log.PendingLogText,
            "WARNING in AbsorbGetMAC30- energy     .183 is too low for  U as absorber.\r\n"
            "WARNING in AbsorbGetMAC30- energy     .200 is too low for Es as absorber.\r\n");
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Mac30Test, AnAbsorberWithoutEdgesIsAnArithmeticFailure) {
  Load();  // tin's edge row is all zeros: no interval holds and b is 0
  // A floating-point division by zero throws nothing in C++; the result wanted here is 0 with a
  // message, not an infinity or NaN.
  EXPECT_EQ(Get(1.0f, 50), 0.0f);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_THAT(platform.Lines(), ElementsAre("Critical: AbsorbGetMAC30: Division by zero"));
}

TEST(Mac30Pow, RaisesOrReportsTheFailure) {
  testing::FakePlatform platform;
  Program p{platform};
  EXPECT_DOUBLE_EQ(Pow(p, 2.0, 0.5), std::sqrt(2.0));
  // A negative base is accepted with a whole exponent; with 1/3, as in the failures below, there
  // is no real result to return.
  EXPECT_DOUBLE_EQ(Pow(p, -2.0, 3.0), -8.0);
  EXPECT_FALSE(p.ErrorFlag);

  // The last case overflows because 10 to the 400 is beyond the largest double, about 1.8e308.
  const struct {
    double x, y;
    const char* message;
  } failures[] = {
      {-8.0, 1.0 / 3.0, "Critical: Pow: Invalid procedure call or argument"},
      {0.0, -1.0, "Critical: Pow: Division by zero"},
      {10.0, 400.0, "Critical: Pow: Overflow"},
  };
  for (const auto& f : failures) {
    platform.messages.clear();
    EXPECT_EQ(Pow(p, f.x, f.y), 0.0);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_THAT(platform.Lines(), ElementsAre(f.message));
  }
}

TEST_F(Mac30Test, ReadsBothTablesFindingTheFileIgnoringCase) {
  Load();  // the fixture's file is named Lines2.dat
  EXPECT_TRUE(platform.messages.empty());
  // Compared exactly, as doubles: a number read through float would arrive as 6403.83984375 and
  // fail.
  EXPECT_EQ(emission[26][1], 6403.84);
  EXPECT_EQ(emission[26][4], 718.5);
  EXPECT_EQ(emission[26][11], 0.0);
  EXPECT_EQ(emission[5][1], 183.3);
  EXPECT_EQ(edges[92][1], 115606.0);
  EXPECT_EQ(edges[92][10], 1439.0);
  EXPECT_EQ(edges[92][12], 1043.0);
  EXPECT_EQ(edges[99][9], 4714.0);
  EXPECT_EQ(edges[1], Mac30Row{});
}

// Each fault stops the load with its message; the tables keep what they held.
TEST_F(Mac30Test, AFailedReadLeavesTheTablesAsTheyWere) {
  // The two fill values differ and are no real energies, so a table that was cleared, partly
  // stored or swapped with the other is noticed.
  for (auto& row : emission) row.fill(-1.0);
  for (auto& row : edges) row.fill(-2.0);
  const Mac30EmissionTable emissionBefore = emission;
  const Mac30EdgeTable edgesBefore = edges;
  const ScratchFolder empty;
  const std::string shortFile = FixturePath("absorb/mac30-short/") + "LINES2.DAT";
  const std::string shortLine = FixturePath("absorb/mac30-shortline/") + "LINES2.DAT";
  const std::string text = FixturePath("absorb/mac30-text/") + "LINES2.DAT";
  // The expected texts hold the full path with the upper-case file name and, once the file could
  // be opened, the line where reading stopped.
  const struct {
    std::string folder;
    std::string message;
  } cases[] = {
      {empty.ProgramPath(),
       "Warning: AbsorbLoadLINES2DataFile: File " + empty.ProgramPath() + "LINES2.DAT was not found"},
      {FixturePath("absorb/mac30-short/"),
       "Critical: AbsorbLoadLINES2DataFile: Input past end of file " + shortFile + " after line 201"},
      {FixturePath("absorb/mac30-shortline/"), "Critical: AbsorbLoadLINES2DataFile: Missing value in " + shortLine +
                                                   " on line 132: a label and 12 numbers expected"},
      {FixturePath("absorb/mac30-text/"),
       "Critical: AbsorbLoadLINES2DataFile: Type mismatch: \"7o5\" is not a number in " + text + " on line 28"},
  };
  for (const auto& c : cases) {
    platform.messages.clear();
    SetProgramPath(p.files, c.folder);
    AbsorbLoadLINES2DataFile(p, emission, edges);
    EXPECT_TRUE(p.ErrorFlag) << c.folder;
    EXPECT_THAT(platform.Lines(), ElementsAre(c.message));
    EXPECT_EQ(emission, emissionBefore) << c.folder;
    EXPECT_EQ(edges, edgesBefore) << c.folder;
  }

  platform.messages.clear();
  SetProgramPath(p.files, FixturePath("absorb/mac30/"));
  // Load asserts that the flag is clear, so a good read after the failures has to reset it as well
  // as fill the tables.
  Load();
  EXPECT_EQ(emission[26][1], 6403.84);
}

}  // namespace
}  // namespace vexal
