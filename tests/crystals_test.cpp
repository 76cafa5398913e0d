// CRYSTALS.DAT: loading, the validation of named records and the lookup by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "fake_platform.h"
#include "init/crystals.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

class CrystalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramPath(p.files, "/opt/vexal/");
    SetXrayLineSymbols(p.elements);
  }

  void Load(const std::string& content) {
    DelimitedReader in(content, p.files.CrystalsFile);
    InitCrystals(p, in);
  }

  testing::FakePlatform platform;
  Program p{platform};
};

TEST_F(CrystalsTest, LoadsTheFixtureSlotBySlot) {
  DelimitedReader in = DelimitedReader::Open(testing::FixturePath("instrument/crystals.dat"));
  InitCrystals(p, in);

  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(p.crystals[1].CrystalName, "LIF");
  EXPECT_FLOAT_EQ(p.crystals[1].Crystal2d, 4.0267f);
  EXPECT_FLOAT_EQ(p.crystals[1].CrystalK, 5.34e-05f);
  EXPECT_EQ(p.crystals[1].CrystalElement, "Fe");
  EXPECT_EQ(p.crystals[3].CrystalXray, " KA ");  // a line symbol is matched ignoring case and blanks, kept as read
  EXPECT_EQ(p.crystals[5].CrystalName, "");      // an empty name with 2d 0 is an empty slot, not validated
  EXPECT_EQ(p.crystals[6].CrystalK, 0.0f);       // K of 0 passes
  EXPECT_EQ(p.crystals[7].Crystal2d, 300.0f);    // 2d of 300 passes
  EXPECT_EQ(p.crystals[9].CrystalName, "tap");
  EXPECT_EQ(p.crystals[10].CrystalName, "");     // slots past the file stay empty
  EXPECT_EQ(p.crystals[40].Crystal2d, 0.0f);
}

TEST_F(CrystalsTest, AnEmptyFileGivesAnEmptyTable) {
  Load("");
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  for (const Crystal& c : p.crystals) EXPECT_EQ(c.CrystalName, "");
}

TEST_F(CrystalsTest, RecordsAfterTheFortiethAreNotRead) {
  std::string content;
  for (int i = 1; i <= 45; ++i) content += "\"X" + std::to_string(i) + "\",10,0,\"Fe\",\"ka\"\r\n";
  Load(content);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(p.crystals[40].CrystalName, "X40");
}

TEST_F(CrystalsTest, AnInvalidRecordStopsTheLoadWithItsNumber) {
  const std::string cases[] = {
      R"("BAD",1,0,"Fe","ka")",       // 2d must be above 1
      R"("BAD",300.01,0,"Fe","ka")",  // and at most 300
      R"("BAD",10,-.001,"Fe","ka")",  // K must not be negative
      R"("BAD",10,0,"Fe","kg")",      // not an X-ray line symbol
      R"("BAD",10,0,"Fe","")",        // the empty seventh symbol is not a line
  };
  for (const std::string& record : cases) {
    SCOPED_TRACE(record);
    platform.messages.clear();
    p.crystals = CrystalTable{};
    Load("\"LIF\",4.0267,0,\"Fe\",\"ka\"\r\n\"\",0,0,\"\",\"\"\r\n" + record + "\r\n\"PET\",8.742,0,\"Ca\",\"ka\"\r\n");
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.Lines(),
              std::vector<std::string>{
                  "Warning: InitCrystals: Invalid crystal data in /opt/vexal/CRYSTALS.DAT on line  3"});
    EXPECT_EQ(p.crystals[1].CrystalName, "LIF");  // filled slots keep their values
    EXPECT_EQ(p.crystals[4].CrystalName, "");     // records after the bad one are not read
  }
}

TEST_F(CrystalsTest, ARecordCutShortIsAnUnexpectedFailure) {
  Load("\"LIF\",4.0267,0,\"Fe\",\"ka\"\r\n\"PET\",8.742\r\n");
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitCrystals");
  EXPECT_NE(platform.messages[0].text.find("past end of file"), std::string::npos);
}

TEST_F(CrystalsTest, ParametersAreFoundByTrimmedCaseInsensitiveName) {
  DelimitedReader in = DelimitedReader::Open(testing::FixturePath("instrument/crystals.dat"));
  InitCrystals(p, in);

  float twoD = 0, k = 0;
  std::string element, xray;
  MiscGetCrystalParameters(p, " lif ", twoD, k, element, xray);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_FLOAT_EQ(twoD, 4.0267f);
  EXPECT_FLOAT_EQ(k, 5.34e-05f);
  EXPECT_EQ(element, "Fe");
  EXPECT_EQ(xray, "ka");

  MiscGetCrystalParameters(p, "TAP", twoD, k, element, xray);  // slots 3 and 9: the first wins
  EXPECT_FLOAT_EQ(twoD, 25.757f);
  EXPECT_EQ(element, "Si");
}

TEST_F(CrystalsTest, AnUnknownNameWarnsAndLeavesTheOutputs) {
  DelimitedReader in = DelimitedReader::Open(testing::FixturePath("instrument/crystals.dat"));
  InitCrystals(p, in);

  float twoD = 7, k = 8;
  std::string element = "e", xray = "x";
  MiscGetCrystalParameters(p, "ADP", twoD, k, element, xray);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(),
            std::vector<std::string>{"Warning: MiscGetCrystalParameters: Crystal name not found in crystal list from "
                                     "/opt/vexal/CRYSTALS.DAT"});
  EXPECT_EQ(twoD, 7);
  EXPECT_EQ(k, 8);
  EXPECT_EQ(element, "e");
  EXPECT_EQ(xray, "x");
}

}  // namespace
}  // namespace vexal
