// The wavelength calibration files: which records land where, and when
// nothing is read at all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "fake_platform.h"
#include "init/calibration.h"
#include "init/files.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

constexpr float kUntouched = 99.0f;

// One fixed spectrometer (scaler 1) and two tunable ones: spectrometer 1
// (scaler 2) carries LIF and PET, spectrometer 2 (scaler 3) TAP. The KA file
// of the fixture holds records for LIF and PET of spectrometer 1, a record
// naming ADP for spectrometer 2 and one record too many.
class CalibrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramPath(p.files, scratch.ProgramPath());
    p.settings.UseMultiplePeakCalibrationOffset = true;
    p.settings.NumberOfFixedSpecs = 1;
    p.settings.NumberOfTunableSpecs = 2;
    ScalerRecord& first = p.instrument.ScalerTable[2];
    first.NumberOfCrystals = 2;
    first.ScalerCrystalNames[1] = "LIF";
    first.ScalerCrystalNames[2] = "PET";
    ScalerRecord& second = p.instrument.ScalerTable[3];
    second.NumberOfCrystals = 1;
    second.ScalerCrystalNames[1] = "TAP";
    for (int family : {0, 1})
      for (int slot : {1, 2})
        for (int k : {1, 2}) Coefficients().Coefficient1.at(family, slot, k) = kUntouched;
  }

  CalibrationTables& Coefficients() { return p.instrument.CalibrationCoefficients; }
  float First(int family, int slot, int k) { return Coefficients().Coefficient1.at(family, slot, k); }

  void WriteKa(const std::vector<std::string>& records) {
    scratch.Write("tesserin-ka.cal", testing::JoinLines(records));  // found without regard to case
  }

  testing::FakePlatform platform;
  Program p{platform};
  testing::ScratchFolder scratch;
};

TEST_F(CalibrationTest, MatchingRecordsAreStoredAndOthersGiveZero) {
  WriteKa(testing::FixtureLines("instrument/tesserin-ka.cal"));
  InitCoefficients(p, 0);
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(First(0, 1, 1), 0.001f);
  EXPECT_EQ(Coefficients().Coefficient2.at(0, 1, 1), -0.0002f);
  EXPECT_EQ(Coefficients().Coefficient3.at(0, 1, 1), 3e-06f);
  EXPECT_EQ(First(0, 2, 1), 0.01f);  // item 1 is 7, item 5 is 1: spectrometer 1; " pet " matches PET
  EXPECT_EQ(Coefficients().Coefficient3.at(0, 2, 1), 0.03f);
  EXPECT_EQ(First(0, 1, 2), 0.0f);  // ADP is not the crystal in that slot
  EXPECT_EQ(Coefficients().Coefficient2.at(0, 1, 2), 0.0f);
  EXPECT_EQ(First(0, 2, 2), kUntouched);  // no crystal in slot 2 of spectrometer 2
  EXPECT_EQ(First(1, 1, 1), kUntouched);  // other families are not touched
}

TEST_F(CalibrationTest, ARecordForAnotherSpectrometerGivesZero) {
  std::vector<std::string> records = testing::FixtureLines("instrument/tesserin-ka.cal");
  records[0] = R"(1,"LIF",0,2,.5,.5,.5)";
  WriteKa(records);
  InitCoefficients(p, 0);
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(First(0, 1, 1), 0.0f);
  EXPECT_EQ(First(0, 2, 1), 0.01f);
}

TEST_F(CalibrationTest, NothingIsReadWhenTheKeyIsOff) {
  p.settings.UseMultiplePeakCalibrationOffset = false;
  WriteKa({"this is not a calibration file"});
  InitCoefficients(p, 0);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(First(0, 1, 1), kUntouched);
}

TEST_F(CalibrationTest, AMissingFileIsSkippedSilently) {
  WriteKa(testing::FixtureLines("instrument/tesserin-ka.cal"));
  InitCoefficients(p, 1);  // no TESSERIN-KB.CAL
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(First(1, 1, 1), kUntouched);
}

TEST_F(CalibrationTest, ReaderFailuresEndTheLoad) {
  std::vector<std::string> tooFew = testing::FixtureLines("instrument/tesserin-ka.cal");
  tooFew.resize(2);
  std::vector<std::string> sixPoints = testing::FixtureLines("instrument/tesserin-ka.cal");
  std::string point = R"("a","b",1,1,1,)";
  sixPoints[1] = R"(2,"PET",6,)" + point + point + point + point + point + point + "1,0,0,0";
  struct Case {
    std::vector<std::string> records;
    std::string text;  // expected in the message
  };
  const Case cases[] = {
      {tooFew, "past end of file"},
      {sixPoints, "Too many calibration points (6) in " + scratch.ProgramPath() + "TESSERIN-KA.CAL on line  2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform.messages.clear();
    WriteKa(c.records);
    InitCoefficients(p, 0);
    EXPECT_TRUE(p.ErrorFlag);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_EQ(platform.messages[0].title, "WaveCalibrateReadWrite2");
    EXPECT_NE(platform.messages[0].text.find(c.text), std::string::npos) << platform.messages[0].text;
    EXPECT_EQ(First(0, 1, 1), 0.001f);  // records before the failure were stored
  }
}

TEST_F(CalibrationTest, AFamilyOutsideZeroToFiveIsRefused) {
  InitCoefficients(p, 6);
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitCoefficients");
}

TEST_F(CalibrationTest, TheRecordReaderReturnsEveryItem) {
  DelimitedReader in(testing::JoinLines(testing::FixtureLines("instrument/tesserin-ka.cal")), "TESSERIN-KA.CAL");
  const CalibrationRecord r = WaveCalibrateReadWrite2(p, in);
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(r.firstItem, 1);
  EXPECT_EQ(r.crystalName, "LIF");
  EXPECT_EQ(r.pointCount, 2);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[1].text1, "Mn");
  EXPECT_EQ(r.points[1].text2, "kb");
  EXPECT_EQ(r.points[1].value1, 3.5f);
  EXPECT_EQ(r.points[1].value2, 4.5f);
  EXPECT_EQ(r.points[1].integer, 2);
  EXPECT_EQ(r.spectrometer, 1);
  EXPECT_EQ(r.coefficients[0], 0.001f);

  const CalibrationRecord second = WaveCalibrateReadWrite2(p, in);
  EXPECT_EQ(second.pointCount, 0);  // no point groups follow
  EXPECT_TRUE(second.points.empty());
  EXPECT_EQ(second.spectrometer, 1);
}

}  // namespace
}  // namespace vexal
