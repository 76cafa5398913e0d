// Help context numbers from TESSHELP.INI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "init/files.h"
#include "io/help_context.h"
#include "program.h"
#include "fake_platform.h"
#include "test_paths.h"

namespace vexal {
namespace {

using testing::FakePlatform;
using testing::ScratchFolder;

struct HelpCase {
  const char* name;
  const char* file;  // content of TESSHELP.INI; nullptr: no file
  const char* window;
  int16_t expected;
};

// Lets gtest print the case's name in its messages instead of the bytes of the struct.
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class HelpContext : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpContext, LooksUpTheWindowThenTheProgram) {
  const HelpCase& c = GetParam();
  ScratchFolder folder;
  // A null content leaves the folder without the file, which is a different case from an empty
  // file.
  if (c.file) folder.Write("TESSHELP.INI", c.file);
  FakePlatform platform;
  platform.executablePath = folder.ProgramPath() + "vexal";
  Program p(platform);
  SetProgramPath(p.files, folder.ProgramPath());

  EXPECT_EQ(IOGetHelpContextID(p, c.window), c.expected);
  // A missing file, section or key is no error: the lookup falls back without a message and leaves
  // the flag clear.
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(p.ErrorFlag);
}

// The second section has a FormMAIN of its own, so a result of 900 would show that the wrong
// section was read.
constexpr const char* kBoth = "[VEXAL]\nFormMAIN=300\nFormABOUT=310\n[Dalvor]\nFormMAIN=900\n";

// The number comes from the window's own key, else from FormMAIN, else it is 1. In
// WordValueKeepsMain the value "none" has no leading number, so the 300 of FormMAIN stays.
INSTANTIATE_TEST_SUITE_P(
    IOGetHelpContextID, HelpContext,
    ::testing::Values(HelpCase{"NoFileMain", nullptr, "FormMAIN", 1},
                      HelpCase{"NoFileAbout", nullptr, "FormABOUT", 1},
                      HelpCase{"MainOnlyServesAbout", "[Vexal]\nFormMAIN=300\n", "FormABOUT", 300},
                      HelpCase{"OwnKeyMain", kBoth, "FormMAIN", 300},
                      HelpCase{"OwnKeyAbout", kBoth, "FormABOUT", 310},
                      HelpCase{"EmptyNameGivesMain", kBoth, "", 300},
                      HelpCase{"NoSectionGivesOne", "[Dalvor]\nFormMAIN=900\n", "FormMAIN", 1},
                      HelpCase{"WordValueKeepsMain", "[vexal]\nFormMAIN=300\nFormABOUT=none\n", "FormABOUT", 300}),
    [](const ::testing::TestParamInfo<HelpCase>& row) { return std::string(row.param.name); });

// SetProgramPath is left out here, so the file can only be found through the folder part of
// executablePath.
TEST(IOGetHelpContextID, BeforeStartUpUsesTheExecutablesFolder) {
  ScratchFolder folder;
  folder.Write("TESSHELP.INI", "[VEXAL]\nFormMAIN=300\n");
  FakePlatform platform;
  platform.executablePath = folder.ProgramPath() + "VEXAL.EXE";
  Program p(platform);  // ProgramPath not set yet
  EXPECT_EQ(IOGetHelpContextID(p, "FormMAIN"), 300);
}

TEST(IOGetHelpContextID, OverflowIsReportedWithTheNumberFoundSoFar) {
  ScratchFolder folder;
  const std::string file = folder.Write("TESSHELP.INI", "[VEXAL]\nFormMAIN=300\nFormABOUT=70000\n");
  FakePlatform platform;
  platform.executablePath = folder.ProgramPath() + "vexal";
  Program p(platform);
  SetProgramPath(p.files, folder.ProgramPath());

  // FormMAIN has already given 300 when 70000 turns out to be above 32767, so 300 is returned
  // although the error flag is set.
  EXPECT_EQ(IOGetHelpContextID(p, "FormABOUT"), 300);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Critical: IOGetHelpContextID: Overflow: the value of FormABOUT "
                                                       "is outside -32768 to 32767 in " + file + " on line  3"});
}

}  // namespace
}  // namespace vexal
