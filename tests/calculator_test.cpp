// MAC requests end to end on the shipped program folder: the request checks,
// the result grid and log lines, the method dispatch and the range table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/range.h"
#include "calc/request.h"
#include "io/disk_log.h"
#include "program.h"
#include "shipped_program.h"
#include "test_paths.h"


namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs MAC requests through VexalCalculate and VexalCalculateRange on a loaded program folder and
// compares what they leave behind: the cells of calc.Grid1, the messages the platform recorded,
// ErrorFlag and the logged lines. Logged text can be in two places, the platform's log view and
// PendingLogText, so the fixture's Log joins them in that order and LogLines cuts the result at
// its CR LF pairs. The tests for missing data files load the program again from a scratch copy of
// the folder that lacks the file.
std::vector<std::string> LogLines(const std::string& pending) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = pending.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(pending.substr(start, end - start));
  EXPECT_EQ(start, pending.size()) << "every logged line ends in CR LF";
  return lines;
}

// A program on a program folder with crystals and elements read, as after start-up.
class Calculator : public testing::ShippedProgramTest {
 protected:
  // The shipped program folder copied, without the files named.
  std::string FolderWithout(std::initializer_list<std::string> missing) {
    return scratch.CopyFilesOf(testing::DataPath(), missing);
  }

  // Everything logged: what reached the log view and what still waits.
  std::vector<std::string> Log() const { return LogLines(platform.log.text + p->log.PendingLogText); }

  // As a member it lasts for the whole test, so the copied folder is still there when the requests
  // look for their data files.
  testing::ScratchFolder scratch;
};

TEST_F(Calculator, FeKalphaInFeFillsTheGridAndLogsBothRows) {
  // A request is the emitting element, its x-ray line, the absorber and the voltage as text. The
  // blank before 15 must not matter.
  VexalCalculate(*p, {"Fe", "ka", "Fe", " 15"});
  ASSERT_FALSE(p->ErrorFlag) << ::testing::PrintToString(platform.Lines());
  EXPECT_TRUE(platform.messages.empty());

  // The result is in row 1. Its eight cells are 9 characters wide with the text at the right,
  // which gives the 72 characters of the logged line checked below.
  const auto& row = p->calc.Grid1[1];
  EXPECT_EQ(row[0], "       Fe");
  EXPECT_EQ(row[1], "       ka");
  EXPECT_EQ(row[2], "       Fe");
  // The energy is the Fe K-alpha1 line, 6.404 keV, with four decimals.
  EXPECT_THAT(row[3], ::testing::MatchesRegex("   6\\.40[0-9][0-9]"));
  // Columns 4 to 7 are photo, elastic, inelastic and total. The leading blank belongs to the cell
  // and keeps neighbours apart once the cells are joined.
  for (int c = 4; c < 8; ++c) EXPECT_THAT(row[c], ::testing::MatchesRegex(" [1-9]\\.[0-9][0-9]e[+-][0-9][0-9]"));
  const float total = std::stof(row[7]);
  // Five percent either way accepts about 67.4 to 74.4, so small differences between the methods'
  // fits do not matter.
  EXPECT_NEAR(total, 70.9f, 0.05f * 70.9f);

  // The two rows, then the value Vexal recommends.
  const auto lines = Log();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total");
  // The log line is the eight cells joined with nothing between them.
  EXPECT_EQ(lines[1], row[0] + row[1] + row[2] + row[3] + row[4] + row[5] + row[6] + row[7]);
  EXPECT_EQ(lines[1].size(), 72u);
  EXPECT_EQ(lines[2], "Recommended: 70.47 cm²/g ± 11 % (MAC30 and the references)");
}

TEST_F(Calculator, SymbolsAreShownAsTyped) {
  VexalCalculate(*p, {"fe", "KA", " fe ", " 15"});
  ASSERT_FALSE(p->ErrorFlag) << ::testing::PrintToString(platform.Lines());
  EXPECT_EQ(p->calc.Grid1[1][0], "       fe");
  EXPECT_EQ(p->calc.Grid1[1][1], "       KA");
  // The four typed characters are padded on the left to nine. The typed blank at the end stays, so
  // the symbol stands one place further left than in the emitter's cell.
  EXPECT_EQ(p->calc.Grid1[1][2], "      fe ");
}

TEST_F(Calculator, ScatteringColumnsAreEmptyForMac30AndMacJta) {
  for (int16_t method : {kMACMethodMAC30, kMACMethodMACJTA}) {
    p->calc.MACMethod = method;
    VexalCalculate(*p, {"Fe", "ka", "Fe", "15"});
    ASSERT_FALSE(p->ErrorFlag) << ::testing::PrintToString(platform.Lines());
    const auto& row = p->calc.Grid1[1];
    // These two methods fill only the total. The other three cells hold nine blanks and not an
    // empty string, which keeps the logged row at its full width.
    for (int c = 4; c < 7; ++c) EXPECT_EQ(row[c], "         ") << "method " << method;
    EXPECT_NEAR(std::stof(row[7]), 70.9f, 0.05f * 70.9f) << "method " << method;
    EXPECT_EQ(Log().at(1).size(), 72u);
  }
}

// Where the method gives no value the grid's MAC cells stay empty, and one
// plain line after the two rows says why and what to do, in every mode; debug
// mode adds the method's own warning before them, as ever.
TEST_F(Calculator, NoValueLeavesTheCellsEmptyAndSaysWhyInTheLog) {
  // One request for which the method has no value. The row text covers the first four cells, 4 × 9
  // = 36 characters, up to the energy.
  struct Case {
    int16_t method;
    MacRequest request;
    std::string row;
    std::string note;
    std::string debugWarning;  // empty: the method has none
    std::vector<std::string> after = {};  // what follows the note: measured and recommended values
  };
  // The advice in the note depends on the case: Fe ka in Po names two other methods, while O ka in
  // Fe and C ka in U name none, because no other method agrees with the recommended value. Fm has
  // nothing after the note, so its log ends there.
  const Case cases[] = {
      {kMACMethodMcMaster, {"O", "ka", "Fe", "15"}, "        O       ka       Fe    .5249",
       "McMaster has no value below 1 keV (O ka, .5249 keV): no other method agrees with the recommended value here",
       "WARNING in AbsorbGetMAC- energy     .525 is too low.",
       {"Measured: 3630 cm²/g (Bastin & Heijligers 1985-1989, literature)",
        "Recommended: 3630 cm²/g ± 3 % (literature, Bastin & Heijligers 1985-1989)"}},
      {kMACMethodMcMaster, {"Fe", "ka", "Po", "15"}, "       Fe       ka       Po   6.4039",
       "McMaster has no fit for Po (Fe ka, 6.4039 keV): choose MAC30 or MACJTA in the Method menu",
       "WARNING in AbsorbGetMAC- unable to fit Po as absorber.",
       {"Recommended: 436.7 cm²/g ± 11 % (MAC30 and the references)"}},
      {kMACMethodMAC30, {"C", "ka", "U", "15"}, "        C       ka        U    .2774",
       "MAC30 falls below zero for U at this energy (C ka, .2774 keV): no other method agrees with the recommended "
       "value here",
       "WARNING in AbsorbGetMAC30- energy     .277 is too low for  U as absorber.",
       {"Recommended: 2061 cm²/g ± 11 % (MAC30 and the references)"}},
      {kMACMethodMACJTA, {"Fe", "ka", "Cm", "15"}, "       Fe       ka       Cm   6.4039",
       "MACJTA has no data for Cm (Fe ka, 6.4039 keV): choose MAC30 in the Method menu", "",
       {"Recommended: 677.3 cm²/g ± 11 % (MAC30 and the references)"}},
      {kMACMethodMAC30, {"Fe", "ka", "Fm", "15"}, "       Fe       ka       Fm   6.4039",
       "MAC30 has no data for Fm (Fe ka, 6.4039 keV): no other method covers it", ""},
  };
  // The four MAC cells of nine blanks each, which complete the 36 characters of the row text to
  // 72.
  const std::string empty(36, ' ');
  for (const bool debug : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = c.note + (debug ? ", debug mode" : "");
      // Both places that Log reads are emptied, or the lines of the case before would be compared
      // again.
      p->log.PendingLogText.clear();
      platform.log.text.clear();
      p->settings.DebugMode = debug;
      p->calc.MACMethod = c.method;
      VexalCalculate(*p, c.request);
      // A missing value is not an error: the flag stays clear and no message is shown, so the note
      // in the log is the only explanation.
      ASSERT_FALSE(p->ErrorFlag) << what << ::testing::PrintToString(platform.Lines());
      EXPECT_TRUE(platform.messages.empty()) << what;
      for (int col = 4; col < 8; ++col) EXPECT_EQ(p->calc.Grid1[1][col], "         ") << what;
      std::vector<std::string> expected = {
          "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total", c.row + empty, c.note};
      expected.insert(expected.end(), c.after.begin(), c.after.end());
      // The warning is logged before the heading, so it goes to the front of the expected lines.
      if (debug && !c.debugWarning.empty()) expected.insert(expected.begin(), c.debugWarning);
      std::vector<std::string> log = Log();
      // Debug mode logs the request's own steps first.
      if (debug) log.erase(log.begin(), log.end() - std::min(log.size(), expected.size()));
      // In debug mode only the last lines are compared, as many as are expected. If fewer were
      // logged, say 4 where 6 are expected, nothing is erased and the comparison fails with the
      // whole log shown.
      EXPECT_EQ(log, expected) << what;
    }
  }
}

TEST_F(Calculator, RefusedRequestsShowTheirMessageAndLeaveGridAndLogAlone) {
  struct Case {
    MacRequest request;
    std::string message;
  };
  // An empty emitter and a blank one are refused in different places, by VexalCheckMAC and by
  // ElementGetSymbols. The overvoltage is the voltage divided by the edge energy: -5 / 7.112 gives
  // -.7030371, and "kV", which holds no number, counts as 0.
  const Case cases[] = {
      {{"", "ka", "Fe", "15"}, "Warning: VexalCheckMAC: No emitting element was entered"},
      {{"Fe", "", "Fe", "15"}, "Warning: VexalCheckMAC: No emitting x-ray was entered"},
      {{"Fe", "ka", "", "15"}, "Warning: VexalCheckMAC: No absorbing element was entered"},
      {{"Xx", "ka", "Fe", "15"},
       "Warning: ElementCheckElement: Element Xx is not a legal element on channel  1 for sample St    0 "},
      {{"Fe", "kc", "Fe", "15"},
       "Warning: ElementCheckElement: X-ray kc is not a legal xray line on channel  1 for sample St    0 "},
      {{"  ", "ka", "Fe", "15"}, "Warning: ElementGetSymbols: Element    is not a legal element symbol"},
      {{"H", "ka", "Fe", "15"}, "Warning: VexalCheckMAC: No x-ray lines are available for emitting element H"},
      {{"he", "ka", "Fe", "15"}, "Warning: VexalCheckMAC: No x-ray lines are available for emitting element he"},
      // A KeV text that is not a positive number cannot excite anything.
      {{"Fe", "ka", "Fe", "kV"},
       "Warning: ElementCheckXray: Error: Overvoltage of Fe ka, edge energy  7.112 KeV, is  0. Please increase the "
       "operating voltage and try again."},
      {{"Fe", "ka", "Fe", "-5"},
       "Warning: ElementCheckXray: Error: Overvoltage of Fe ka, edge energy  7.112 KeV, is -.7030371. Please "
       "increase the operating voltage and try again."},
      // The voltage is a single-precision value: a larger number overflows.
      {{"Fe", "ka", "Fe", "1e39"}, "Critical: VexalCheckMAC: Overflow"},
      {{"Fe", "ka", "Fe", "-1e39"}, "Critical: VexalCheckMAC: Overflow"},
  };
  // A request that succeeds fills the grid first. Its emitter is Mg, which none of the refused
  // requests use, so a cell overwritten by one of them would differ from the saved grid.
  VexalCalculate(*p, {"Mg", "ka", "Fe", "15"});
  ASSERT_FALSE(p->ErrorFlag);
  const auto previous = p->calc.Grid1;
  p->log.PendingLogText.clear();
  platform.log.text.clear();

  for (const auto& c : cases) {
    // Emptied for each case, because exactly one message is expected below.
    platform.messages.clear();
    VexalCalculate(*p, c.request);
    EXPECT_TRUE(p->ErrorFlag) << c.message;
    EXPECT_THAT(platform.Lines(), ElementsAre(c.message));
    EXPECT_EQ(p->calc.Grid1, previous) << c.message;
    EXPECT_TRUE(Log().empty()) << c.message;
  }
}

// A disk log that cannot be written (a full disk) is closed and reported once
// by the dump that fails; the request goes on to its end, as the window does.
TEST_F(Calculator, AFailedDiskLogWriteLeavesTheRequestWhole) {
  const std::string waiting(450, 'w');  // the grid's heading line brings the queue past 500 characters

  // On Linux /dev/full opens like a file but refuses every write for lack of space, so the failure
  // shows only when the queue is written out.
  OpenDiskLog(p->log, "/dev/full", DiskLogMode::Append);
  // 450 characters and CR LF make 452; the heading of 72 characters and its CR LF bring that to
  // 526.
  p->log.PendingLogText = waiting + "\r\n";
  VexalCalculate(*p, {"Fe", "ka", "Fe", "15"});
  // The failed write is reported but does not count as an error of the request.
  EXPECT_FALSE(p->ErrorFlag);
  // One message for the whole request: once the disk log is closed, later dumps have nothing left
  // to fail on.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "IODumpLog");
  EXPECT_FALSE(p->log.DiskLogOpen);
  // A further dump must neither lose nor repeat text: the waiting line still comes first, followed
  // by the request's three lines.
  IODumpLog(*p);
  EXPECT_THAT(Log(), ElementsAre(waiting, "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total",
                                 "       Fe       ka       Fe   6.4039 6.83e+01 2.01e+00 6.32e-02 7.03e+01",
                                 "Recommended: 70.47 cm²/g ± 11 % (MAC30 and the references)"));

  platform.messages.clear();
  platform.log.text.clear();
  // The log is opened again because the failure above closed it. No waiting text is needed this
  // time, as the table alone is far longer than 500 characters.
  OpenDiskLog(p->log, "/dev/full", DiskLogMode::Append);
  VexalCalculateRange(*p, {"Fe", "ka", "Fe", "15"});
  EXPECT_FALSE(p->ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "IODumpLog");
  IODumpLog(*p);
  // The whole table: its 201 values between the heading lines and the closing empty line.
  const auto lines = Log();
  EXPECT_EQ(lines.size(), 205u);
  EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(Calculator, TheKeVTextBecomesTheDefaultVoltage) {
  // The blank in front and the unit behind are passed over, and 20 is kept in the settings.
  VexalCalculate(*p, {"Fe", "ka", "Fe", " 20 kV"});
  EXPECT_FALSE(p->ErrorFlag);
  EXPECT_EQ(p->settings.DefaultKiloVolts, 20.0f);
}

TEST_F(Calculator, AMissingMethodFileIsReportedAtEveryRequest) {
  Load(FolderWithout({"LINES2.DAT"}));
  p->calc.MACMethod = kMACMethodMAC30;
  const std::string expected =
      "Warning: AbsorbLoadLINES2DataFile: File " + scratch.ProgramPath() + "LINES2.DAT was not found";
  // The second attempt shows that a failed load is not remembered as done: Mac30DataLoaded stays
  // false, so the next request tries the file again and reports it again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    platform.messages.clear();
    VexalCalculate(*p, {"Fe", "ka", "Fe", "15"});
    EXPECT_TRUE(p->ErrorFlag);
    EXPECT_THAT(platform.Lines(), ElementsAre(expected));
    EXPECT_FALSE(p->calc.Mac30DataLoaded);
  }
  // Neither attempt got as far as logging the heading.
  EXPECT_TRUE(Log().empty());
}

TEST_F(Calculator, RangeWrites205LinesCentredOnTheLine) {
  struct Case {
    int16_t method;
    const char* heading;
  };
  for (const Case c : {Case{kMACMethodMcMaster, "McMaster MAC +-100 eV Range"}, Case{kMACMethodMAC30, "MAC30 MAC +-100 eV Range"},
                       Case{kMACMethodMACJTA, "JTA MAC +-100 eV Range"}}) {
    p->log.PendingLogText.clear();
    platform.log.text.clear();
    p->calc.MACMethod = c.method;
    VexalCalculateRange(*p, {"Fe", "ka", "Fe", "15"});
    ASSERT_FALSE(p->ErrorFlag) << ::testing::PrintToString(platform.Lines());
    const auto lines = Log();
    // Three lines of heading (empty, title, empty), 201 values from 100 eV below the line to 100
    // eV above it in steps of 1 eV, and an empty line at the end.
    ASSERT_EQ(lines.size(), 205u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], c.heading);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[204], "");

    // LineEnergy is in eV, the table in keV.
    const float lineEnergy = p->calc.MacSample[1].LineEnergy[1] / 1000.0f;
    // "Energy= " + 8 + " Angstrom= " + 8 + " MAC= " + 8
    const std::string& middle = lines[3 + 100];
    // The fixed widths add up to 49 and give the positions used below: the energy starts at 8, the
    // wavelength at 27 and the MAC at 41.
    ASSERT_EQ(middle.size(), 8u + 8 + 11 + 8 + 6 + 8) << middle;
    EXPECT_EQ(middle.substr(0, 8), "Energy= ");
    EXPECT_NEAR(std::stof(middle.substr(8, 8)), lineEnergy, 0.00001f);
    EXPECT_EQ(middle.substr(16, 11), " Angstrom= ");
    // The wavelength in angstroms is 12.39854 divided by the energy in keV: 6.4039 keV gives about
    // 1.9361.
    EXPECT_NEAR(std::stof(middle.substr(27, 8)), 12.39854f / lineEnergy, 0.00001f);
    EXPECT_EQ(middle.substr(35, 6), " MAC= ");
    EXPECT_NEAR(std::stof(middle.substr(41)), 70.9f, 0.05f * 70.9f);
    // The first and the last value lie 0.1 keV from the line, about 6.3039 and 6.5039 keV for Fe
    // ka.
    EXPECT_NEAR(std::stof(lines[3].substr(8, 8)), lineEnergy - 0.1f, 0.00001f);
    EXPECT_NEAR(std::stof(lines[203].substr(8, 8)), lineEnergy + 0.1f, 0.00001f);
  }
}

TEST_F(Calculator, RangeBelowOneKeVLeavesTheMcMasterValuesEmptyAndSaysWhyOnce) {
  // Na K-alpha lies at 1.041 keV: the first 42 or so energies are below 1 keV.
  VexalCalculateRange(*p, {"Na", "ka", "Fe", "15"});
  ASSERT_FALSE(p->ErrorFlag);
  const auto lines = Log();
  // One line more than the usual 205: the note comes after the heading, which moves the 201 values
  // to indexes 4 to 204.
  ASSERT_EQ(lines.size(), 206u);
  // The note gives the energy of the line itself, although that lies above 1 keV and has a value;
  // the gap concerns only the lower part of the range.
  EXPECT_EQ(lines[3], "McMaster has no value below 1 keV (Na ka, 1.0410 keV): choose MAC30 in the Method menu");
  int empty = 0;
  for (int i = 4; i < 205; ++i) {
    const float energy = std::stof(lines[i].substr(8, 8));
    const bool noValue = lines[i].substr(41) == std::string(8, ' ');
    // The cells are blank exactly where the printed energy is below 1 keV: a blank above it fails
    // as much as a number below it.
    EXPECT_EQ(noValue, energy < 1.0f) << lines[i];
    // std::stof throws on a text of blanks, so the MAC is read only where there is one.
    if (!noValue) {
      EXPECT_GT(std::stof(lines[i].substr(41)), 0.0f) << lines[i];
    }
    empty += noValue;
  }
  // Makes sure the loop met blank values at all; a table without energies below 1 keV would pass
  // the checks above.
  EXPECT_GT(empty, 30);
}

TEST_F(Calculator, RangeStopsAtAFailedMethodLoadAndKeepsWhatWasWritten) {
  Load(FolderWithout({"LINES.DAT"}));
  p->calc.MACMethod = kMACMethodMACJTA;
  VexalCalculateRange(*p, {"Fe", "ka", "Fe", "15"});
  EXPECT_TRUE(p->ErrorFlag);
  // The heading is written before the method's data file is loaded and stays when that fails, with
  // no values and no closing empty line after it. A single request with a missing file logs
  // nothing.
  EXPECT_THAT(Log(), ElementsAre("", "JTA MAC +-100 eV Range", ""));
  EXPECT_THAT(platform.Lines(), ElementsAre("Warning: AbsorbLoadLINESDataFile: File " + scratch.ProgramPath() +
                                            "LINES.DAT was not found"));
}

}  // namespace
}  // namespace vexal
