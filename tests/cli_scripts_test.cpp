// vexal-cli's commands for scripts, run as the built executable: energy (any
// absorber form, standard input, the header, empty fields with their notes),
// compare, table and plot, as CSV and as JSON read back, options on either
// side of the command, and the refusals. Expected numbers come from the
// library itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calc/comparison.h"
#include "calc/method_data.h"
#include "cli.h"
#include "cli_options.h"
#include "cli_processes.h"
#include "cli_usage.h"
#include "command_table.h"
#include "core/absorb/compound.h"
#include "core/misc/format.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "init/files.h"
#include "program.h"
#include "shipped_cli_test.h"
#include "test_paths.h"

using enum vexal::MacMethod;

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Json = nlohmann::json;

// The column order fixed for a CSV result line of energy: the energy, the three parts, then the
// total. A line without a value therefore still carries four commas, one before each empty field.
constexpr char kEnergyHeader[] = "energy_keV,photo_cm2g,coherent_cm2g,incoherent_cm2g,total_cm2g\n";
// The usage line that follows the reason whenever energy refuses its arguments or its input. The
// process tests on standard input and the in-process usage tests compare with this one text, so a
// changed synopsis is edited here once.
constexpr char kEnergyHint[] =
    "usage: vexal-cli [OPTIONS] energy ABSORBER KEV|- [KEV|- ...]  (vexal-cli energy --help for more)\n";
// Indexed by a method's number, through Index(method) or a plain loop counter, so the order must
// be that of MacMethod: three calculator methods, three references, then the recommended value. An
// entry moved here would put the wrong name beside a method's values in the expected output.
constexpr std::array<const char*, 7> kMethodKeys = {"mcmaster", "mac30",  "macjta",     "chantler",
                                                    "elam",     "henke", "recommended"};

// A MAC as the commands write it: 9 significant digits.
std::string Nine(double value) {
  // The longest text of nine digits, with sign, point and exponent, is about 16 characters, so 32
  // leave room and the error code needs no check. The general format drops trailing zeros, so 4100
  // comes out as "4100", and unlike a stream it doesn't depend on the locale.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  // to_chars writes no terminating zero; the end of the text is the pointer it returns.
  return std::string(buffer, result.ptr);
}

// Narrows the double that the JSON parser reads back to the library's own type, so that values can
// be compared for equality. The double 6.4 differs from 6.4f widened to double, but narrowed it is
// the same float.
float AsFloat(const Json& number) { return static_cast<float>(number.get<double>()); }

// Each expected value is computed in the test's own process from p, while Run starts the
// executable and returns its status, output and error text. The helpers below turn the library's
// answers into the exact text of a CSV field or line, so a comparison covers the calculation and
// the formatting together.
class CliScripts : public testing::ShippedCliTest {
 protected:
  // Uses EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value. An
  // absorber that doesn't parse marks the test as failed with the parser's message, and the test
  // goes on with an empty Compound instead of reading an absent optional.
  Compound Parse(const std::string& text) {
    AbsorberParse parsed = ParseAbsorber(p.elements, text);
    EXPECT_TRUE(parsed.compound) << parsed.error;
    return parsed.compound.value_or(Compound{});
  }

  // The result holds either a value or, in noValue, the reason there is none. The tests of the
  // notes take their expected wording from that field.
  MethodMac Mac(const std::string& absorber, MacMethod method, float energy) {
    return CompoundGetMAC(p, Parse(absorber), method, energy);
  }

  // The line "energy" writes for `energyText`: parts by McMaster alone, empty fields without a value.
  std::string EnergyLine(const std::string& absorber, MacMethod method, const std::string& energyText) {
    // The text is rounded to the nearest float before the lookup, so the expected MAC belongs to
    // the same float the line echoes. stof throws on text that is no number, so only well-formed
    // energies may be passed.
    const float energy = std::stof(energyText);
    const MethodMac mac = Mac(absorber, method, energy);
    // The line starts with the shortest form of the float and not with the text given: "5.0" is
    // expected back as "5".
    std::string line = ShortestNumber(energy);
    // Four commas and nothing after them: photo, coherent, incoherent and total are all empty, but
    // the energy keeps its line.
    if (!mac.value) return line + ",,,,\n";
    const MacValue& v = *mac.value;
    // The method table decides whether the parts are written, so a method that gains or loses its
    // parts there needs no change here.
    if (Row(method).givesParts)
      return line + "," + Nine(v.photo) + "," + Nine(v.coherent) + "," + Nine(v.incoherent) + "," + Nine(v.total) +
             "\n";
    // The same four commas as a line without a value, but here the last is followed by the total:
    // only the three parts are empty.
    return line + ",,,," + Nine(v.total) + "\n";
  }

  // Takes the emitter, line and absorber in the order of the compare command, so a test can pass
  // the same texts to both sides.
  MethodComparison Compare(const std::string& emitter, const std::string& line, const std::string& absorber) {
    return CompareMethods(p, emitter, line, Parse(absorber));
  }

  // A missing MAC becomes an empty string, which between two commas is the empty field the CSV
  // output has for it.
  static std::string Total(const MethodMac& mac) { return mac.value ? Nine(mac.value->total) : std::string(); }

};

TEST_F(CliScripts, EnergyWritesTheMacsOfEveryAbsorberForm) {
  // Each case pairs a way of writing an absorber with a method and energies: a symbol, formulas
  // with and without brackets, mass fractions, a hydrate. Cs at 1000 keV expects a line of empty
  // fields in the middle of an otherwise normal run, with exit status 0.
  const struct {
    std::string absorber;
    MacMethod method;
    std::vector<std::string> energies;
  } cases[] = {
      {"Fe", kMcMaster, {"6.4", "8", "20"}},
      {"Fe2O3", kMac30, {"1.5", "7.2"}},
      {"CaMg(CO3)2", kMacJta, {"1.74", "4"}},
      {"Fe:0.6994,O:0.3006", kMcMaster, {"6.4", "15"}},
      {"CuSO4*5H2O", kMcMaster, {"8.04"}},
      {"Fe2O3", kChantler, {"0.5249", "6.4"}},
      {"Cs", kElam, {"0.5249", "5.0", "1000"}},  // Elam's parts; none above its 800 keV
      {"W", kHenke, {"0.18", "29"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--method", kMethodKeys[Index(c.method)], "energy", c.absorber};
    args.insert(args.end(), c.energies.begin(), c.energies.end());
    std::string expected = kEnergyHeader;
    // One line per energy in the order of the arguments, all after a single header.
    for (const std::string& energy : c.energies) expected += EnergyLine(c.absorber, c.method, energy);

    const testing::CliRun r = Run(args);
    EXPECT_EQ(r.status, 0) << c.absorber << r.err;
    EXPECT_EQ(r.out, expected) << c.absorber;
  }
}

TEST_F(CliScripts, EnergiesAreEchoedInTheirShortestExactForm) {
  // At 6.4 neighbouring floats lie about 0.0000005 apart, so 6.4, 6.40 and 6.4000001 are one float
  // and are echoed alike. They still give three lines: equal energies aren't merged. "1e1" is read
  // as a number and written as 10.
  const testing::CliRun r = Run({"energy", "--no-header", "Fe", "6.4", "6.40", "6.4000001", "1e1", "0.125", "17.48"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> echoed;
  // Keeps the text before the first comma, the energy field, so this test doesn't depend on the
  // MACs.
  for (const std::string& line : testing::SplitLines(r.out)) echoed.push_back(line.substr(0, line.find(',')));
  EXPECT_THAT(echoed, ::testing::ElementsAre("6.4", "6.4", "6.4", "10", "0.125", "17.48"));
}

TEST_F(CliScripts, EnergiesComeFromStandardInputInPlaceOfTheDash) {
  // The inputs mix spaces, tabs, blank lines, a carriage return and a last line without a newline.
  // In {"1.5", "-", "20"} the energy read must land between the two typed ones. The byte-order
  // mark is a separate literal because "\xBF6" would be read as one hex escape.
  const struct {
    std::string input;
    std::vector<std::string> args;
    std::vector<std::string> same;  // the energies as arguments
  } cases[] = {
      {"6.4\n8 10\n", {"-"}, {"6.4", "8", "10"}},
      {"  6.4\t8\r\n\n10", {"-"}, {"6.4", "8", "10"}},
      {"6.4\n", {"1.5", "-", "20"}, {"1.5", "6.4", "20"}},
      {"\xEF\xBB\xBF" "6.4 8\n", {"-"}, {"6.4", "8"}},  // a byte-order mark first
  };
  for (const auto& c : cases) {
    // Both lists start from the command and absorber; args then gets the dash and same gets the
    // energies typed out.
    std::vector<std::string> args = {"energy", "Fe2O3"}, same = args;
    args.insert(args.end(), c.args.begin(), c.args.end());
    same.insert(same.end(), c.same.begin(), c.same.end());
    const testing::CliRun r = Run(args, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Run(same).out) << c.input;
    // The header and one line per energy. Without this count, two runs that both wrote nothing
    // would agree and pass.
    EXPECT_EQ(testing::SplitLines(r.out).size(), c.same.size() + 1);
  }
}

TEST_F(CliScripts, BadStandardInputIsAUsageErrorNamingTheLine) {
  const struct {
    std::string input;
    std::string reason;
  } cases[] = {
      {"6.4\n7 abc\n", "standard input line 2: \"abc\" is not a positive energy in keV"},
      {"\n\n 0\n", "standard input line 3: \"0\" is not a positive energy in keV"},
      {"6.4,8\n", "standard input line 1: \"6.4,8\" is not a positive energy in keV"},
      // A word is shown as a typed text is: readable, and never more than a line of it.
      {"6.4 \x1B[2J\n", "standard input line 1: \"<U+001B>[2J\" is not a positive energy in keV"},
      {std::string("1\n\0\0x\xE2\x80\xAE\n", 9),
       "standard input line 2: \"<U+0000><U+0000>x<U+202E>\" is not a positive energy in keV"},
      {"6.4\n\xFF" "7\n", "standard input line 2: \"<0xFF>7\" is not a positive energy in keV"},
      {std::string(300, '9'),
       "standard input line 1: \"" + std::string(40, '9') + "…\" is not a positive energy in keV"},
      {"", "standard input holds no energy"},
      {" \n\n", "standard input holds no energy"},
  };
  for (const auto& c : cases) {
    // One bad word refuses the whole run: even where a valid 6.4 comes first, no line and no
    // header is written.
    const testing::CliRun r = Run({"energy", "Fe", "-"}, c.input);
    EXPECT_EQ(r.status, 2) << c.input;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vexal-cli: " + c.reason + "\n" + kEnergyHint);
  }
}

// Below 1 keV McMaster has no value; MAC30's formula fails for uranium at the
// energy of C ka. Each reason is noted once, however many fields it empties.
TEST_F(CliScripts, APointWithoutValueIsEmptyAndItsReasonNotedOnce) {
  const testing::CliRun mcmaster = Run({"energy", "Fe2O3", "0.5", "0.7", "6.4", "--no-header"});
  // A point without a value isn't a failure: the exit status stays 0, and the reason goes to
  // standard error, which keeps the CSV readable by a script.
  EXPECT_EQ(mcmaster.status, 0);
  EXPECT_EQ(mcmaster.out, "0.5,,,,\n0.7,,,,\n" + EnergyLine("Fe2O3", kMcMaster, "6.4"));
  // Two energies, 0.5 and 0.7, are empty for the same reason, and the whole of standard error is a
  // single note.
  EXPECT_EQ(mcmaster.err, "vexal-cli: note: " + Mac("Fe2O3", kMcMaster, 0.5f).noValue + "\n");
  // Pins the wording itself, since the line above only compares the command's note with the
  // library's text.
  EXPECT_EQ(Mac("Fe2O3", kMcMaster, 0.5f).noValue, "McMaster has no value below 1 keV");

  // The failing energy is given twice, on either side of one that works: both of its lines must
  // stay in place, while the reason appears once.
  const testing::CliRun mac30 = Run({"--method", "mac30", "energy", "U", "0.2774", "6.4", "0.2774"});
  EXPECT_EQ(mac30.status, 0);
  EXPECT_EQ(mac30.out, kEnergyHeader + std::string("0.2774,,,,\n") + EnergyLine("U", kMac30, "6.4") + "0.2774,,,,\n");
  // MAC30 produces a note of its own even for the points that have a value, because three of their
  // fields are empty. It comes before the note on the failing energy.
  const std::string parts = "MAC30 gives the total alone, without photo, coherent and incoherent parts";
  EXPECT_EQ(mac30.err, "vexal-cli: note: " + parts + "\nvexal-cli: note: " + Mac("U", kMac30, 0.2774f).noValue + "\n");
}

TEST_F(CliScripts, CompareWritesALinePerMethodAndReferenceAndTheirMedianWithTheNotes) {
  const struct {
    std::string emitter, line, absorber;
  } cases[] = {{"Fe", "ka", "Fe2O3"}, {"O", "ka", "Fe2O3"}, {"Si", "ka", "CaMg(CO3)2"}};
  for (const auto& c : cases) {
    // One comparison supplies the rows, the median and the notes, so the expected text follows the
    // library whatever the shipped data hold.
    const MethodComparison want = Compare(c.emitter, c.line, c.absorber);
    const std::string energy = ShortestNumber(want.lineEnergy);
    // The spread belongs to the pair and not to one method, yet it is repeated in each calculator
    // method's row; it is empty when the library gives none.
    const std::string spread = want.spreadPercent ? Nine(*want.spreadPercent) : std::string();
    std::string expected =
        "method,kind,line_energy_keV,mac_cm2g,ratio_to_median,spread_percent,source,uncertainty_percent\n";
    // The calculator methods alone have a ratio and a spread. The closing two commas are the empty
    // source and uncertainty, which makes eight fields as in the header.
    for (int16_t m = 0; m < kCalculatorMethodCount; ++m)
      expected += std::string(kMethodKeys[m]) + ",method," + energy + "," + Total(want.methods[m]) + "," +
                  (want.ratioToMedian[m] ? Nine(*want.ratioToMedian[m]) : "") + "," + spread + ",,\n";
    // A reference row stops at its MAC; the four commas stand for ratio, spread, source and
    // uncertainty.
    for (int16_t m = kCalculatorMethodCount; m < kCalculatorMethodCount + kReferenceCount; ++m)
      expected += std::string(kMethodKeys[m]) + ",reference," + energy + "," + Total(want.methods[m]) + ",,,,\n";
    // Nothing measured for these pairs: the rule's value, with its basis and uncertainty.
    ASSERT_TRUE(want.recommended);
    // Ratio and spread are empty here, and the source column carries the basis of the value. That
    // text is expected without quotes, so it must hold no comma for the pairs chosen.
    expected += "recommended,recommended," + energy + "," + Nine(want.recommended->mac) + ",,," +
                want.recommended->basisText + "," + Nine(want.recommended->uncertaintyPercent) + "\n";
    // Read without a check: a pair added to the cases must have a median of its references.
    expected += "median,median," + energy + "," + Nine(*want.referenceMedian) + ",,,,\n";
    std::string notes;
    for (const std::string& note : want.notes) notes += "vexal-cli: note: " + note + "\n";

    const testing::CliRun r = Run({"compare", c.emitter, c.line, c.absorber});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, notes);
  }
  // Makes sure that at least one of the pairs has notes, so that the check of standard error isn't
  // only a comparison of empty texts.
  EXPECT_FALSE(Compare("O", "ka", "Fe2O3").notes.empty());
}

// EMPMAC.DAT's records for the pair follow the median, each with its source;
// its unreadable lines are noted.
TEST_F(CliScripts, CompareListsTheMeasuredMacsOfThePair) {
  testing::ScratchFolder folder;
  // The data files are copied to a scratch folder, so that the records written there don't touch
  // the shipped data. The returned path ends in a separator, as file names are appended to it
  // directly.
  const std::string program = folder.CopyFilesOf(testing::DataPath());
  folder.Write("EMPMAC.DAT", "# ours\nO,ka,Fe,4100,our SX100\no,KA,FE,3990.5,\"Smith, 1999\"\nO,ka,Ni,1,x\nO,ka\n");
  const testing::CliRun r = testing::RunCliWithInput({"--program-folder", program, "compare", "O", "ka", "Fe", "--no-header"}, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testing::SplitLines(r.out);
  // Without the header: seven method rows, the median and three measured rows make 11. The
  // recommended value is therefore at index 6, the median at 7 and the measured rows at 8 to 10.
  ASSERT_EQ(lines.size(), 11u);
  // The recommended MAC is the mean of the two records from the file, (4100 + 3990.5) / 2 =
  // 4045.25; the literature value 3630 doesn't enter it. The basis names both sources and so
  // contains a comma, which is why the field is quoted.
  EXPECT_EQ(lines[6], "recommended,recommended,0.5249,4045.25,,,\"measured, our SX100 and Smith, 1999\",3");
  EXPECT_EQ(lines[8], "measured,measured,0.5249,4100,,,our SX100,");
  EXPECT_EQ(lines[9], "measured,measured,0.5249,3990.5,,,\"Smith, 1999\",");
  EXPECT_EQ(lines[10], "measured,literature,0.5249,3630,,,Bastin & Heijligers 1985-1989,");
  // The unreadable line goes to the log, which compare writes to standard error, once.
  const std::string skipped =
      "Line 5 of " + program + "EMPMAC.DAT is skipped: five fields are needed: emitter, line, absorber, MAC, source\n";
  ASSERT_THAT(r.err, HasSubstr(skipped));
  // The first and the last occurrence are at the same place, so the message appears exactly once.
  EXPECT_EQ(r.err.find(skipped), r.err.rfind(skipped));

  const Json json = Json::parse(
      testing::RunCliWithInput({"--program-folder", program, "--format", "json", "compare", "O", "ka", "Fe"}, "").out);
  // The same three values in the same order as in the CSV, the file's records before the
  // literature. In JSON a flag tells the two kinds apart, where the CSV uses the kind column.
  EXPECT_EQ(json["measured"], Json::parse(R"([{"mac_cm2g": 4100, "source": "our SX100", "literature": false},
                                               {"mac_cm2g": 3990.5, "source": "Smith, 1999", "literature": false},
                                               {"mac_cm2g": 3630, "source": "Bastin & Heijligers 1985-1989",
                                                "literature": true}])"));
}

// The references are for comparing: the calculator's own requests take a method.
TEST_F(CliScripts, MacAndRangeRefuseAReference) {
  // elam is a known method, so the refusal must say that it is a reference and name the three
  // methods accepted, not call it unknown. Only the start of the error text is compared, up to the
  // end of that sentence.
  for (const char* command : {"mac", "range"}) {
    const testing::CliRun r = Run({"--method", "elam", command, "Fe", "ka", "Fe"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, StartsWith(std::string("vexal-cli: \"elam\" is a reference, which ") + command +
                                  " does not take: it takes mcmaster, mac30 or macjta\n"));
  }
}

TEST_F(CliScripts, TableIsAMatrixOfLinesByAbsorbers) {
  const std::vector<std::string> lines = {"Fe ka", "Si ka"};
  const std::vector<std::string> absorbers = {"Fe", "SiO2", "Fe:0.6994,O:0.3006"};
  // Indexed by line, then by absorber, like the matrix the command writes. The row lambda below
  // reads it, so it has to be filled first.
  std::vector<std::vector<MethodComparison>> want;
  for (const std::string& line : lines) {
    // emplace_back returns a reference to the new row. It stays valid because the outer vector
    // doesn't grow again until the row is complete.
    auto& row = want.emplace_back();
    for (const std::string& absorber : absorbers)
      row.push_back(Compare(line.substr(0, line.find(' ')), line.substr(line.find(' ') + 1), absorber));
  }
  // The energy depends on the line alone, so it is taken from the first absorber's comparison. The
  // method column is present only when several methods share the table; without it the energy is
  // followed directly by the MACs.
  const auto row = [&](std::size_t i, MacMethod method, bool methodColumn) {
    std::string text = lines[i] + "," + ShortestNumber(want[i][0].lineEnergy) +
                       (methodColumn ? std::string(",") + kMethodKeys[Index(method)] : "");
    for (const MethodComparison& c : want[i]) text += "," + Total(c.methods[method]);
    return text + "\n";
  };

  // The semicolon after SiO2 starts the third absorber, whose own comma joins its two fractions.
  // In the header that absorber must be quoted, or its comma would add a column. The method is
  // given in capitals and after the command.
  const testing::CliRun macjta =
      Run({"table", "--lines", "Fe ka,Si ka", "--absorbers", "Fe,SiO2;Fe:0.6994,O:0.3006", "--method", "MACJTA"});
  EXPECT_EQ(macjta.status, 0) << macjta.err;
  EXPECT_EQ(macjta.out,
            "line,energy_keV,Fe,SiO2,\"Fe:0.6994,O:0.3006\"\n" + row(0, kMacJta, false) + row(1, kMacJta, false));

  // Repeated options add up; with all, every line has a row per method and reference.
  const testing::CliRun all = Run({"table", "--method", "all", "--lines", "Fe ka", "--lines", "Si ka", "--absorbers",
                                   "Fe,SiO2", "--absorbers", "Fe:0.6994,O:0.3006", "--no-header"});
  EXPECT_EQ(all.status, 0) << all.err;
  std::string expected;
  // The line is the outer loop: the rows of Fe ka for all methods come first, then those of Si ka.
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (const MethodInfo& method : kMethods) expected += row(i, method.method, true);
  EXPECT_EQ(all.out, expected);
}

// U ka lies above 20 kV, the shipped KiloVolts: refused for its overvoltage
// unless --kv raises the operating voltage.
TEST_F(CliScripts, TheLinesAreCheckedAgainstTheVoltageOfKv) {
  // compare and table take the line in different ways, as arguments and as a list, and both must
  // apply the same check.
  const std::vector<std::vector<std::string>> commands = {{"compare", "U", "ka", "Fe"},
                                                          {"table", "--lines", "U ka", "--absorbers", "Fe"}};
  for (const auto& command : commands) {
    const testing::CliRun refused = Run(command);
    // Status 1, not 2: the command line is well formed and the refusal comes from checking the
    // element against the voltage. No part of a result may have been written by then.
    EXPECT_EQ(refused.status, 1) << command[0];
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, StartsWith("Warning: ElementCheckXray: Error: Overvoltage of U ka, edge energy  115.602 KeV"));
    // 150 kV lies above the edge energy of 115.602 keV, so the same command then succeeds.
    std::vector<std::string> raised = {"--kv", "150"};
    raised.insert(raised.end(), command.begin(), command.end());
    const testing::CliRun done = Run(raised);
    EXPECT_EQ(done.status, 0) << command[0] << done.err;
    EXPECT_THAT(done.out, HasSubstr(",98.434"));  // the line's energy, keV
  }
}

TEST(CliAbsorberList, CommasAndSemicolonsSeparateButMassFractionsStayWhole) {
  // Neighbouring Element:fraction items joined by commas make one absorber; a semicolon or an item
  // without a fraction ends it. So "Fe:0.7,O:0.3,SiO2,Cu" gives three absorbers, and two
  // mass-fraction absorbers in a row need the semicolon. Spaces around an item are dropped, and
  // empty items between separators yield nothing.
  const struct {
    std::string list;
    std::vector<std::string> absorbers;
  } cases[] = {
      {"Fe,SiO2,Fe2O3", {"Fe", "SiO2", "Fe2O3"}},
      {"Fe:0.6994,O:0.3006", {"Fe:0.6994,O:0.3006"}},
      {"Fe2O3, Fe:0.7,O:0.3 ;Si:0.47,O:0.53", {"Fe2O3", "Fe:0.7,O:0.3", "Si:0.47,O:0.53"}},
      {"Fe:0.7,O:0.3,SiO2,Cu", {"Fe:0.7,O:0.3", "SiO2", "Cu"}},
      {" ;Fe,, ;", {"Fe"}},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::SplitAbsorbers(c.list), c.absorbers) << c.list;
}

TEST_F(CliScripts, JsonHoldsTheSameValues) {
  const Json energy = Json::parse(Run({"energy", "Fe2O3", "0.5", "6.4", "--format", "json"}).out);
  EXPECT_EQ(energy["absorber"], "Fe2O3");
  EXPECT_EQ(energy["method"], "mcmaster");
  ASSERT_EQ(energy["points"].size(), 2u);
  const Json& below = energy["points"][0];
  EXPECT_EQ(below["energy_keV"], 0.5);
  // An absent value is null and its reason stands in the point itself under no_value, so a script
  // needn't read the notes on standard error.
  EXPECT_TRUE(below["total_cm2g"].is_null());
  EXPECT_TRUE(below["photo_cm2g"].is_null());
  EXPECT_EQ(below["no_value"], "McMaster has no value below 1 keV");
  const Json& point = energy["points"][1];
  // Compared as a double on purpose: the document must hold 6.4 as written, not the longer decimal
  // expansion of the float 6.4f.
  EXPECT_EQ(point["energy_keV"], 6.4);
  const MacValue want = *Mac("Fe2O3", kMcMaster, 6.4f).value;
  EXPECT_EQ(AsFloat(point["photo_cm2g"]), want.photo);
  EXPECT_EQ(AsFloat(point["coherent_cm2g"]), want.coherent);
  EXPECT_EQ(AsFloat(point["incoherent_cm2g"]), want.incoherent);
  EXPECT_EQ(AsFloat(point["total_cm2g"]), want.total);
  // The key exists only for a point without a value; it isn't present and empty.
  EXPECT_FALSE(point.contains("no_value"));

  const Json compare = Json::parse(Run({"--format", "JSON", "compare", "O", "ka", "Fe2O3"}).out);
  const MethodComparison c = Compare("O", "ka", "Fe2O3");
  EXPECT_EQ(compare["emitter"], "O");
  EXPECT_EQ(compare["absorber"], "Fe2O3");
  EXPECT_EQ(AsFloat(compare["line_energy_keV"]), c.lineEnergy);
  // The array follows the numbering of the methods, so one index serves the JSON, the key list and
  // the library's comparison. A method without a value must still have its entry, with null and
  // the reason.
  for (int16_t m = 0; m < kMethodCount; ++m) {
    const Json& method = compare["methods"][static_cast<std::size_t>(m)];
    EXPECT_EQ(method["method"], kMethodKeys[m]);
    if (c.methods[m].value) {
      EXPECT_EQ(AsFloat(method["mac_cm2g"]), c.methods[m].value->total);
    } else {
      EXPECT_TRUE(method["mac_cm2g"].is_null());
      EXPECT_EQ(method["no_value"], c.methods[m].noValue);
    }
  }
  EXPECT_EQ(compare["methods"].size(), 7u);
  EXPECT_EQ(compare["methods"][2]["kind"], "method");
  EXPECT_EQ(compare["methods"][4]["kind"], "reference");
  // Ratios, the spread and the median are checked within a tolerance, since they pass through
  // decimal text; the MACs above are narrowed to float and compared exactly.
  EXPECT_NEAR(compare["methods"][2]["ratio_to_median"].get<double>(), *c.ratioToMedian[kMacJta], 1e-6);
  EXPECT_EQ(compare["methods"][2]["outside_band"], c.outsideBand[kMacJta]);
  // A reference has no ratio, so the key is left out, where the CSV has an empty field.
  // off_median, checked next, exists for references too.
  EXPECT_FALSE(compare["methods"][4].contains("ratio_to_median"));
  EXPECT_EQ(compare["methods"][2]["off_median"], c.offMedian[kMacJta]);
  EXPECT_EQ(compare["methods"][4]["off_median"], c.offMedian[kElam]);
  EXPECT_NEAR(compare["references_median_cm2g"].get<double>(), *c.referenceMedian, 1e-3);
  // With nothing measured for the pair the key is still there, holding an empty array, so a script
  // can loop over it without a test.
  EXPECT_EQ(compare["measured"], Json::array());
  EXPECT_NEAR(compare["spread_percent"].get<double>(), *c.spreadPercent, 1e-6);
  EXPECT_EQ(compare["spread_high"], c.spreadHigh);
  EXPECT_EQ(compare["nearest_edge"]["label"], c.nearestEdge->label);
  EXPECT_EQ(AsFloat(compare["nearest_edge"]["distance_eV"]), c.edgeDistanceEv);
  EXPECT_EQ(compare["edge_near"], c.edgeNear);
  EXPECT_EQ(compare["notes"].get<std::vector<std::string>>(), c.notes);

  const Json table = Json::parse(
      Run({"table", "--lines", "Fe ka;Si ka", "--absorbers", "Fe;SiO2", "--method=all", "--format=json"}).out);
  EXPECT_EQ(table["method"], "all");
  EXPECT_EQ(table["absorbers"], Json({"Fe", "SiO2"}));
  ASSERT_EQ(table["rows"].size(), 14u);
  // 14 rows are two lines of seven methods: i < 7 selects the line and i % 7 the method. Row 9,
  // for example, is Si ka with method 2, macjta.
  for (std::size_t i = 0; i < 14; ++i) {
    const Json& row = table["rows"][i];
    EXPECT_EQ(row["line"], i < 7 ? "Fe ka" : "Si ka");
    EXPECT_EQ(row["method"], kMethodKeys[i % 7]);
    const MethodComparison inFe = Compare(i < 7 ? "Fe" : "Si", "ka", "Fe");
    const MethodComparison inSilica = Compare(i < 7 ? "Fe" : "Si", "ka", "SiO2");
    EXPECT_EQ(AsFloat(row["energy_keV"]), inFe.lineEnergy);
    // The values are read without a check, so the lines and absorbers of this table must be ones
    // for which all seven methods have a MAC.
    EXPECT_EQ(AsFloat(row["mac_cm2g"][0]), inFe.methods[i % 7].value->total);
    EXPECT_EQ(AsFloat(row["mac_cm2g"][1]), inSilica.methods[i % 7].value->total);
  }
}

TEST_F(CliScripts, OptionsGoOnEitherSideOfTheCommandAndMethodsInAnyCase) {
  const testing::CliRun reference = Run({"--method", "mac30", "--no-header", "energy", "Fe2O3", "6.4", "8"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  // The orders put options after the arguments, between the command and its absorber, and between
  // two energies, with the value both as a separate word and after "=". The energies must keep
  // their own order throughout.
  const std::vector<std::vector<std::string>> orders = {
      {"energy", "Fe2O3", "6.4", "8", "--method", "MAC30", "--no-header"},
      {"--no-header", "energy", "--method=Mac30", "Fe2O3", "6.4", "8"},
      {"energy", "Fe2O3", "--method", "mAc30", "6.4", "--no-header", "8"},
  };
  for (const auto& args : orders) {
    const testing::CliRun r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, reference.out) << ::testing::PrintToString(args);
  }
}

TEST_F(CliScripts, RefusedAbsorbersAndLinesExitWithOneAndWriteNoResult) {
  // The exact text of the element check's warning, with its padded channel and sample numbers; the
  // spaces are part of the comparison.
  const std::string badEmitter =
      "Warning: ElementCheckElement: Element Xx is not a legal element on channel  1 for sample St    0 \n";
  // Positions in a formula count from 1: in Fe2OXx the characters F, e, 2 and O take 1 to 4, so Xx
  // starts at 5. In a list of absorbers the message quotes only the one that failed. The longer
  // parser messages are taken from ParseAbsorber itself, so rewording them there doesn't break
  // this test.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"energy", "Fe2OXx", "6.4"},
       "vexal-cli: the absorber \"Fe2OXx\": Unknown element symbol \"Xx\" at position 5\n"},
      {{"table", "--lines", "Fe ka", "--absorbers", "Fe;Fe:0.5,O:0.3"},
       "vexal-cli: the absorber \"Fe:0.5,O:0.3\": " + ParseAbsorber(p.elements, "Fe:0.5,O:0.3").error + "\n"},
      {{"compare", "Fe", "ka", "CaMg(CO3"},
       "vexal-cli: the absorber \"CaMg(CO3\": " + ParseAbsorber(p.elements, "CaMg(CO3").error + "\n"},
      {{"compare", "Xx", "ka", "Fe"}, badEmitter},
      // The first line has its values, but nothing is written.
      {{"table", "--lines", "Fe ka,Xx ka", "--absorbers", "Fe"}, badEmitter},
      {{"plot", "Fe2OXx", "--out", DataFolder() + "refused.svg"},
       "vexal-cli: the absorber \"Fe2OXx\": Unknown element symbol \"Xx\" at position 5\n"},
  };
  for (const auto& c : cases) {
    const testing::CliRun r = Run(c.args);
    // Status 1 separates input that was understood but refused from a usage error, which exits
    // with 2 and adds a usage line.
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // The refused plot must not leave a file behind either, not even an empty one.
  EXPECT_FALSE(fs::exists(DataFolder() + "refused.svg"));
}

TEST(CliUsage, ErrorsExitWithTwoTheReasonAndTheCommandsUsage) {
  const std::string energy = kEnergyHint;
  const std::string table =
      "usage: vexal-cli [OPTIONS] table --lines LINES --absorbers ABSORBERS  (vexal-cli table --help for more)\n";
  const std::string plot =
      "usage: vexal-cli [OPTIONS] plot ABSORBER --out FILE [--from KEV] [--to KEV] [--line EMITTER LINE]  "
      "(vexal-cli plot --help for more)\n";
  const std::string program = "usage: vexal-cli [OPTIONS] COMMAND [ARGS]  (vexal-cli --help for more)\n";
  // The usage line after the reason depends on how far the parsing got: without a known command it
  // is the program's, otherwise the one of the command given. This holds for an unknown option
  // too, and for a shared option such as --format with a wrong value.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"frobnicate"}, "vexal-cli: unknown command \"frobnicate\"\n" + program},
      {{"--debug"}, "vexal-cli: no command given\n" + program},
      {{"energy", "Fe"}, "vexal-cli: KEV is required\n" + energy},
      {{"energy", "Fe", "6.4", "abc"}, "vexal-cli: \"abc\" is not a positive energy in keV\n" + energy},
      // A sign before no digit is no option: the energy is named, not missing.
      {{"energy", "Fe", "-inf"}, "vexal-cli: \"-inf\" is not a positive energy in keV\n" + energy},
      {{"energy", "Fe", "6.4", "-nan", "--no-header"}, "vexal-cli: \"-nan\" is not a positive energy in keV\n" + energy},
      {{"energy", "Fe", "-.5"}, "vexal-cli: \"-.5\" is not a positive energy in keV\n" + energy},
      {{"energy", "Fe", "-", "-"}, "vexal-cli: standard input (\"-\") can be read once\n" + energy},
      {{"--method", "all", "energy", "Fe", "6.4"},
       "vexal-cli: --method all is for table; energy takes one method\n" + energy},
      {{"energy", "Fe", "6.4", "--method", "heinrich"}, "vexal-cli: unknown method \"heinrich\"\n" + energy},
      {{"energy", "Fe", "6.4", "--format", "xml"}, "vexal-cli: unknown format \"xml\" (csv or json)\n" + energy},
      // An option that no command takes: the usage of the command it was given to.
      {{"energy", "Fe", "6.4", "--frob"}, "vexal-cli: The following argument was not expected: --frob\n" + energy},
      {{"mac", "Fe", "ka", "Fe", "Cu"},
       "vexal-cli: unexpected argument \"Cu\"\nusage: vexal-cli [OPTIONS] mac EMITTER LINE ABSORBER  (vexal-cli mac "
       "--help for more)\n"},
      {{"table", "--lines", "Fe ka"}, "vexal-cli: --absorbers is required\n" + table},
      {{"table", "--lines", "Fe", "--absorbers", "Fe"},
       "vexal-cli: \"Fe\" in --lines is not an emitter and a line, as in \"Fe ka\"\n" + table},
      {{"table", "--lines", " , ", "--absorbers", "Fe"}, "vexal-cli: --lines names no line\n" + table},
      {{"plot", "Fe"}, "vexal-cli: --out is required\n" + plot},
      {{"plot", "Fe", "--out", "chart.pdf"},
       "vexal-cli: --out chart.pdf: the file name must end in .svg or .png\n" + plot},
      {{"plot", "Fe", "--out", "chart.svg", "--from", "5", "--to", "2"},
       "vexal-cli: the plot must end (--to) above its start (--from)\n" + plot},
      {{"plot", "Fe", "--out", "chart.svg", "--to", "0"},
       "vexal-cli: --to: \"0\" is not a positive energy in keV\n" + plot},
  };
  for (const auto& c : cases) {
    // RunCli is called in this process with new streams for each case, so no text carries over
    // from the case before and no executable is started.
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli(c.args, out, err), 2) << ::testing::PrintToString(c.args);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), c.err);
  }
}

TEST(CliUsage, EveryCommandHasItsOwnHelp) {
  for (const cli::Command& command : cli::Commands()) {
    // Both spellings must work although the required arguments are absent: a request for help
    // comes before the check for them, and exits with 0 on standard output.
    for (const char* flag : {"-h", "--help"}) {
      std::ostringstream out, err;
      EXPECT_EQ(cli::RunCli({std::string(command.name), flag}, out, err), 0);
      EXPECT_THAT(out.str(), StartsWith("usage: vexal-cli [OPTIONS] " + std::string(command.name)));
      EXPECT_EQ(err.str(), "");
    }
  }
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli({"-h"}, out, err), 0);
  EXPECT_THAT(out.str(), StartsWith("usage: vexal-cli [OPTIONS] COMMAND [ARGS]\n"));
  for (const cli::Command& command : cli::Commands())
    EXPECT_THAT(out.str(), HasSubstr("\n  " + std::string(command.name) + " "));
}

// The first line of `text` from `from` on that begins with `start`; empty when none does.
std::string LineStarting(const std::string& text, const std::string& start, std::size_t from = 0) {
  // substr throws when its start lies past the end, so a failed find, npos, is clamped to the size
  // and gives an empty text. When `from` falls inside a line, the rest of that line counts as the
  // first one.
  std::istringstream lines(text.substr(std::min(from, text.size())));
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(start)) return line;
  // The tests use this empty result as the sign that a help text doesn't show an option.
  return "";
}

// An option as the help shows it at the start of its line: "--out FILE", "KEV|-".
std::string Label(const cli::OptionSpec& o) {
  // A name without a leading dash is a positional argument. It is shown by its value text when it
  // has one, and otherwise by its name.
  if (!o.name.starts_with('-')) return std::string(o.value.empty() ? o.name : o.value);
  // The table holds the two spellings joined by a bare comma, while the help prints a space after
  // it.
  if (o.name == "-h,--help") return "-h, --help";
  return std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
}

// The first words of a description, as far as its first line surely holds them.
std::string Opening(std::string_view help) { return std::string(help.substr(0, help.find(' ', 20))); }

// Every command of the table is in the whole help with its synopsis, its
// summary and each of its options on a line of its own with its description,
// and every shared option with its description and the commands it concerns.
TEST(CliUsage, TheWholeHelpShowsEveryCommandOfTheTableWithItsOptions) {
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunCli({"--help"}, out, err), 0);
  const std::string help = out.str();
  // Each command's name appears twice in the help, in the list of commands and again above its
  // options. This position separates the two, so that the search for a command's block can't stop
  // at the list.
  const std::size_t options = help.find("\nArguments and options of each command:\n");
  ASSERT_NE(options, std::string::npos);
  for (const cli::Command& c : cli::Commands()) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_THAT(LineStarting(help, "  " + std::string(c.name) + " "), EndsWith(std::string(c.summary)));
    // Its block among the commands' options.
    const std::size_t block = help.find("\n  " + std::string(c.name), options);
    ASSERT_NE(block, std::string::npos);
    for (const cli::OptionSpec& o : c.options) {
      // Options of a command are indented by four spaces and searched from its block on, while the
      // shared options further down are matched with two. The two spaces after the label keep an
      // option from matching a longer one that begins alike.
      const std::string line = LineStarting(help, "    " + Label(o) + "  ", block);
      EXPECT_THAT(line, HasSubstr("  " + Opening(o.help))) << Label(o);
    }
  }
  // The shared options are searched in the whole text, since they belong to no command's block.
  for (const cli::SharedOptionSpec& s : cli::SharedOptionSpecs())
    EXPECT_THAT(LineStarting(help, "  " + Label(s.option) + " "), HasSubstr(" " + Opening(s.option.help)));
  EXPECT_THAT(help, HasSubstr("\n  mac EMITTER LINE ABSORBER\n"
                              "    EMITTER   the emitting element, in any letter case: Fe, fe\n"
                              "    LINE      its X-ray line: ka, kb, la, lb, ma or mb\n"));
  EXPECT_THAT(help, HasSubstr("\n  startup: none\n"));
  // The commands an option concerns come from the table.
  EXPECT_EQ(LineStarting(help, "  --format csv|json "),
            "  --format csv|json     for energy, compare and table: CSV lines (the default) or one JSON document");
}

// A command's help shows its own arguments and options and the shared options
// it takes, and no option of another command.
TEST(CliUsage, ACommandsHelpShowsItsOwnOptionsAndTheSharedOnesItTakes) {
  // These options are shown in every command's help, even for startup, which takes none of the
  // others.
  const std::vector<std::string> always = {"--program-folder", "--debug", "-h,--help", "--version"};
  const struct {
    std::string command;
    std::vector<std::string> shared;  // beside `always`
  } cases[] = {
      {"startup", {}},
      {"mac", {"--method", "--kv"}},
      {"range", {"--method", "--kv"}},
      {"energy", {"--method", "--format", "--no-header"}},
      {"compare", {"--method", "--kv", "--format", "--no-header"}},
      {"table", {"--method", "--kv", "--format", "--no-header"}},
      {"plot", {"--method", "--kv"}},
  };
  // A command added to the table fails here until it gets its own row of expected shared options.
  ASSERT_EQ(std::size(cases), cli::Commands().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunCli({c.command, "--help"}, out, err), 0);
    const std::string help = out.str();
    const cli::Command* command = cli::FindCommand(c.command);
    ASSERT_NE(command, nullptr);
    for (const cli::OptionSpec& o : command->options)
      EXPECT_THAT(LineStarting(help, "  " + Label(o) + "  "), HasSubstr("  " + Opening(o.help)));
    // Options are matched by name: several commands may have an argument called the same, and its
    // presence is then no leak from the other command.
    const auto own = [&](const cli::OptionSpec& o) {
      return std::ranges::any_of(command->options, [&](const cli::OptionSpec& mine) { return mine.name == o.name; });
    };
    for (const cli::Command& other : cli::Commands()) {
      for (const cli::OptionSpec& o : other.options) {
        if (own(o)) continue;
        EXPECT_EQ(LineStarting(help, "  " + Label(o) + " "), "") << o.name << " of " << other.name;
      }
    }
    // Collects the shared options actually shown and compares the whole set, so one too many fails
    // as well as one too few. The order in the help is left open.
    std::vector<std::string> shown;
    for (const cli::SharedOptionSpec& s : cli::SharedOptionSpecs())
      if (!LineStarting(help, "  " + Label(s.option) + " ").empty()) shown.emplace_back(s.option.name);
    std::vector<std::string> expected = always;
    expected.insert(expected.end(), c.shared.begin(), c.shared.end());
    EXPECT_THAT(shown, ::testing::UnorderedElementsAreArray(expected));
    // The paragraph on absorbers where the command takes formulas.
    EXPECT_EQ(help.find("An ABSORBER is a chemical formula") != std::string::npos,
              command->Takes(cli::use::kAbsorbers));
  }
}

// The layout: the usage line from the table, the options in a column, a long
// description wrapped under its column, and no line of any help over 112
// characters.
TEST(CliUsage, HelpTextsAreLaidOutInColumnsWithinTheLineWidth) {
  std::ostringstream plot, table, err;
  ASSERT_EQ(cli::RunCli({"plot", "-h"}, plot, err), 0);
  // The column is set by the longest label: "--line EMITTER LINE" has 19 characters, and with two
  // spaces before and two after, the descriptions start after 23.
  EXPECT_THAT(plot.str(),
              StartsWith("usage: vexal-cli [OPTIONS] plot ABSORBER --out FILE [--from KEV] [--to KEV] [--line EMITTER "
                         "LINE]\n"
                         "  ABSORBER             the absorber: a formula, an element or mass fractions (below)\n"
                         "  --out FILE           the file to write: SVG or PNG by its extension (.svg, .png)\n"
                         "  --from KEV           the energy the chart starts at (default: 1 keV)\n"
                         "  --to KEV             the energy the chart ends at (default: 20 keV)\n"
                         "  --line EMITTER LINE  marks the energy of the emitter's line: --line Fe ka\n"
                         "The chart of the plot window"));
  ASSERT_EQ(cli::RunCli({"table", "--help"}, table, err), 0);
  // The label "--absorbers ABSORBERS" has 21 characters, so the wrapped lines are indented by 25
  // spaces to stand under the description's start.
  EXPECT_THAT(table.str(),
              HasSubstr("\n  --absorbers ABSORBERS  absorbers, \"Fe,SiO2,Fe2O3\" (separated by \",\" or \";\"); "
                        "Element:fraction items next to\n"
                        "                         one another form one mass-fraction absorber, so two of those are "
                        "separated by \";\":\n"
                        "                         \"Fe2O3;Fe:0.7,O:0.3;Si:0.47,O:0.53\"\nBoth options"));
  for (const cli::Command& c : cli::Commands()) {
    std::ostringstream out;
    ASSERT_EQ(cli::RunCli({std::string(c.name), "--help"}, out, err), 0);
    std::istringstream lines(out.str());
    // size() counts bytes, so a character outside ASCII in a help text would count as more than
    // one towards the 112.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 112u) << c.name << ": " << line;
  }
}

// The module is looked for in the executable's own folder. A build without it skips the chart test
// instead of failing it.
bool PlotModuleBuilt() { return fs::exists(fs::path(VEXAL_CLI).parent_path() / "vexal-cli-plot.so"); }

TEST_F(CliScripts, PlotWritesTheChartAsSvgAndPng) {
  if (!PlotModuleBuilt()) GTEST_SKIP() << "the plot module is not built";
  const std::string svg = DataFolder() + "Fe2O3.svg";
  // --line takes two words, the emitter and the line, and must leave the next word to be read as
  // an option.
  const testing::CliRun drawn = Run({"plot", "Fe2O3", "--line", "Fe", "ka", "--out", svg});
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(drawn.out, "");
  EXPECT_EQ(drawn.err, "");
  // An SVG keeps its labels as text, so the edges and the marker can be searched for. The K edge
  // of oxygen lies near 0.5 keV, below the default start of 1 keV, so its label must be absent
  // although Fe2O3 contains oxygen.
  const std::string text = testing::ReadFile(svg);
  EXPECT_THAT(text, HasSubstr("<svg"));
  EXPECT_THAT(text, HasSubstr("Fe K"));   // the edge inside 1 to 20 keV
  EXPECT_THAT(text, HasSubstr("Fe ka"));  // the line marker
  EXPECT_THAT(text, ::testing::Not(HasSubstr("O K")));

  // The extension is in capitals: the format is chosen without regard to letter case.
  const std::string png = DataFolder() + "Fe2O3.PNG";
  const testing::CliRun png2 = Run({"plot", "--from", "0.4", "--to", "2", "Fe2O3", "--out", png});
  EXPECT_EQ(png2.status, 0) << png2.err;
  const std::string image = testing::ReadFile(png);
  EXPECT_GT(image.size(), 1000u);
  // The eight bytes that open every PNG file, which show that the format followed the file name.
  EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");

  // A relative name is taken from the working folder, not the program folder.
  const std::string relative = "vexal-cli-plot-test.svg";
  const testing::CliRun here = Run({"plot", "Fe", "--out", relative});
  EXPECT_EQ(here.status, 0) << here.err;
  // The started process shares the test's working folder, so the relative name means the same file
  // on both sides.
  EXPECT_TRUE(fs::exists(relative));
  EXPECT_FALSE(fs::exists(DataFolder() + relative));
  // Left in place, the file would let a later run pass its exists check without any chart being
  // written.
  fs::remove(relative);

  // The folder doesn't exist, so opening the file fails after the arguments were accepted: status
  // 1, not 2. Only the start is compared, as the reason after the path comes from the system.
  const testing::CliRun unwritable = Run({"plot", "Fe", "--out", "/nonexistent/folder/chart.svg"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_THAT(unwritable.err, StartsWith("vexal-cli: Cannot write /nonexistent/folder/chart.svg: "));
}

// A table by one method reads that method's data file alone: damaged files
// of the other two methods change nothing.
TEST_F(CliScripts, TableByOneMethodReadsNoOtherMethodsFile) {
  testing::ScratchFolder damaged;
  const std::string folder = damaged.CopyFilesOf(testing::DataPath());
  // Opening the stream truncates the copied file, and the temporary stream closes at the end of
  // the statement, so the damaged text is on disk before the command runs.
  for (const char* other : {"LINES.DAT", "LINES2.DAT"}) std::ofstream(folder + other) << "not a data file\n";
  const std::vector<std::string> table = {"table", "--method", "mcmaster", "--lines", "Fe ka", "--absorbers", "SiO2"};
  std::vector<std::string> there = {"--program-folder", folder};
  there.insert(there.end(), table.begin(), table.end());
  const testing::CliRun r = testing::RunCliWithInput(there, "");
  EXPECT_EQ(r.status, 0) << r.err;
  // The same command run on the undamaged data is the yardstick; reading either damaged file would
  // show as an error or as different text.
  EXPECT_EQ(r.out, Run(table).out);
}

// A vexal-cli without its module beside it: plot says which file it missed;
// the other commands never look for it.
TEST_F(CliScripts, PlotWithoutTheModuleNamesIt) {
  testing::ScratchFolder elsewhere;
  const std::string copy = elsewhere.ProgramPath() + "vexal-cli";
  // Only the executable is copied. The data still come from the usual folder through
  // --program-folder, so the module is the one thing this copy lacks.
  fs::copy_file(VEXAL_CLI, copy);
  const std::string module = elsewhere.ProgramPath() + "vexal-cli-plot.so";
  const testing::CliRun plot = testing::RunCliProcess(
      {"--program-folder", DataFolder(), "plot", "Fe", "--out", elsewhere.ProgramPath() + "a.svg"}, {}, copy);
  EXPECT_EQ(plot.status, 1);
  EXPECT_EQ(plot.out, "");
  // The text after the second mention of the module's path is the dynamic loader's own message, so
  // this comparison is tied to its wording on Linux.
  EXPECT_EQ(plot.err, "vexal-cli: the plot module " + module + " could not be loaded: " + module +
                          ": cannot open shared object file: No such file or directory\n");
  // The same copy must give the usual output for energy, which shows that the module is loaded
  // when plot needs it and not at the program's start.
  const testing::CliRun energy = testing::RunCliProcess({"--program-folder", DataFolder(), "energy", "Fe", "6.4"}, {}, copy);
  EXPECT_EQ(energy.status, 0) << energy.err;
  EXPECT_EQ(energy.out, Run({"energy", "Fe", "6.4"}).out);
}

}  // namespace
}  // namespace vexal
