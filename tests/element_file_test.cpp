// ELEMENTS.DAT: the 100 element records and their consistency checks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "element/element_file.h"
#include "fake_platform.h"
#include "init/crystals.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

// Runs InitElements over element records and checks what reaches p.elements and which records are
// refused. SetUp first provides the X-ray lines and crystals that records are compared with. A
// test then reads the fixture file directly or passes an altered copy through Load, which starts
// from empty tables. A record with a value out of bounds gives a warning with its line number,
// while text that cannot be read as records gives a critical message.
class ElementFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected warnings contain this folder. Nothing is opened there, since the records come
    // from fixtures or from memory.
    SetProgramPath(p.files, "/opt/vexal/");
    SetXrayLineSymbols(p.elements);
    // Crystals have to be loaded before any element record, whose default crystal must be among
    // them. If this fails, the assertion below keeps the test body from running.
    DelimitedReader crystals = DelimitedReader::Open(testing::FixturePath("instrument/crystals.dat"));
    InitCrystals(p, crystals);
    ASSERT_FALSE(p.ErrorFlag);
  }

  void Load(const std::string& content) {
    platform.messages.clear();
    // Emptying the tables also drops the X-ray line symbols, so they are set again before reading;
    // otherwise "ka" would be refused. The crystals are not part of these tables and remain from
    // SetUp.
    p.elements = ElementTables{};
    SetXrayLineSymbols(p.elements);
    // Reads from the string; the path only serves as the name that messages give.
    DelimitedReader in(content, p.files.ElementsFile);
    InitElements(p, in);
  }

  testing::FakePlatform platform;
  Program p{platform};
};

TEST_F(ElementFileTest, LoadsTheHundredRecords) {
  DelimitedReader in = DelimitedReader::Open(testing::FixturePath("instrument/elements.dat"));
  InitElements(p, in);
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  const ElementTables& t = p.elements;
  EXPECT_EQ(t.AtomicNumbers[26], 26);
  EXPECT_EQ(t.ElementSymbols[26], "Fe");
  EXPECT_EQ(t.ElementFormulaSymbols[26], "Fe");
  EXPECT_EQ(t.DefaultXrayLines[26], "ka");
  EXPECT_EQ(t.DefaultCrystals[26], "LIF");
  EXPECT_FLOAT_EQ(t.AtomicWeights[26], 55.85f);
  // Two different counts, 2 and 5, so cations and oxygens read in the wrong order would be
  // noticed.
  EXPECT_EQ(t.OxideCations[7], 2);
  EXPECT_EQ(t.OxideOxygens[7], 5);
  EXPECT_EQ(t.ElementSymbols[100], "Fm");
}

TEST_F(ElementFileTest, EachFieldIsCheckedAtItsBoundaries) {
  struct Case {
    std::string record26;
    bool valid;
  };
  // Each record differs from a valid one in a single field. Accepted are numbers up to 100 but not
  // 0, weights from 1 to 254, cations from 1 to 9 and oxygens from 0 to 9: 254 passes and 254.01
  // does not. An oxide may thus lack oxygen but not cations.
  const Case cases[] = {
      {R"(26,"fe","Fe","ka","LIF",55.85,1,1)", true},      // symbols compared ignoring case
      {R"(26," Fe ","Fe","ka","LIF",55.85,1,1)", true},    // and surrounding blanks
      {R"(26,"Fe","Co","ka","LIF",55.85,1,1)", false},
      {R"(0,"Fe","Fe","ka","LIF",55.85,1,1)", false},
      {R"(101,"Fe","Fe","ka","LIF",55.85,1,1)", false},
      {R"(100,"Fe","Fe","ka","LIF",55.85,1,1)", true},     // the number itself need not be 26
      {R"(26,"Fe","Fe","KA","LIF",55.85,1,1)", true},
      {R"(26,"Fe","Fe"," ka ","LIF",55.85,1,1)", true},
      {R"(26,"Fe","Fe","kc","LIF",55.85,1,1)", false},
      {R"(26,"Fe","Fe","","LIF",55.85,1,1)", false},       // the seventh, empty symbol is not a line
      {R"(26,"Fe","Fe","ka"," lif ",55.85,1,1)", true},
      {R"(26,"Fe","Fe","ka","ADP",55.85,1,1)", false},
      {R"(26,"Fe","Fe","ka"," ",55.85,1,1)", true},        // matches an empty crystal slot
      {R"(26,"Fe","Fe","ka","LIF",1,1,1)", true},
      {R"(26,"Fe","Fe","ka","LIF",254,1,1)", true},
      {R"(26,"Fe","Fe","ka","LIF",.99,1,1)", false},
      {R"(26,"Fe","Fe","ka","LIF",254.01,1,1)", false},
      {R"(26,"Fe","Fe","ka","LIF",55.85,0,1)", false},
      {R"(26,"Fe","Fe","ka","LIF",55.85,9,1)", true},
      {R"(26,"Fe","Fe","ka","LIF",55.85,10,1)", false},
      {R"(26,"Fe","Fe","ka","LIF",55.85,1,0)", true},
      {R"(26,"Fe","Fe","ka","LIF",55.85,1,9)", true},
      {R"(26,"Fe","Fe","ka","LIF",55.85,1,10)", false},
      {R"(26,"Fe","Fe","ka","LIF",55.85,1,-1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record26);
    std::vector<std::string> records = testing::FixtureLines("instrument/elements.dat");
    records[25] = c.record26;
    Load(testing::JoinLines(records));
    // Valid cases follow refused ones and Load does not reset the flag, so InitElements has to
    // clear it at its start.
    EXPECT_EQ(p.ErrorFlag, !c.valid);
    if (c.valid) {
      EXPECT_TRUE(platform.messages.empty());
      continue;
    }
    EXPECT_EQ(platform.Lines(),
              std::vector<std::string>{
                  "Warning: InitElements: Invalid element data in /opt/vexal/ELEMENTS.DAT on line  26"});
    EXPECT_EQ(p.elements.AtomicWeights[25], 54.94f);  // records before the bad one stay
    EXPECT_EQ(p.elements.ElementSymbols[27], "");      // records after it are not read
  }
}

TEST_F(ElementFileTest, TheFailingRecordIsKeptAsRead) {
  std::vector<std::string> records = testing::FixtureLines("instrument/elements.dat");
  records[25] = R"(26,"Fe","Co","ka","LIF",55.85,1,1)";
  Load(testing::JoinLines(records));
  ASSERT_TRUE(p.ErrorFlag);
  // The fields are stored before they are checked, up to the last one, so a filled slot does not
  // mean that its record was accepted.
  EXPECT_EQ(p.elements.ElementFormulaSymbols[26], "Co");
  EXPECT_EQ(p.elements.OxideOxygens[26], 1);
}

TEST_F(ElementFileTest, UnreadableFilesAreUnexpectedFailures) {
  // With 99 records the reader runs out of text while the hundredth is still expected.
  std::vector<std::string> short99 = testing::FixtureLines("instrument/elements.dat");
  short99.pop_back();
  std::vector<std::string> notANumber = testing::FixtureLines("instrument/elements.dat");
  // A word where the weight belongs fails while being read, before any range can be checked, hence
  // a critical message and not the warning for invalid data.
  notANumber[25] = R"(26,"Fe","Fe","ka","LIF",heavy,1,1)";
  for (const std::string& content : {testing::JoinLines(short99), testing::JoinLines(notANumber)}) {
    Load(content);
    EXPECT_TRUE(p.ErrorFlag);
    // Has to be an ASSERT, because the lines below index the first message.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_EQ(platform.messages[0].title, "InitElements");
    EXPECT_NE(platform.messages[0].text.find(p.files.ElementsFile), std::string::npos);
  }
}

TEST_F(ElementFileTest, RecordsAfterTheHundredthAreNotRead) {
  // Reading ends by count and not at the end of the text; as a 101st record this line would fail.
  Load(testing::JoinLines(testing::FixtureLines("instrument/elements.dat")) + "this is not a record\r\n");
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace vexal
