// How vexal-cli reads the absorbers of energy, compare, table and plot, run as
// the built executable: notes on standard error where a text is read in a way
// that may surprise, the composition in the JSON, and refusals that say how
// to write the text, with what was typed shown readably.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_processes.h"
#include "core/absorb/compound.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "program.h"
#include "shipped_cli_test.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs vexal-cli as a separate process and checks status, standard output and standard error for
// each way an absorber can be typed. A text that is accepted but could surprise must give the same
// output as its plain spelling, with the explanation on standard error alone. A refused text gives
// status 1 and one message. For the JSON tests, Composition parses the same text inside the test
// process and supplies the expected value. This constant starts each note line.
constexpr char kNote[] = "vexal-cli: note: ";

class CliAbsorbers : public testing::ShippedCliTest {
 protected:
  // The composition the library reads from `text`, as the JSON holds it.
  Json Composition(const std::string& text) const {
    // The parser is called directly here, so the JSON tests compare the command's output with the
    // library's own reading.
    const AbsorberParse parsed = ParseAbsorber(p.elements, text);
    // An ASSERT cannot be used in a function that returns a value. After a refusal the loop runs
    // over an empty Compound and the result is an empty array.
    EXPECT_TRUE(parsed.compound) << text << ": " << parsed.error;
    Json composition = Json::array();
    for (const Constituent& part : parsed.compound.value_or(Compound{}).constituents)
      composition.push_back({{"element", ConstituentSymbol(p.elements, part)}, {"mass_fraction", part.massFraction}});
    return composition;
  }
};

// Each text gives the same results as `same`, the text it was read as, and
// says on standard error how it was read.
TEST_F(CliAbsorbers, NotesSayHowATextWasRead) {
  // The notes field leaves out the first prefix, which the loop adds. Where two notes are
  // expected, the second carries its own. In "CuSO4.5H2O" the 4.5 counts oxygen, and the last O
  // makes it 5.5, hence the spelling "CuSO5.5H2".
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> same;
    std::string notes;
  } cases[] = {
      {{"energy", "FE", "6.4"}, {"energy", "Fe", "6.4"}, "\"FE\" is read as the element Fe"},
      {{"--method", "mac30", "energy", "co", "1.5", "--no-header"},
       {"--method", "mac30", "energy", "Co", "1.5", "--no-header"},
       "\"co\" is read as the element Co\n" + std::string(kNote) +
           "MAC30 gives the total alone, without photo, coherent and incoherent parts"},
      {{"energy", "Fe:70,O:30", "6.4", "8"}, {"energy", "Fe:0.7,O:0.3", "6.4", "8"},
       "Mass fractions sum to 100.0000: read as weight percent"},
      {{"energy", "CuSO4.5H2O", "8.04"}, {"energy", "CuSO5.5H2", "8.04"},
       "\"4.5\" at position 5 is read as a count of 4.5; a hydrate is written \"CuSO4*5H2O\""},
      {{"compare", "Fe", "ka", "fe"}, {"compare", "Fe", "ka", "Fe"}, "\"fe\" is read as the element Fe"},
      {{"table", "--lines", "Fe ka,Si ka", "--absorbers", "co,FE", "--no-header"},
       {"table", "--lines", "Fe ka,Si ka", "--absorbers", "Co,Fe", "--no-header"},
       "\"co\" is read as the element Co\n" + std::string(kNote) + "\"FE\" is read as the element Fe"},
  };
  for (const auto& c : cases) {
    const testing::CliRun read = Run(c.args);
    EXPECT_EQ(read.status, 0) << read.err;
    const testing::CliRun same = Run(c.same);
    // Without a good reference run there is nothing to compare, and the check for non-empty output
    // keeps two empty results from passing as equal.
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_FALSE(same.out.empty());
    EXPECT_EQ(read.out, same.out) << ::testing::PrintToString(c.args);
    // The whole of standard error is compared, so an extra note fails the test too.
    EXPECT_EQ(read.err, kNote + c.notes + "\n") << ::testing::PrintToString(c.args);
  }
}

TEST_F(CliAbsorbers, PlotNotesHowItsAbsorberWasRead) {
  // Plotting needs a module beside the executable, so a build without it skips this test.
  if (!fs::exists(fs::path(VEXAL_CLI).parent_path() / "vexal-cli-plot.so")) GTEST_SKIP() << "no plot module";
  const std::string svg = DataFolder() + "hf.svg";
  const testing::CliRun r = Run({"plot", "hf", "--out", svg});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, std::string(kNote) + "\"hf\" is read as the element Hf\n");
  EXPECT_TRUE(fs::exists(svg));
}

TEST_F(CliAbsorbers, JsonNamesTheCompositionOfEveryAbsorber) {
  // Constituents come in order of atomic number, not as typed: O (8) precedes Fe (26). Weight
  // percent is already turned into fractions.
  EXPECT_EQ(Composition("Fe:70,O:30"), Json::parse(R"([{"element": "O", "mass_fraction": 0.3},
                                                       {"element": "Fe", "mass_fraction": 0.7}])"));
  EXPECT_EQ(Composition("fe"), Json::parse(R"([{"element": "Fe", "mass_fraction": 1.0}])"));

  const Json energy = Json::parse(Run({"energy", "Ca5.522(PO.448)3OH", "6.4", "--format", "json"}).out);
  // The absorber field keeps the text as typed, while composition shows how it was read.
  EXPECT_EQ(energy["absorber"], "Ca5.522(PO.448)3OH");
  EXPECT_EQ(energy["composition"], Composition("Ca5.522(PO.448)3OH"));
  // Oxygen occurs both in the bracketed group and in OH, but is listed once.
  EXPECT_EQ(energy["composition"].size(), 4u);  // H, O, P, Ca
  EXPECT_EQ(energy["method"], "mcmaster");

  const Json compare = Json::parse(Run({"compare", "Fe", "ka", "H1F1", "--format", "json"}).out);
  EXPECT_EQ(compare["absorber"], "H1F1");
  EXPECT_EQ(compare["composition"], Composition("H1F1"));
  // The digits make "H1F1" a formula, so hydrogen comes first and fluorine second.
  EXPECT_EQ(compare["composition"][1]["element"], "F");

  // Semicolons separate the absorbers here, because the commas belong to the mass fractions of
  // "Fe:70,O:30".
  const Json table = Json::parse(
      Run({"table", "--lines", "Fe ka", "--absorbers", "C1O1;Fe:70,O:30;fe", "--format", "json"}).out);
  EXPECT_EQ(table["absorbers"], Json({"C1O1", "Fe:70,O:30", "fe"}));
  // "fe" keeps its typed form among the absorbers, yet its composition equals that of "Fe".
  EXPECT_EQ(table["compositions"], Json({Composition("C1O1"), Composition("Fe:70,O:30"), Composition("Fe")}));
}

TEST_F(CliAbsorbers, RefusalsSayHowToWriteTheTextAndShowItReadably) {
  // This makes 50 characters. The message is expected to show the first 40, "Fe2O3" and 35 of the
  // x, followed by an ellipsis.
  const std::string longText = "Fe2O3" + std::string(45, 'x');
  // Positions count from 1: the ";" in "Fe:0.7;O:0.3" is at 7. Control characters and the no-break
  // space appear as <U+....>, so an escape sequence is not acted on by the terminal. In
  // "\xC2\xA0O3" the hex escape ends at the O, which is no hex digit; a letter from A to F there
  // would need the literal split.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"energy", "FE2O3", "6.4"},
       "the absorber \"FE2O3\": Element symbols are case-sensitive in formulas: \"FE\" at position 1 is written "
       "\"Fe\""},
      {{"compare", "Fe", "ka", "Fe:0.7;O:0.3"},
       "the absorber \"Fe:0.7;O:0.3\": Unexpected \";\" at position 7: separate mass fractions with \",\""},
      {{"table", "--lines", "Fe ka", "--absorbers", "Fe:60,O:30"},
       "the absorber \"Fe:60,O:30\": Mass fractions sum to 90.0000, not 1 (or 100 for weight percent) within 0.5 %"},
      // Both readings, whichever command takes the absorber.
      {{"energy", "CU", "8.04"},
       "the absorber \"CU\": \"CU\" may be the element Cu or a formula of C and U: write Cu for the element, C1U1 "
       "for the formula"},
      {{"table", "--lines", "Fe ka", "--absorbers", "Fe,SN"},
       "the absorber \"SN\": \"SN\" may be the element Sn or a formula of S and N: write Sn for the element, S1N1 "
       "for the formula"},
      {{"compare", "Fe", "ka", "SI"},
       "the absorber \"SI\": \"SI\" may be the element Si or a formula of S and I: write Si for the element, S1I1 "
       "for the formula"},
      {{"energy", "Fe\tO", "6.4"}, "the absorber \"Fe<U+0009>O\": Unexpected character U+0009 at position 3"},
      {{"energy", "Fe2\xC2\xA0O3", "6.4"},
       "the absorber \"Fe2<U+00A0>O3\": Unexpected character U+00A0 at position 4"},
      {{"plot", "\x1B[2J", "--out", DataFolder() + "refused.svg"},
       "the absorber \"<U+001B>[2J\": Unexpected character U+001B at position 1"},
      {{"energy", longText, "6.4"},
       "the absorber \"Fe2O3" + std::string(35, 'x') + "\xE2\x80\xA6\": Unknown element symbol \"xx\" at position 6"},
  };
  for (const auto& c : cases) {
    const testing::CliRun r = Run(c.args);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
    // Nothing may reach standard output before the refusal, so that a script never takes part of a
    // result for the whole.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vexal-cli: " + c.err + "\n");
  }
  // The refused plot must leave no file behind. Unlike the plot test above, this one has no skip,
  // so the refusal is expected with or without the plot module.
  EXPECT_FALSE(fs::exists(DataFolder() + "refused.svg"));
}

}  // namespace
}  // namespace vexal
