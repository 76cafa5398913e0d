// The measured MACs of EMPMAC.DAT: records read, several for one pair,
// unreadable lines reported once each and skipped, the file read again when
// it changes, and the line the request logs after its result.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/measured.h"
#include "calc/request.h"
#include "core/absorb/measured_macs.h"
#include "shipped_program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;

using MeasuredMacsTest = testing::ShippedProgramTest;

constexpr const char* kFile =
    "# measured here\n"
    "O, ka, Fe, 4100, our SX100\r\n"
    "\n"
    "o,KA,fe,3990.5,\"Smith, 1999\"\n"
    "   # an indented comment\n"
    "Si,ka,Fe\n"
    "Si,ka,Fe,1200,a,b\n"
    "Xx,ka,Fe,1200,a\n"
    "Si,kc,Fe,1200,a\n"
    "Si,ka,Qq,1200,a\n"
    "Si,ka,Fe,many,a\n"
    "Si,ka,Fe,-3,a\n"
    "C, ka, W, 18400, \"\"\n";

TEST_F(MeasuredMacsTest, ReadsRecordsAndSkipsWhatItCannotRead) {
  const MeasuredMacs m = ParseMeasuredMacs(kFile, "EMPMAC.DAT", p->elements);
  ASSERT_EQ(m.records.size(), 3u);
  EXPECT_EQ(m.records[0].emitter, 8);
  EXPECT_EQ(m.records[0].line, "ka");
  EXPECT_EQ(m.records[0].absorber, 26);
  EXPECT_EQ(m.records[0].mac, 4100.0);
  EXPECT_EQ(m.records[0].source, "our SX100");
  EXPECT_EQ(m.records[0].fileLine, 2);
  EXPECT_EQ(m.records[1].mac, 3990.5);
  EXPECT_EQ(m.records[1].source, "Smith, 1999");  // quoted, with its comma
  EXPECT_EQ(MeasuredText(m.records[0]), "4100 cm²/g (our SX100)");
  EXPECT_EQ(MeasuredText(m.records[2]), "18400 cm²/g");  // without a source
  EXPECT_THAT(m.skipped,
              ElementsAre("Line 6 of EMPMAC.DAT is skipped: five fields are needed: emitter, line, absorber, MAC, source",
                          "Line 7 of EMPMAC.DAT is skipped: more than five fields",
                          "Line 8 of EMPMAC.DAT is skipped: \"Xx\" is no element (the emitter)",
                          "Line 9 of EMPMAC.DAT is skipped: \"kc\" is no X-ray line (ka, kb, la, lb, ma, mb)",
                          "Line 10 of EMPMAC.DAT is skipped: \"Qq\" is no element (the absorber)",
                          "Line 11 of EMPMAC.DAT is skipped: \"many\" is no MAC above 0",
                          "Line 12 of EMPMAC.DAT is skipped: \"-3\" is no MAC above 0"));
}

// A MAC no measurement gives is refused like a word; the file's texts are
// shown as typed texts are, so that control, direction and invalid bytes
// neither act on a terminal or the log nor make the output invalid UTF-8.
TEST_F(MeasuredMacsTest, AbsurdMacsAreSkippedAndTheFilesTextsShownPrintable) {
  const struct {
    std::string row;
    std::string shown;  // MeasuredText of the record, or the reason it is skipped
  } cases[] = {
      {"O,ka,Fe,1e308,x", "\"1e308\" is no plausible MAC (0.001 to 1e7 cm²/g)"},
      {"O,ka,Fe,1e-320,x", "\"1e-320\" is no plausible MAC (0.001 to 1e7 cm²/g)"},
      {"O,ka,Fe,2e7,x", "\"2e7\" is no plausible MAC (0.001 to 1e7 cm²/g)"},
      {"O,ka,Fe,inf,x", "\"inf\" is no MAC above 0"},
      {"O,ka,Fe,1e7,x", "10000000 cm²/g (x)"},
      {"O,ka,Fe,0.001,x", ".001 cm²/g (x)"},
      {"O,ka,Fe,4100,\"a\x1B[2Jb\"", "4100 cm²/g (a<U+001B>[2Jb)"},
      {std::string("O,ka,Fe,4100,a\0b", 16), "4100 cm²/g (a<U+0000>b)"},
      {"O,ka,Fe,4100,\"a\rb\"", "4100 cm²/g (a<U+000D>b)"},
      {"O,ka,Fe,4100,\xE2\x80\xAE" "reversed", "4100 cm²/g (<U+202E>reversed)"},
      {"O,ka,Fe,4100,caf\xE9 \xC3\xA9", "4100 cm²/g (caf<0xE9> é)"},
      {"O,ka,Fe,4100," + std::string(45, 'w'), "4100 cm²/g (" + std::string(40, 'w') + "…)"},
      {"\x1B[2J,ka,Fe,4100,x", "\"<U+001B>[2J\" is no element (the emitter)"},
      {"O,k\x7F,Fe,4100,x", "\"k<U+007F>\" is no X-ray line (ka, kb, la, lb, ma, mb)"},
      {"O,ka,Fe,4\x1B" "1,x", "\"4<U+001B>1\" is no MAC above 0"},
  };
  for (const auto& c : cases) {
    const MeasuredMacs m = ParseMeasuredMacs(c.row + "\n", "EMPMAC.DAT", p->elements);
    if (m.records.empty()) {
      EXPECT_THAT(m.skipped, ElementsAre("Line 1 of EMPMAC.DAT is skipped: " + c.shown)) << c.row;
    } else {
      EXPECT_EQ(MeasuredText(m.records[0]), c.shown) << c.row;
    }
  }
}

TEST_F(MeasuredMacsTest, FindsEveryRecordOfAPairAndNoneForACompound) {
  const MeasuredMacs m = ParseMeasuredMacs(kFile, "EMPMAC.DAT", p->elements);
  const std::vector<MeasuredMac> both = MeasuredFor(m, 8, "KA", Parse("Fe"));
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].source, "our SX100");
  EXPECT_EQ(both[1].source, "Smith, 1999");
  EXPECT_TRUE(MeasuredFor(m, 8, "kb", Parse("Fe")).empty());
  EXPECT_TRUE(MeasuredFor(m, 8, "ka", Parse("Ni")).empty());
  EXPECT_TRUE(MeasuredFor(m, 8, "ka", Parse("Fe2O3")).empty());
}

// After "Calculate MAC" each measured MAC of the pair follows the result, the
// analyst's before the literature's, and then the value recommended from
// them; the file's unreadable lines are logged once, on its first use.
TEST_F(MeasuredMacsTest, TheRequestLogsThemAfterItsResult) {
  testing::ScratchFolder folder;
  Load(folder.CopyFilesOf(testing::DataPath()));
  folder.Write("EMPMAC.DAT", kFile);
  p->files.EmpMacFile = folder.ProgramPath() + "EMPMAC.DAT";

  VexalCalculate(*p, {"O", "ka", "Fe", "15"});
  ASSERT_FALSE(p->ErrorFlag);
  VexalCalculate(*p, {"O", "ka", "Fe", "15"});
  const std::vector<std::string> lines = testing::SplitLines(platform.log.text + p->log.PendingLogText);
  std::vector<std::string> measured, skipped;
  for (const std::string& line : lines) {
    if (line.rfind("Measured: ", 0) == 0 || line.rfind("Recommended: ", 0) == 0) measured.push_back(line);
    if (line.find("is skipped") != std::string::npos) skipped.push_back(line);
  }
  const char* literature = "Measured: 3630 cm²/g (Bastin & Heijligers 1985-1989, literature)";
  const char* recommended = "Recommended: 4045 cm²/g ± 3 % (measured, our SX100 and Smith, 1999)";
  EXPECT_THAT(measured, ElementsAre("Measured: 4100 cm²/g (our SX100)", "Measured: 3990.5 cm²/g (Smith, 1999)",
                                    literature, recommended, "Measured: 4100 cm²/g (our SX100)",
                                    "Measured: 3990.5 cm²/g (Smith, 1999)", literature, recommended));
  EXPECT_EQ(skipped.size(), 7u);
}

// EMPMAC.DAT edited while the program runs: each calculation uses the file
// as it is then, and reports its unreadable lines once per version of it.
TEST_F(MeasuredMacsTest, AChangedFileIsReadAgainAtTheNextUse) {
  testing::ScratchFolder folder;
  Load(folder.CopyFilesOf(testing::DataPath()));
  const std::string path = folder.ProgramPath() + "EMPMAC.DAT";
  p->files.EmpMacFile = path;
  const Compound iron{"Fe", {{26, 1.0}}};
  const auto own = [&] {
    std::vector<std::string> texts;
    for (const MeasuredMac& m : VexalMeasuredFor(*p, "O", "ka", iron))
      if (!m.literature) texts.push_back(MeasuredText(m));
    return texts;
  };
  const auto skippedLines = [&] {
    std::size_t count = 0;
    for (const std::string& line : testing::SplitLines(platform.log.text + p->log.PendingLogText))
      count += line.find("is skipped") != std::string::npos ? 1 : 0;
    return count;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> own;
    std::size_t skippedSoFar;
  };
  const auto setModified = [&](int secondsLater) {
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(secondsLater));
  };
  const Step steps[] = {
      {"first use", [&] { folder.Write("EMPMAC.DAT", "O,ka,Fe,4100,our SX100\nSi,ka,Fe\n"); },
       {"4100 cm²/g (our SX100)"}, 1},
      {"unchanged: not read again", [] {}, {"4100 cm²/g (our SX100)"}, 1},
      {"a record added",
       [&] { folder.Write("EMPMAC.DAT", "O,ka,Fe,4100,our SX100\nSi,ka,Fe\nO,ka,Fe,3990.5,late\n"); },
       {"4100 cm²/g (our SX100)", "3990.5 cm²/g (late)"}, 2},
      {"the same size, written later",
       [&] {
         folder.Write("EMPMAC.DAT", "O,ka,Fe,4200,our SX100\nSi,ka,Fe\nO,ka,Fe,3990.5,late\n");
         setModified(2);
       },
       {"4200 cm²/g (our SX100)", "3990.5 cm²/g (late)"}, 3},
      {"removed", [&] { std::filesystem::remove(path); }, {}, 3},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(own(), step.own) << step.what;
    EXPECT_EQ(skippedLines(), step.skippedSoFar) << step.what;
    EXPECT_FALSE(p->ErrorFlag) << step.what;
  }
}

}  // namespace
}  // namespace vexal
