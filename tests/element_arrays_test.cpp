// Completing a sample from the element tables: formulas, atomic numbers and
// weights, default operating conditions, and the refusal of unknown symbols.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "element/element_arrays.h"
#include "fake_platform.h"
#include "program.h"

namespace vexal {
namespace {

// The 100 symbols in lower case, as the element data file keeps them for lookups.
constexpr const char* kSymbols =
    "h he li be b c n o f ne na mg al si p s cl ar k ca sc ti v cr mn fe co ni cu zn ga ge as se br kr rb sr y zr "
    "nb mo tc ru rh pd ag cd in sn sb te i xe cs ba la ce pr nd pm sm eu gd tb dy ho er tm yb lu hf ta w re os ir "
    "pt au hg tl pb bi po at rn fr ra ac th pa u np pu am cm bk cf es fm";

// Exercises the path from a channel's element symbol to its formula, atomic number and weight.
// ElementGetSymbols resolves one symbol, and ElementLoadArrays does so for a whole sample and also
// settles its operating conditions. The constructor fills the tables in p in memory, so no data
// file is read. A test then sets up channels with SetChannel and ChannelCount, makes the call, and
// looks at the sample, at p.ErrorFlag and at the messages gathered by platform.
class ElementArrays : public ::testing::Test {
 protected:
  ElementArrays() {
    std::istringstream words(kSymbols);
    std::string symbol;
    // The tables are indexed by atomic number from 1, so a word's place in kSymbols is its number:
    // "h" goes to slot 1 and "fm" to slot 100. A word left out would shift those after it.
    for (int z = 1; words >> symbol; ++z) {
      p.elements.AtomicNumbers[z] = static_cast<int16_t>(z);
      p.elements.ElementSymbols[z] = symbol;
      // Comes after the lookup symbol is stored, which has to stay in lower case. The offset turns
      // "fe" into "Fe" and works for lower-case letters only.
      symbol[0] = static_cast<char>(symbol[0] - 'a' + 'A');
      p.elements.ElementFormulaSymbols[z] = " " + symbol + " ";  // trimmed wherever it is used
      // Gives each slot a different weight, so a lookup that lands on the wrong element shows up.
      p.elements.AtomicWeights[z] = 2.5f * static_cast<float>(z);
    }
    // Must follow the loop, which leaves 35 and 65 in these slots. Si and Fe are the elements
    // whose weights are compared below.
    p.elements.AtomicWeights[14] = 28.086f;
    p.elements.AtomicWeights[26] = 55.847f;
  }

  // Channels count from 1. ChannelCount is not touched, so a test has to set it for the channel to
  // be in use.
  void SetChannel(int i, const std::string& symbol, int16_t cations, int16_t oxygens) {
    sample.ElementSymbol[i] = symbol;
    sample.CationCount[i] = cations;
    sample.OxygenCount[i] = oxygens;
  }

  // Stays ahead of p, which is constructed from it: members are initialised in the order of
  // declaration.
  testing::FakePlatform platform;
  Program p{platform};
  SampleRecord sample;
};

TEST_F(ElementArrays, OxideFormulasFromCationAndOxygenCounts) {
  struct Case {
    const char* symbol;
    int16_t cations, oxygens;
    const char* formula;
  };
  // A count of 1 is not written out, so Si with 1 and 2 gives "SiO2". Without oxygen only the
  // symbol is left, also for the counts 0 and -1 of Cu. "ru" comes out as "Ru" because the formula
  // uses the table's spelling.
  const Case cases[] = {
      {"Si", 1, 2, "SiO2"}, {"Al", 2, 3, "Al2O3"}, {"Fe", 1, 1, "FeO"}, {"Na", 2, 1, "Na2O"},
      {"Ca", 1, 0, "Ca"},   {"Cu", 0, -1, "Cu"},   {"P", 2, 5, "P2O5"}, {"ru", 1, 4, "RuO4"},
  };
  for (const Case& c : cases) {
    std::string formula, formulaSymbol;
    EXPECT_GT(ElementGetSymbols(p, c.symbol, c.cations, c.oxygens, formula, formulaSymbol), 0) << c.symbol;
    EXPECT_FALSE(p.ErrorFlag) << c.symbol;
    EXPECT_EQ(formula, c.formula) << c.symbol;
  }
}

TEST_F(ElementArrays, SymbolLookupIgnoresCaseAndBlanksAndReturnsTrimmedFormulaSymbol) {
  std::string formula, formulaSymbol;
  EXPECT_EQ(ElementGetSymbols(p, "  FE ", 2, 3, formula, formulaSymbol), 26);
  EXPECT_EQ(formulaSymbol, "Fe");
  EXPECT_EQ(formula, "Fe2O3");
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ElementArrays, UnknownOrBlankSymbolIsRefusedWithTheSymbolAsPassed) {
  struct Case {
    const char* symbol;
    const char* message;
  };
  const Case cases[] = {
      {"Xx", "Warning: ElementGetSymbols: Element Xx is not a legal element symbol"},
      {"   ", "Warning: ElementGetSymbols: Element     is not a legal element symbol"},
      {"", "Warning: ElementGetSymbols: Element  is not a legal element symbol"},
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    // Filled beforehand to show that a refusal empties both strings instead of leaving the
    // caller's old text.
    std::string formula = "old", formulaSymbol = "old";
    EXPECT_EQ(ElementGetSymbols(p, c.symbol, 1, 2, formula, formulaSymbol), 0);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(formula, "");
    EXPECT_EQ(formulaSymbol, "");
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{c.message});
  }
}

TEST_F(ElementArrays, FillsChannelsInUseAndClearsTheOthers) {
  sample.ChannelCount = 2;
  SetChannel(1, "si", 1, 2);
  SetChannel(2, " Fe", 1, 1);
  SetChannel(3, "Al", 2, 3);  // above ChannelCount: not looked at
  // Leftovers on a channel not in use have to be wiped, or they would look like results for an
  // element that is not part of the sample.
  sample.OxideFormula[3] = "old";
  sample.AtomicNumber[3] = 13;
  sample.AtomicWeight[3] = 26.98f;

  ElementLoadArrays(p, sample);

  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(sample.AtomicNumber[1], 14);
  EXPECT_FLOAT_EQ(sample.AtomicWeight[1], 28.086f);
  EXPECT_EQ(sample.FormulaSymbol[1], "Si");
  EXPECT_EQ(sample.OxideFormula[1], "SiO2");
  EXPECT_EQ(sample.AtomicNumber[2], 26);
  EXPECT_FLOAT_EQ(sample.AtomicWeight[2], 55.847f);
  EXPECT_EQ(sample.OxideFormula[2], "FeO");
  EXPECT_EQ(sample.OxideFormula[3], "");
  EXPECT_EQ(sample.FormulaSymbol[3], "");
  EXPECT_EQ(sample.AtomicNumber[3], 0);
  EXPECT_EQ(sample.AtomicWeight[3], 0.0f);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(p.log.PendingLogText, "");
}

TEST_F(ElementArrays, OperatingConditionsStillZeroComeFromTheDefaults) {
  // The defaults replace zeros on the sample, giving 52.5 and 20, and channel 1 ends up with the
  // same pair. Channel 2 has its own 35 and 25 and keeps them.
  p.settings.DefaultTakeoff = 52.5f;
  p.settings.DefaultKiloVolts = 20.0f;
  sample.ChannelCount = 2;
  SetChannel(1, "Si", 1, 2);
  SetChannel(2, "Fe", 1, 1);
  sample.ElementKiloVolts[2] = 25.0f;  // set on the channel: kept
  sample.ElementTakeoff[2] = 35.0f;

  ElementLoadArrays(p, sample);

  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(sample.TakeoffAngle, 52.5f);
  EXPECT_EQ(sample.SampleKiloVolts, 20.0f);
  EXPECT_EQ(sample.ElementTakeoff[1], 52.5f);
  EXPECT_EQ(sample.ElementKiloVolts[1], 20.0f);
  EXPECT_EQ(sample.ElementTakeoff[2], 35.0f);
  EXPECT_EQ(sample.ElementKiloVolts[2], 25.0f);
  EXPECT_EQ(sample.ElementKiloVolts[3], 0.0f);  // not in use

  // Conditions set on the sample win over the defaults: 40 stays instead of 52.5, and channel 1
  // receives 15, not 20.
  SampleRecord own;
  own.ChannelCount = 1;
  own.ElementSymbol[1] = "Si";
  own.TakeoffAngle = 40.0f;
  own.SampleKiloVolts = 15.0f;
  ElementLoadArrays(p, own);
  EXPECT_EQ(own.TakeoffAngle, 40.0f);
  EXPECT_EQ(own.ElementKiloVolts[1], 15.0f);
}

TEST_F(ElementArrays, UnknownSymbolStopsAtThatChannelLeavingLaterOnesAsTheyWere) {
  sample.ChannelCount = 3;
  SetChannel(1, "Si", 1, 2);
  SetChannel(2, "Qq", 1, 1);
  SetChannel(3, "Fe", 1, 1);
  // None of these values can come from the tables for Si or Fe, so whatever still holds them
  // afterwards was not written.
  for (int i = 1; i <= 3; ++i) {
    sample.OxideFormula[i] = "old";
    sample.AtomicNumber[i] = 99;
    sample.AtomicWeight[i] = 1.5f;
  }

  ElementLoadArrays(p, sample);

  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(),
            std::vector<std::string>{"Warning: ElementGetSymbols: Element Qq is not a legal element symbol"});
  // Formulas are made channel by channel before numbers and weights are looked up. The stop at
  // channel 2 therefore leaves channel 1 with its formula but its old number, channel 2 emptied
  // and channel 3 untouched.
  EXPECT_EQ(sample.OxideFormula[1], "SiO2");
  EXPECT_EQ(sample.OxideFormula[2], "");
  EXPECT_EQ(sample.OxideFormula[3], "old");
  EXPECT_EQ(sample.AtomicNumber[1], 99);  // the table step was never reached
  EXPECT_EQ(sample.AtomicWeight[3], 1.5f);
}

TEST_F(ElementArrays, DebugModeLogsAnEmptyLineThenTheStep) {
  p.settings.DebugMode = true;
  sample.ChannelCount = 1;
  SetChannel(1, "Si", 1, 2);
  ElementLoadArrays(p, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(p.log.PendingLogText, "\r\nLoading element arrays...\r\n");
}

}  // namespace
}  // namespace vexal
