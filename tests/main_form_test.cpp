// The main window's procedures after a real start-up on a copy of the shipped
// program folder: the lists and headings, the X-ray line that follows the
// element box, and the menu check marks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "calc/startup_run.h"
#include "fake_platform.h"
#include "io/disk_log.h"
#include "io/log.h"
#include "program.h"
#include "test_paths.h"


namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainForm : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.executablePath = folder.CopyFilesOf(testing::DataPath()) + "vexal";
    ASSERT_EQ(RunStartup(p, platform.executablePath), Outcome::Continue) << ::testing::PrintToString(platform.Lines());
  }

  testing::ScratchFolder folder;
  testing::FakePlatform platform;
  Program p{platform};
};

TEST_F(MainForm, LoadOffersTheElementsAndLinesWithMgKaFeAndTheSettingsVoltage) {
  const MainFormLists lists = VexalLoad(p);

  EXPECT_FALSE(p.ErrorFlag);
  ASSERT_EQ(lists.elements.size(), 100u);
  EXPECT_EQ(lists.elements.front(), "H");
  EXPECT_EQ(lists.elements.back(), "Fm");
  EXPECT_EQ(lists.elements[lists.elementIndex], "Mg");
  EXPECT_THAT(lists.xrayLines, ElementsAre("ka", "kb", "la", "lb", "ma", "mb"));
  EXPECT_EQ(lists.xrayLines[lists.xrayIndex], "ka");
  EXPECT_EQ(lists.absorbers, lists.elements);
  EXPECT_EQ(lists.absorbers[lists.absorberIndex], "Fe");
  EXPECT_EQ(lists.keV, " 20");  // KiloVolts of the shipped TESSERIN.INI
  EXPECT_THAT(lists.headings, ElementsAre("  Element", "    X-ray", "   Absorb", "   Energy", "    Photo",
                                          "  Elastic", "  Inelast", "    Total"));
  EXPECT_EQ(p.calc.Grid1[0], lists.headings);
  EXPECT_THAT(p.calc.Grid1[1], ::testing::Each(""));
}

TEST_F(MainForm, TheLineFollowsTheElementUnlessItIsTheLastCalculatedOne) {
  struct Case {
    std::string element;
    std::string line;         // shown in the line box
    std::string lastElement;  // emitter of the last request
    std::optional<std::string> newLine;
  };
  const Case cases[] = {
      {"Xx", "", "", std::nullopt},  // not an element: the line box is left alone
      {"", "kb", "", std::nullopt},
      {" mg ", "kb", "", "ka"},  // any letter case, blanks around
      {"MG", "", "", "ka"},
      {"Ga", "ka", "Fe", "la"},  // another element resets the line
      {"Au", "ka", "", "ma"},
      {"Fe", "kb", "Fe", std::nullopt},  // the last calculated element keeps the chosen line
      {"Fe", "", "Fe", "ka"},            // ... unless the line box is empty
      {"fe", "kb", "Fe", "ka"},          // compared with the stored symbol letter for letter
  };
  for (const Case& c : cases) {
    p.calc.MacSample[1].ElementSymbol[1] = c.lastElement;
    EXPECT_EQ(VexalChange(p, c.element, c.line), c.newLine) << c.element << " / " << c.line;
    EXPECT_FALSE(p.ErrorFlag);
  }
  EXPECT_THAT(platform.messages, IsEmpty());
}

TEST_F(MainForm, MethodMarksShowTheMethodOnceStartedAndTheMenusToggleTheirSettings) {
  Program before{platform};
  EXPECT_FALSE(CurrentMenuMarks(before).mcMaster);

  MenuMarks marks = CurrentMenuMarks(p);
  EXPECT_TRUE(marks.mcMaster);
  EXPECT_FALSE(marks.mac30 || marks.macJta || marks.debugMode || marks.extendedFormat || marks.saveToDiskLog);

  for (int16_t method : {kMACMethodMAC30, kMACMethodMAC30, kMACMethodMACJTA, kMACMethodMcMaster}) {  // choosing a checked item keeps it
    ChooseMethod(p, method);
    marks = CurrentMenuMarks(p);
    EXPECT_EQ(p.calc.MACMethod, method);
    EXPECT_EQ((std::vector<bool>{marks.mcMaster, marks.mac30, marks.macJta}),
              (std::vector<bool>{method == kMACMethodMcMaster, method == kMACMethodMAC30, method == kMACMethodMACJTA}));
  }
  EXPECT_THROW(ChooseMethod(p, 3), std::out_of_range);
  EXPECT_EQ(p.calc.MACMethod, kMACMethodMcMaster);

  ToggleDebugMode(p);
  ToggleExtendedFormat(p);
  EXPECT_TRUE(p.settings.DebugMode);
  EXPECT_TRUE(p.settings.ExtendedFormat);
  marks = CurrentMenuMarks(p);
  EXPECT_TRUE(marks.debugMode && marks.extendedFormat);
  ToggleDebugMode(p);
  EXPECT_FALSE(CurrentMenuMarks(p).debugMode);
  EXPECT_TRUE(CurrentMenuMarks(p).extendedFormat);
}

TEST_F(MainForm, SaveToDiskLogIsCheckedExactlyWhileTheDiskLogIsOpen) {
  p.startup.Menu.SaveToDiskLog = true;  // as a start in debug mode leaves it
  OpenDiskLog(p.log, "/dev/full", DiskLogMode::Append);
  EXPECT_TRUE(CurrentMenuMarks(p).saveToDiskLog);

  IOWriteLog(p, "lost on disk");
  IODumpLog(p);  // the failed write closes the disk log; the text is shown

  ASSERT_FALSE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(CurrentMenuMarks(p).saveToDiskLog);
}

}  // namespace
}  // namespace vexal
