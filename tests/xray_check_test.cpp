// The X-ray line check: line and edge energies read by record from the binary
// files, the line-to-edge table, the overvoltage test and its reports, and
// missing or short data files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "element/xray_check.h"
#include "fake_platform.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

constexpr std::size_t kRecord = 188;

// A line or edge file: records 1..lastZ+2 of 188 bytes, zero unless given;
// element Z's values (eV) start record Z + 2, little-endian single precision.
// Elements above lastZ are left out.
std::string RecordFile(const std::map<int, std::vector<float>>& values, int lastZ) {
  std::string bytes(static_cast<std::size_t>(lastZ + 2) * kRecord, '\0');
  for (const auto& [z, energies] : values) {
    if (z > lastZ) continue;
    std::size_t at = static_cast<std::size_t>(z + 1) * kRecord;
    for (float e : energies) {
      const auto bits = std::bit_cast<uint32_t>(e);
      for (int k = 0; k < 4; ++k) bytes[at++] = static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
  }
  return bytes;
}

// Lines ka, kb, la, lb, ma, mb and edges K, L1, L2, L3, M1..M5, in eV.
// Pb has distinct edges, so a message shows which one a line was tested against.
const std::map<int, std::vector<float>> kLines = {
    {14, {1740.0f, 1836.0f, 0, 0, 0, 0}},
    {26, {6404.0f, 7058.0f, 705.0f, 718.5f, 0, 0}},
    {29, {8048.0f, 8905.0f, 930.0f, 950.0f, 0, 0}},  // Cu: lines but no edges in the edge file
    {82, {74970.0f, 84936.0f, 10551.0f, 12614.0f, 2345.5f, 2442.7f}},
    {50, {25271.0f, 28486.0f, 3444.0f, 3663.0f, 0, 0}},  // Sn, edge of exactly 1 keV below
};
const std::map<int, std::vector<float>> kEdges = {
    {14, {1839.0f, 149.7f, 99.8f, 99.2f, 0, 0, 0, 0, 0}},
    {26, {7112.0f, 844.6f, 719.9f, 706.8f, 91.3f, 52.7f, 52.7f, 0, 0}},
    {82, {88005.0f, 15861.0f, 15200.0f, 13035.0f, 3851.0f, 3554.0f, 3066.0f, 2586.0f, 2484.0f}},
    {50, {29200.0f, 4465.0f, 4156.0f, 1000.0f, 0, 0, 0, 0, 0}},
};

class XrayCheck : public ::testing::Test {
 protected:
  XrayCheck() {
    SetXrayLineSymbols(p.elements);
    SetProgramPath(p.files, folder.ProgramPath());
    folder.Write("XLINE.DAT", RecordFile(kLines, 100));
    folder.Write("XEDGE.DAT", RecordFile(kEdges, 100));
  }

  // Analysed channels first, each {symbol, line, atomic number}, then specified ones.
  struct Channel {
    const char* symbol;
    const char* line;
    int16_t z;
  };
  void SetSample(const std::vector<Channel>& channels, int analyzed, float kiloVolts) {
    sample = SampleRecord{};
    sample.AnalyzedCount = static_cast<int16_t>(analyzed);
    sample.ChannelCount = static_cast<int16_t>(channels.size());
    for (int i = 1; i <= sample.ChannelCount; ++i) {
      const Channel& c = channels[static_cast<std::size_t>(i - 1)];
      sample.ElementSymbol[i] = c.symbol;
      sample.XraySymbol[i] = c.line;
      sample.AtomicNumber[i] = c.z;
      sample.ElementKiloVolts[i] = kiloVolts;
    }
  }

  testing::ScratchFolder folder;
  testing::FakePlatform platform;
  Program p{platform};
  SampleRecord sample;
};

TEST_F(XrayCheck, StoresLineNumberAndEmissionEnergyOfAnalysedChannels) {
  SetSample({{"Fe", "ka", 26}, {"si", " KB ", 14}, {"O", "ka", 8}}, 2, 15.0f);

  ElementCheckXray(p, 1, sample);

  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(p.log.PendingLogText, "");
  EXPECT_EQ(sample.XrayLineNumber[1], 1);
  EXPECT_EQ(sample.LineEnergy[1], 6404.0f);
  EXPECT_EQ(sample.XraySymbol[1], "ka");
  EXPECT_EQ(sample.XrayLineNumber[2], 2);
  EXPECT_EQ(sample.LineEnergy[2], 1836.0f);
  EXPECT_EQ(sample.XraySymbol[2], " KB ");  // kept as entered
  // A specified element never keeps a line, whatever was entered.
  EXPECT_EQ(sample.XrayLineNumber[3], kNoXrayLine);
  EXPECT_EQ(sample.XraySymbol[3], "");
  EXPECT_EQ(sample.LineEnergy[3], 0.0f);
}

TEST_F(XrayCheck, EachLineIsTestedAgainstItsOwnEdge) {
  struct Case {
    const char* line;
    const char* edgeKeV;
  };
  const Case cases[] = {{"ka", " 88.005"}, {"kb", " 88.005"}, {"la", " 13.035"},
                        {"lb", " 15.2"},   {"ma", " 2.484"},   {"mb", " 2.586"}};
  for (const Case& c : cases) {
    platform.messages.clear();
    SetSample({{"Pb", c.line, 82}}, 1, 0.0f);  // 0 kV fails every line, naming its edge
    ElementCheckXray(p, 1, sample);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.Lines(),
              std::vector<std::string>{std::string("Warning: ElementCheckXray: Error: Overvoltage of Pb ") + c.line +
                                       ", edge energy " + c.edgeKeV +
                                       " KeV, is  0. Please increase the operating voltage and try again."});
    EXPECT_EQ(sample.XrayLineNumber[1], kNoXrayLine);
    EXPECT_EQ(sample.XraySymbol[1], "");
  }
}

TEST_F(XrayCheck, OvervoltageOfOneFailsUpToOnePointOneWarnsAboveIsSilent) {
  // Sn la is tested against an L3 edge of 1000 eV, so the overvoltage is the kV itself.
  const float justAbove = std::nextafter(1.1f, 2.0f);
  SetSample({{"Sn", "la", 50}}, 1, 1.0f);
  ElementCheckXray(p, 1, sample);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(),
            std::vector<std::string>{"Warning: ElementCheckXray: Error: Overvoltage of Sn la, edge energy  1 KeV, is  1. "
                                     "Please increase the operating voltage and try again."});

  platform.messages.clear();
  SetSample({{"Sn", "la", 50}}, 1, 1.1f);
  ElementCheckXray(p, 1, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());  // the warning goes to the log even in mode 1
  EXPECT_EQ(p.log.PendingLogText, "Warning: Overvoltage of Sn la, edge energy  1 KeV, is  1.1\r\n");
  EXPECT_EQ(sample.XrayLineNumber[1], 3);
  EXPECT_EQ(sample.LineEnergy[1], 3444.0f);

  p.log.PendingLogText.clear();
  SetSample({{"Sn", "la", 50}}, 1, justAbove);
  ElementCheckXray(p, 1, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(p.log.PendingLogText, "");
  EXPECT_EQ(sample.XrayLineNumber[1], 3);
}

TEST_F(XrayCheck, EveryAnalysedChannelIsReportedAndTheFlagStaysSet) {
  // Fe ma: no emission; Cu ka: no edge; Si ka at 1.8 kV: overvoltage below 1; Fe ka: fine.
  SetSample({{"Fe", "ma", 26}, {"Cu", "ka", 29}, {"Si", "ka", 14}, {"Fe", "ka", 26}}, 4, 15.0f);
  sample.ElementKiloVolts[3] = 1.8f;

  ElementCheckXray(p, 0, sample);

  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(p.log.PendingLogText,
            "No x-ray emission data for Fe ma\r\n"
            "No x-ray absorption edge data for Cu ka\r\n"
            "Error: Overvoltage of Si ka, edge energy  1.839 KeV, is  .9787928. Please increase the operating "
            "voltage and try again.\r\n");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(sample.XrayLineNumber[i], kNoXrayLine) << i;
    EXPECT_EQ(sample.XraySymbol[i], "") << i;
  }
  EXPECT_EQ(sample.LineEnergy[2], 8048.0f);  // stored before the edge was found missing
  EXPECT_EQ(sample.XrayLineNumber[4], 1);
  EXPECT_EQ(sample.LineEnergy[4], 6404.0f);
}

TEST_F(XrayCheck, MessageBoxesInModeOne) {
  SetSample({{"Fe", "ma", 26}, {"Cu", "kb", 29}}, 2, 15.0f);
  ElementCheckXray(p, 1, sample);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(), (std::vector<std::string>{
                                  "Warning: ElementCheckXray: No x-ray emission data for Fe ma",
                                  "Warning: ElementCheckXray: No x-ray absorption edge data for Cu kb",
                              }));
  EXPECT_EQ(p.log.PendingLogText, "");
}

TEST_F(XrayCheck, UnknownLinesAndHydrogenOrHeliumLoseTheirLineSilently) {
  // Neither is in the data files at all: nothing may be read for them.
  folder.Write("XLINE.DAT", RecordFile({}, 0));
  folder.Write("XEDGE.DAT", RecordFile({}, 0));
  SetSample({{"Fe", "kc", 26}, {"H", "ka", 1}, {"He", "ka", 2}, {"Fe", "", 26}}, 4, 15.0f);

  ElementCheckXray(p, 1, sample);

  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(sample.XrayLineNumber[i], kNoXrayLine) << i;
    EXPECT_EQ(sample.XraySymbol[i], "") << i;
  }
}

TEST_F(XrayCheck, MissingShortOrCorruptDataFileIsAnInputFailure) {
  struct Case {
    const char* file;
    std::string content;  // empty: the file is removed
    std::string message;
  };
  std::string truncated = RecordFile(kLines, 26);
  truncated.resize(truncated.size() - 1);  // the last byte of Fe's record is missing
  std::string notANumber = RecordFile(kEdges, 100);
  notANumber.replace(27 * kRecord, 4, "\x00\x00\xC0\x7F", 4);  // K edge of Fe: NaN

  const std::string folderPath = folder.ProgramPath();
  const Case cases[] = {
      {"XLINE.DAT", "", "File not found: " + folderPath + "XLINE.DAT"},
      {"XEDGE.DAT", "", "File not found: " + folderPath + "XEDGE.DAT"},
      {"XLINE.DAT", RecordFile(kLines, 20),
       "Unable to read record 28 of " + folderPath + "XLINE.DAT: the file is too short"},
      {"XLINE.DAT", truncated, "Unable to read record 28 of " + folderPath + "XLINE.DAT: the file is too short"},
      {"XEDGE.DAT", notANumber, "Invalid value in record 28 of " + folderPath + "XEDGE.DAT"},
  };
  for (const Case& c : cases) {
    folder.Write("XLINE.DAT", RecordFile(kLines, 100));
    folder.Write("XEDGE.DAT", RecordFile(kEdges, 100));
    if (c.content.empty())
      std::filesystem::remove(folder.path() / c.file);
    else
      folder.Write(c.file, c.content);
    platform.messages.clear();
    SetSample({{"Fe", "ka", 26}}, 1, 15.0f);

    ElementCheckXray(p, 0, sample);

    EXPECT_TRUE(p.ErrorFlag) << c.message;
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Critical: ElementCheckXray: " + c.message});
    EXPECT_EQ(p.log.PendingLogText, "");
  }
}

TEST_F(XrayCheck, AnalysedChannelWithoutAtomicNumberIsAnUnexpectedFailure) {
  SetSample({{"Fe", "ka", 0}}, 1, 15.0f);  // the element arrays were never loaded
  ElementCheckXray(p, 0, sample);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(),
            std::vector<std::string>{"Critical: ElementCheckXray: Atomic number 0 out of range on channel 1"});
}

TEST_F(XrayCheck, DataFilesAreFoundWithoutRegardToCaseAndClosedAfterTheCheck) {
  std::filesystem::remove(folder.path() / "XLINE.DAT");
  std::filesystem::remove(folder.path() / "XEDGE.DAT");
  folder.Write("xline.dat", RecordFile(kLines, 100));
  folder.Write("Xedge.Dat", RecordFile(kEdges, 30));
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  };
  const auto before = openFiles();

  SetSample({{"Fe", "ka", 26}}, 1, 15.0f);
  ElementCheckXray(p, 1, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(sample.LineEnergy[1], 6404.0f);
  EXPECT_EQ(openFiles(), before);

  SetSample({{"Pb", "ka", 82}}, 1, 15.0f);  // beyond the short edge file
  ElementCheckXray(p, 1, sample);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(openFiles(), before);
}

TEST_F(XrayCheck, DebugModeLogsTheStep) {
  p.settings.DebugMode = true;
  SetSample({{"Fe", "ka", 26}}, 1, 15.0f);
  ElementCheckXray(p, 1, sample);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(p.log.PendingLogText, "Checking x-ray lines...\r\n");
}

}  // namespace
}  // namespace vexal
