// The absorber parser on the shipped element tables: formulas with their atom
// counts and mass fractions (expected values worked out by hand from the
// atomic weights of ELEMENTS.DAT), lone symbols, mass-fraction lists, and the
// exact message of every refusal.
#include "absorb/compound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element_setup.h"
#include "fake_platform.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

struct Expected {
  int16_t z;
  double atoms;
  double massFraction;
};

struct GoodCase {
  std::string text;
  std::vector<Expected> constituents;  // by atomic number
};

class CompoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LoadElementTables(p, testing::DataPath());
    ASSERT_FALSE(p.ErrorFlag);
  }
  AbsorberParse Parse(std::string_view text) const { return ParseAbsorber(p.elements, text); }

  testing::FakePlatform platform;
  Program p{platform};
};

void ExpectConstituents(const AbsorberParse& parsed, const GoodCase& c) {
  ASSERT_TRUE(parsed.compound) << c.text << ": " << parsed.error;
  EXPECT_EQ(parsed.error, "");
  const auto& got = parsed.compound->constituents;
  ASSERT_EQ(got.size(), c.constituents.size()) << c.text;
  double sum = 0.0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].atomicNumber, c.constituents[i].z) << c.text;
    EXPECT_NEAR(got[i].atoms, c.constituents[i].atoms, 1e-12) << c.text;
    EXPECT_NEAR(got[i].massFraction, c.constituents[i].massFraction, 1e-6) << c.text << " Z " << got[i].atomicNumber;
    sum += got[i].massFraction;
  }
  EXPECT_NEAR(sum, 1.0, 1e-12) << c.text;
}

TEST_F(CompoundTest, FormulasGiveAtomsAndMassFractions) {
  const GoodCase cases[] = {
      {"Fe2O3", {{8, 3, 0.300569}, {26, 2, 0.699431}}},
      {"CaMg(CO3)2", {{6, 2, 0.130272}, {8, 6, 0.520578}, {12, 1, 0.131807}, {20, 1, 0.217344}}},
      {"Ca5(PO4)3F", {{8, 12, 0.380704}, {9, 1, 0.037673}, {15, 3, 0.184259}, {20, 5, 0.397364}}},
      {"Fe0.95O", {{8, 1, 0.231696}, {26, 0.95, 0.768304}}},
      {"CuSO4\xC2\xB7"
       "5H2O",
       {{1, 10, 0.040364}, {8, 9, 0.576714}, {16, 1, 0.128407}, {29, 1, 0.254515}}},
      {"CuSO4*5H2O", {{1, 10, 0.040364}, {8, 9, 0.576714}, {16, 1, 0.128407}, {29, 1, 0.254515}}},
      {"CuSO4(H2O)5", {{1, 10, 0.040364}, {8, 9, 0.576714}, {16, 1, 0.128407}, {29, 1, 0.254515}}},
      {"CuSO4[H2O]5", {{1, 10, 0.040364}, {8, 9, 0.576714}, {16, 1, 0.128407}, {29, 1, 0.254515}}},
      // "." is a decimal point: 4.5 oxygens, then H2O.
      {"CuSO4.5H2O", {{1, 2, 0.010859}, {8, 5.5, 0.474067}, {16, 1, 0.172722}, {29, 1, 0.342352}}},
      {"KMg3AlSi3O10(OH)2",
       {{1, 2, 0.004831},
        {8, 12, 0.460123},
        {12, 3, 0.174750},
        {13, 1, 0.064665},
        {14, 3, 0.201928},
        {19, 1, 0.093704}}},
      // Case matters in a formula: carbon and oxygen, not cobalt.
      {"CO2", {{6, 1, 0.272921}, {8, 2, 0.727079}}},
      {"OC", {{6, 1, 0.428811}, {8, 1, 0.571189}}},
      {"  Fe2O3 ", {{8, 3, 0.300569}, {26, 2, 0.699431}}},
      {"Fe2", {{26, 2, 1.0}}},
  };
  for (const GoodCase& c : cases) ExpectConstituents(Parse(c.text), c);
}

// A lone symbol is taken as the main window's absorber box takes it, in any letter case.
TEST_F(CompoundTest, LoneSymbolIsThatElementInAnyCase) {
  for (const std::string text : {"Fe", "FE", "fe", " fe "}) {
    const AbsorberParse parsed = Parse(text);
    ExpectConstituents(parsed, {text, {{26, 1, 1.0}}});
    EXPECT_TRUE(parsed.compound->IsElement());
  }
  ExpectConstituents(Parse("CO"), {"CO", {{27, 1, 1.0}}});
  ExpectConstituents(Parse("co"), {"co", {{27, 1, 1.0}}});
  EXPECT_FALSE(Parse("Fe2O3").compound->IsElement());
  EXPECT_EQ(Parse("  Fe2O3 ").compound->text, "Fe2O3");
}

TEST_F(CompoundTest, MassFractionsAreNormalisedToOne) {
  // Sum 0.996 lies within 0.5 % of 1: the fractions are divided by it.
  ExpectConstituents(Parse("Fe:0.6994,O:0.3006"), {"", {{8, 0, 0.3006}, {26, 0, 0.6994}}});
  ExpectConstituents(Parse(" o : 0.298 , FE:0.698 "), {"", {{8, 0, 0.298 / 0.996}, {26, 0, 0.698 / 0.996}}});
  ExpectConstituents(Parse("Si:1.004"), {"", {{14, 0, 1.0}}});
  ExpectConstituents(Parse("Fe:6.994e-1,O:3.006e-1"), {"", {{8, 0, 0.3006}, {26, 0, 0.6994}}});
  EXPECT_EQ(Parse("Fe:0.6994,O:0.3006").compound->text, "Fe:0.6994,O:0.3006");
}

TEST_F(CompoundTest, RefusalsNamePositionAndReason) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "No absorber was entered"},
      {"   ", "No absorber was entered"},
      {"Fe2OXx", "Unknown element symbol \"Xx\" at position 5"},
      {"Fe2O3Q", "Unknown element symbol \"Q\" at position 6"},
      {"fe2o3", "Unknown element symbol \"fe\" at position 1"},
      {"Cx", "Unknown element symbol \"Cx\" at position 1"},
      {"(Fe2O3", "Unbalanced parenthesis at position 1"},
      {"CaMg(CO3", "Unbalanced parenthesis at position 5"},
      {"Fe2O3)", "Unbalanced parenthesis at position 6"},
      {")Fe", "Unbalanced parenthesis at position 1"},
      {"Ca(CO3]2", "Unbalanced parenthesis at position 7"},
      {"Fe()", "Empty parentheses at position 3"},
      {"Fe0O", "Count 0 at position 3"},
      {"Ca(CO3)0.00", "Count 0.00 at position 8"},
      {"CuSO4*0H2O", "Count 0 at position 7"},
      {"Fe2.O3", "Incomplete number \"2.\" at position 3"},
      {"2H2O", "Unexpected \"2\" at position 1"},
      {"Fe2 O3", "Unexpected blank at position 4"},
      {"Fe-O", "Unexpected \"-\" at position 3"},
      {"Fe\xC2\xB0O", "Unexpected \"\xC2\xB0\" at position 3"},
      // Positions count characters, so a "·" before the fault counts once.
      {"CuSO4\xC2\xB7"
       "5H2Xx",
       "Unknown element symbol \"Xx\" at position 10"},
      {"CuSO4*", "Element symbol expected at the end (position 7)"},
      {"CuSO4\xC2\xB7"
       "5",
       "Element symbol expected at the end (position 8)"},
      {"Cu(SO4*H2O)", "Unexpected \"*\" at position 7"},
      {std::string(33, '(') + "H" + std::string(33, ')'), "Parentheses nested too deeply at position 33"},
      {"Fe" + std::string(400, '9'), "Count too large at position 3"},
      {"H0." + std::string(400, '0') + "1", "Count too small at position 2"},
      {"Ca(CO3)0." + std::string(400, '0') + "1", "Count too small at position 8"},
      // Mass fractions.
      {"Fe:0.6994,O:0.2906", "Mass fractions sum to 0.9900, not 1 within 0.5 %"},
      {"Fe:0.7,O:0.306", "Mass fractions sum to 1.0060, not 1 within 0.5 %"},
      {"Fe:0.7,,O:0.3", "Empty part at position 8"},
      {"Fe:0.7,O:0.3,", "Empty part at position 14"},
      {"Fe:0.7, O0.3", "No \":\" in part \"O0.3\" at position 9"},
      {"Fe:0.7,:0.3", "No element symbol at position 8"},
      {"Fe:0.7,Xx:0.3", "Unknown element symbol \"Xx\" at position 8"},
      {"Fe:0.5,O:0.3,fe:0.2", "Element Fe repeated at position 14"},
      {"Fe:abc,O:0.3", "Fraction of Fe at position 4 is not a number: \"abc\""},
      {"Fe: ,O:1", "Fraction of Fe at position 5 is not a number: \"\""},
      {"Fe:0.7x,O:0.3", "Fraction of Fe at position 4 is not a number: \"0.7x\""},
      {"Fe:inf,O:0.3", "Fraction of Fe at position 4 is not a number: \"inf\""},
      {"Fe:1.1,O: -0.1", "Fraction of O at position 11 is negative: -0.1"},
      {"Fe:1,O:0", "Fraction of O at position 8 is 0"},
  };
  for (const auto& c : cases) {
    const AbsorberParse parsed = Parse(c.text);
    EXPECT_FALSE(parsed.compound) << c.text;
    EXPECT_EQ(parsed.error, c.message) << c.text;
  }
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace vexal
