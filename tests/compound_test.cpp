// The absorber parser on the shipped element tables: formulas with their atom
// counts and mass fractions (expected values worked out by hand from the
// atomic weights of ELEMENTS.DAT), lone symbols, mass-fraction lists, the
// exact note of every text read in a way that may surprise, and the exact
// message of every refusal.
#include "core/absorb/compound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/misc/strings.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

// One constituent a case must give. Brace lists fill the fields in order, so {8, 3, 0.300569} is
// atomic number 8, 3 atoms and that mass fraction. A list of mass fractions such as
// "Fe:0.6994,O:0.3006" carries no counts, and its cases expect 0 atoms.
struct Expected {
  int16_t z;
  double atoms;
  // Worked out to six decimals in the formula cases, which is why the comparison allows 1e-6 here
  // but 1e-12 for the atoms.
  double massFraction;
};

// A text that must be read, with its whole result. It stays an aggregate so that a row can be
// written as a brace list and stop early.
struct GoodCase {
  // Also printed with most failures to tell the rows apart.
  std::string text;
  // Compared index by index with the parser's list, so a row in the order of its text would fail:
  // "CaMg(CO3)2" is listed as 6, 8, 12, 20.
  std::vector<Expected> constituents;  // by atomic number
  // Left out, it means that the text must give no note at all, not that notes go unchecked.
  std::vector<std::string> notes = {};
};

// The leading :: reaches GoogleTest's own namespace, because plain testing:: in this file is used
// for the project's test helpers. Each test gets a new fixture, hence freshly loaded tables.
class CompoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LoadElementTables(p, testing::DataPath());
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no case is judged
    // against tables that failed to load.
    ASSERT_FALSE(p.ErrorFlag);
  }
  // The method is const, so the tables reach the parser as const and the many cases of one test
  // can share a single load.
  AbsorberParse Parse(std::string_view text) const { return ParseAbsorber(p.elements, text); }

  // Declared before p because members are built in order of declaration and p's constructor takes
  // a reference to it. Swapping the two would hand over an object that does not exist yet.
  testing::FakePlatform platform;
  Program p{platform};
};

// Checks a successful parse in full: no error, the exact notes, then each constituent and the sum.
// It returns void because the ASSERT macros need that, and a failed ASSERT leaves this helper
// alone, not the test that called it.
void ExpectConstituents(const AbsorberParse& parsed, const GoodCase& c) {
  // Must come first and be fatal, since the lines below dereference the optional compound.
  ASSERT_TRUE(parsed.compound) << c.text << ": " << parsed.error;
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.notes, c.notes) << c.text;
  const auto& got = parsed.compound->constituents;
  // Fatal as well: with lists of different length the loop would index past the end of the shorter
  // expected one.
  ASSERT_EQ(got.size(), c.constituents.size()) << c.text;
  double sum = 0.0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].atomicNumber, c.constituents[i].z) << c.text;
    EXPECT_NEAR(got[i].atoms, c.constituents[i].atoms, 1e-12) << c.text;
    EXPECT_NEAR(got[i].massFraction, c.constituents[i].massFraction, 1e-6) << c.text << " Z " << got[i].atomicNumber;
    sum += got[i].massFraction;
  }
  // Far tighter than the 1e-6 allowed for each fraction, so fractions that each pass against the
  // rounded values but were not normalised still fail here.
  EXPECT_NEAR(sum, 1.0, 1e-12) << c.text;
}

// A count multiplies the symbol or group before it, and a hydrate's count multiplies all that
// follows the "*". "CuSO4*5H2O" thus has 5 x 2 = 10 hydrogens and 4 + 5 = 9 oxygens, the same as
// with the water in round or square brackets.
TEST_F(CompoundTest, FormulasGiveAtomsAndMassFractions) {
  // Decimal counts add up the same way: "Ca5.522(PO.448)3OH" has 0.448 x 3 + 1 = 2.344 oxygens,
  // and "Na2CO3.10H2O" has 3.10 + 1 = 4.1. The literal with the raised dot is split in two because
  // a hex escape takes every hex digit after it, so "\xB7" followed directly by 5 would be one
  // overlong escape.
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
      {"CuSO4.5H2O",
       {{1, 2, 0.010859}, {8, 5.5, 0.474067}, {16, 1, 0.172722}, {29, 1, 0.342352}},
       {"\"4.5\" at position 5 is read as a count of 4.5; a hydrate is written \"CuSO4*5H2O\""}},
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
      // A count may leave out its leading 0; so may a hydrate's count.
      {"Ca5.522(PO.448)3OH", {{1, 1, 0.002857}, {8, 2.344, 0.106315}, {15, 3, 0.263426}, {20, 5.522, 0.627402}}},
      {"CaSO4*.5H2O", {{1, 1, 0.006944}, {8, 4.5, 0.496037}, {16, 1, 0.220888}, {20, 1, 0.276131}}},
      {"Ca(SO4).2H2O",
       {{1, 2, 0.026074}, {8, 1.8, 0.372533}, {16, 0.2, 0.082945}, {20, 1, 0.518448}},
       {"\".2\" at position 8 is read as a count of 0.2; a hydrate is written \"Ca(SO4)*2H2O\""}},
      {"Na2CO3.10H2O", {{1, 2, 0.016048}, {6, 1, 0.095627}, {8, 4.1, 0.522252}, {11, 2, 0.366073}},
       {"\"3.10\" at position 6 is read as a count of 3.10; a hydrate is written \"Na2CO3*10H2O\""}},
  };
  for (const GoodCase& c : cases) ExpectConstituents(Parse(c.text), c);
}

// A decimal count is a hydrate's only where "*" was likely meant: one or two
// digits after the point, then water, after a symbol or group.
TEST_F(CompoundTest, DecimalCountsThatAreNoHydrateHaveNoNote) {
  // Each text misses the hydrate pattern in its own way: no water after the count (the first and
  // last), a written 0 before the point, three digits after it, a 0 straight after it, or a count
  // that already follows a "*".
  for (const std::string text : {"Fe0.95O", "Fe0.5H2O", "CuSO4.125H2O", "CuSO4.05H2O", "CuSO4*5.5H2O", "CuSO4.5OH"}) {
    const AbsorberParse parsed = Parse(text);
    ASSERT_TRUE(parsed.compound) << text << ": " << parsed.error;
    EXPECT_EQ(parsed.notes, std::vector<std::string>{}) << text;
  }
}

// A text that is a formula in its own letter case and an element's symbol in
// another is refused with both readings; written either way, it is read.
TEST_F(CompoundTest, AFormulaThatIsASymbolInAnotherCaseIsRefused) {
  // The quoted text has lost its outer blanks, as " CO " shows. The suggested formula spells out
  // counts of 1 because "C1U1", unlike "CU", cannot be taken for a symbol.
  const struct {
    std::string text;
    std::string error;
  } refused[] = {
      {"CU", "\"CU\" may be the element Cu or a formula of C and U: write Cu for the element, C1U1 for the formula"},
      {"SI", "\"SI\" may be the element Si or a formula of S and I: write Si for the element, S1I1 for the formula"},
      {"HF", "\"HF\" may be the element Hf or a formula of H and F: write Hf for the element, H1F1 for the formula"},
      {" CO ", "\"CO\" may be the element Co or a formula of C and O: write Co for the element, C1O1 for the formula"},
      {"PB", "\"PB\" may be the element Pb or a formula of P and B: write Pb for the element, P1B1 for the formula"},
      {"CF", "\"CF\" may be the element Cf or a formula of C and F: write Cf for the element, C1F1 for the formula"},
  };
  for (const auto& c : refused) {
    const AbsorberParse parsed = Parse(c.text);
    EXPECT_FALSE(parsed.compound) << c.text;
    EXPECT_EQ(parsed.error, c.error);
  }
  // Holds the spellings that the refusals recommend, to prove that following the advice works. No
  // row lists notes, so these must be read without remark.
  const GoodCase read[] = {
      {"C1O1", {{6, 1, 0.428811}, {8, 1, 0.571189}}},
      {"Co", {{27, 1, 1.0}}},
      {"H1F1", {{1, 1, 0.050374}, {9, 1, 0.949626}}},
      {"Hf", {{72, 1, 1.0}}},
      {"S1N1", {{7, 1, 0.304057}, {16, 1, 0.695943}}},
      // Nobelium lies beyond the element tables: "NO" can only be nitric oxide.
      {"NO", {{7, 1, 0.466807}, {8, 1, 0.533193}}},
  };
  for (const GoodCase& c : read) ExpectConstituents(Parse(c.text), c);
}

// Every two-letter symbol in capitals is refused exactly when its two letters
// are one-letter symbols of the table (a formula), and is otherwise the element.
TEST_F(CompoundTest, EverySymbolInCapitalsIsRefusedExactlyWhereItIsAFormula) {
  // Filled in order of atomic number, the order of the literal list it is compared with at the
  // end.
  std::vector<std::string> refused;
  for (int z = 1; z <= kMaxElements; ++z) {
    // The index is the atomic number. Blanks are trimmed first so that the size test below sees
    // letters only; one-letter symbols and blank entries are then skipped.
    const std::string symbol(TrimBlanks(p.elements.ElementFormulaSymbols[z]));
    if (symbol.size() != 2) continue;
    std::string capitals = symbol;
    // Assumes an ASCII lower-case second letter and a first letter that is already a capital: "Cu"
    // becomes "CU".
    capitals[1] = static_cast<char>(capitals[1] - 'a' + 'A');
    // Parses each letter alone to decide what should happen. For "CU" both C and U are elements,
    // so a refusal is due; for "FE" the letter E is none, so iron is the only reading left.
    const bool formula = Parse(capitals.substr(0, 1)).compound && Parse(capitals.substr(1)).compound;
    const AbsorberParse parsed = Parse(capitals);
    EXPECT_EQ(!parsed.compound, formula) << capitals << ": " << parsed.error;
    if (formula) {
      refused.push_back(capitals);
    } else {
      // Compares the whole vector, so the note must be there and be the only one.
      EXPECT_EQ(parsed.notes, std::vector<std::string>{"\"" + capitals + "\" is read as the element " + symbol});
    }
  }
  // The loop takes its expectation from the parser itself, so a parser that misread single letters
  // could still agree with itself. This fixed list catches that, and shows which pairs change if
  // the element table does.
  EXPECT_EQ(refused, (std::vector<std::string>{"SI", "SC", "CO", "NI", "CU", "NB", "IN", "SN", "SB", "CS", "HO",
                                               "YB", "HF", "OS", "PB", "BI", "PO", "NP", "PU", "BK", "CF"}));
}

// A lone symbol in another case that is no formula is still the element, as
// the main window's absorber box takes it, with a note.
TEST_F(CompoundTest, ALoneSymbolInAnotherCaseIsTheElementWithANote) {
  // "hF" and "co" pass where "HF" and "CO" are refused: a lower-case letter is no symbol in a
  // formula, so just one reading remains. "Fe" is in its proper case and gets no note.
  const GoodCase cases[] = {
      {"FE", {{26, 1, 1.0}}, {"\"FE\" is read as the element Fe"}},
      {"fe", {{26, 1, 1.0}}, {"\"fe\" is read as the element Fe"}},
      {" fe ", {{26, 1, 1.0}}, {"\"fe\" is read as the element Fe"}},
      {"co", {{27, 1, 1.0}}, {"\"co\" is read as the element Co"}},
      {"hF", {{72, 1, 1.0}}, {"\"hF\" is read as the element Hf"}},
      {"o", {{8, 1, 1.0}}, {"\"o\" is read as the element O"}},
      {"Fe", {{26, 1, 1.0}}},
  };
  for (const GoodCase& c : cases) {
    const AbsorberParse parsed = Parse(c.text);
    ExpectConstituents(parsed, c);
    EXPECT_TRUE(parsed.compound->IsElement()) << c.text;
  }
  EXPECT_FALSE(Parse("Fe2O3").compound->IsElement());
  // The stored text loses its outer blanks but keeps the letter case as typed, even where a note
  // names the element differently.
  EXPECT_EQ(Parse("  Fe2O3 ").compound->text, "Fe2O3");
  EXPECT_EQ(Parse(" fe ").compound->text, "fe");
}

// These rows leave the text of GoodCase empty, since the helper uses it for failure output only.
TEST_F(CompoundTest, MassFractionsAreNormalisedToOne) {
  // Sum 0.996 lies within 0.5 % of 1: the fractions are divided by it.
  ExpectConstituents(Parse("Fe:0.6994,O:0.3006"), {"", {{8, 0, 0.3006}, {26, 0, 0.6994}}});
  // Blanks around symbols and numbers are ignored and letter case is free in a list, without the
  // note a lone "FE" would get. Oxygen comes out as 0.298 / 0.996 = 0.299197.
  ExpectConstituents(Parse(" o : 0.298 , FE:0.698 "), {"", {{8, 0, 0.298 / 0.996}, {26, 0, 0.698 / 0.996}}});
  ExpectConstituents(Parse("Si:1.004"), {"", {{14, 0, 1.0}}});
  ExpectConstituents(Parse("Fe:6.994e-1,O:3.006e-1"), {"", {{8, 0, 0.3006}, {26, 0, 0.6994}}});
  // The text is kept as entered; normalising changes the fractions alone.
  EXPECT_EQ(Parse("Fe:0.6994,O:0.3006").compound->text, "Fe:0.6994,O:0.3006");
}

// Fractions that sum to 100 within 0.5 % are weight percent.
TEST_F(CompoundTest, MassFractionsSummingTo100AreWeightPercent) {
  // The divisor is the actual sum, not 100: 53 of 99.6 gives 0.532129, where dividing by 100 would
  // give 0.53 and fail the 1e-6 tolerance.
  const GoodCase cases[] = {
      {"Fe:69.94,O:30.06",
       {{8, 0, 0.3006}, {26, 0, 0.6994}},
       {"Mass fractions sum to 100.0000: read as weight percent"}},
      {"Si:46.6, o:53",
       {{8, 0, 53 / 99.6}, {14, 0, 46.6 / 99.6}},
       {"Mass fractions sum to 99.6000: read as weight percent"}},
      {"Cu:100.4", {{29, 0, 1.0}}, {"Mass fractions sum to 100.4000: read as weight percent"}},
  };
  for (const GoodCase& c : cases) ExpectConstituents(Parse(c.text), c);
}

// Positions start at 1 and name the first fault met; a fault at the end is one past the last
// character, as 7 for "CuSO4*".
TEST_F(CompoundTest, RefusalsNamePositionAndReason) {
  // Some rows sit right at a limit. The 33rd open parenthesis is the one refused. 400 nines exceed
  // the largest double, and a 1 after 400 zeros falls below the smallest. In the cut tokens a
  // character shown as a code counts once: 38 x, an accented letter and a tab make 40 and stay
  // whole, while one more x pushes the tab out and an ellipsis takes its place.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "No absorber was entered"},
      {"   ", "No absorber was entered"},
      {"Fe2OXx", "Unknown element symbol \"Xx\" at position 5"},
      {"Fe2O3Q", "Unknown element symbol \"Q\" at position 6"},
      // A symbol in the wrong case: the letters that would be one in another case.
      {"fe2o3", "Element symbols are case-sensitive in formulas: \"fe\" at position 1 is written \"Fe\""},
      {"FE2O3", "Element symbols are case-sensitive in formulas: \"FE\" at position 1 is written \"Fe\""},
      {"FEO", "Element symbols are case-sensitive in formulas: \"FE\" at position 1 is written \"Fe\""},
      {"AL2O3", "Element symbols are case-sensitive in formulas: \"AL\" at position 1 is written \"Al\""},
      {"NACL", "Element symbols are case-sensitive in formulas: \"NA\" at position 1 is written \"Na\""},
      {"MgCL2", "Element symbols are case-sensitive in formulas: \"CL\" at position 3 is written \"Cl\""},
      {"Fe2o3", "Element symbols are case-sensitive in formulas: \"o\" at position 4 is written \"O\""},
      {"CuSO4*5h2O", "Element symbols are case-sensitive in formulas: \"h\" at position 8 is written \"H\""},
      {"Fe2O3Q", "Unknown element symbol \"Q\" at position 6"},
      {"OQ", "Unknown element symbol \"Q\" at position 2"},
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
      {"Fe:0.6994,O:0.2906", "Mass fractions sum to 0.9900, not 1 (or 100 for weight percent) within 0.5 %"},
      {"Fe:0.7,O:0.306", "Mass fractions sum to 1.0060, not 1 (or 100 for weight percent) within 0.5 %"},
      {"Fe:69.94,O:29.06", "Mass fractions sum to 99.0000, not 1 (or 100 for weight percent) within 0.5 %"},
      {"Fe:70,O:30.6", "Mass fractions sum to 100.6000, not 1 (or 100 for weight percent) within 0.5 %"},
      {"Fe:0.7;O:0.3", "Unexpected \";\" at position 7: separate mass fractions with \",\""},
      {"Fe:0.7,O:0.2;Si:0.1", "Unexpected \";\" at position 13: separate mass fractions with \",\""},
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
      // Characters that do not print are shown as their codes, long tokens cut after 40 characters.
      {"Fe\tO", "Unexpected character U+0009 at position 3"},
      {"Fe2\xC2\xA0O3", "Unexpected character U+00A0 at position 4"},
      {"Fe\xE2\x80\x8BO", "Unexpected character U+200B at position 3"},
      {"\xC2\xB7O", "Unexpected \"\xC2\xB7\" at position 1"},
      {"Fe\xFFO", "Unexpected byte 0xFF at position 3"},
      {"\x1B[31mFe", "Unexpected character U+001B at position 1"},
      {"Fe:0.7,\tO:0.3", "Unknown element symbol \"<U+0009>O\" at position 8"},
      {"Fe:0.7,O:0.3\r\n", "Fraction of O at position 10 is not a number: \"0.3<U+000D><U+000A>\""},
      {"Fe:1,O:-0.1\x7F", "Fraction of O at position 8 is not a number: \"-0.1<U+007F>\""},
      {"Fe:" + std::string(60, 'x'), "Fraction of Fe at position 4 is not a number: \"" + std::string(40, 'x') +
                                         "\xE2\x80\xA6\""},
      {"Fe:1" + std::string(60, '0'),
       "Mass fractions sum to 1.0000e+60, not 1 (or 100 for weight percent) within 0.5 %"},
      {"Fe:1," + std::string(38, 'x') + "\xC3\xA9\t", "No \":\" in part \"" + std::string(38, 'x') +
                                                    "\xC3\xA9<U+0009>\" at position 6"},
      {"Fe:1," + std::string(39, 'x') + "\xC3\xA9\t", "No \":\" in part \"" + std::string(39, 'x') +
                                                    "\xC3\xA9\xE2\x80\xA6\" at position 6"},
      {"Fe" + std::string(50, '0') + "O", "Count " + std::string(40, '0') + "\xE2\x80\xA6 at position 3"},
      {"Fe2." + std::string(50, 'O'), "Incomplete number \"2.\" at position 3"},
  };
  for (const auto& c : cases) {
    const AbsorberParse parsed = Parse(c.text);
    EXPECT_FALSE(parsed.compound) << c.text;
    EXPECT_EQ(parsed.error, c.message) << c.text;
  }
  // Refusals travel in the returned error alone. Checked after the loop, this shows that no case
  // raised a message through the platform.
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CompoundTest, CompositionTextSaysWhatWasRead) {
  const struct {
    std::string text;
    std::string composition;
  } cases[] = {
      {"Fe", "Element Fe"},
      {"fe", "Element Fe"},
      {"Si:1.004", "Element Si"},
      {"Fe2O3", "Mass fractions: O 0.3006, Fe 0.6994"},
      {"H1F1", "Mass fractions: H 0.05037, F 0.9496"},
      {"CuSO4*5H2O", "Mass fractions: H 0.04036, O 0.5767, S 0.1284, Cu 0.2545"},
      {"Fe:0.999,C:0.001", "Mass fractions: C 0.001000, Fe 0.9990"},
  };
  for (const auto& c : cases) {
    const AbsorberParse parsed = Parse(c.text);
    // Fatal, because the next line dereferences the compound.
    ASSERT_TRUE(parsed.compound) << c.text << ": " << parsed.error;
    EXPECT_EQ(CompositionText(p.elements, *parsed.compound), c.composition) << c.text;
  }
}

// The main window's absorber box takes an element in any letter case.
TEST_F(CompoundTest, ElementAsFormulaWritesTheMainWindowsElementAsFormulasDo) {
  // " CO " becomes "Co" here although the formula parser refuses it as ambiguous, so text from
  // that box has to pass through this function first. Text that is no element keeps its letters
  // and loses only its outer blanks: " xx " gives "xx".
  const struct {
    std::string typed, written;
  } cases[] = {{"co", "Co"}, {" CO ", "Co"}, {"Fe", "Fe"}, {"hf", "Hf"}, {"Fe2O3", "Fe2O3"}, {" xx ", "xx"}};
  for (const auto& c : cases) EXPECT_EQ(ElementAsFormula(p.elements, c.typed), c.written) << c.typed;
}

}  // namespace
}  // namespace vexal
