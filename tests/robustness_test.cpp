// Damaged program folders: every data file, cut short or with bytes changed,
// must give either a clean start (or result) or a message and a refusal:
// never a crash, a hang, or a start that shows a success after a message.
// The sanitizer build runs these too, so a read past a buffer fails them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "calc/request.h"
#include "calc/startup_run.h"
#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "io/log.h"
#include "program.h"
#include "test_paths.h"


namespace vexal {
namespace {

namespace fs = std::filesystem;

// A damaged copy of `content`: cut at a random place, a byte changed to one
// that matters to the readers, or a line taken out.
std::string Damage(const std::string& content, std::mt19937& random) {
  static constexpr char kBytes[] = "0123456789-.,\" \r\nEeDdx\t";
  if (content.empty()) return content;
  std::uniform_int_distribution<std::size_t> at(0, content.size() - 1);
  std::string out = content;
  switch (random() % 3) {
    case 0: out.resize(at(random)); break;
    case 1: out[at(random)] = kBytes[random() % (sizeof kBytes - 1)]; break;
    default: {
      const std::size_t start = out.rfind('\n', at(random));
      const std::size_t end = out.find('\n', start == std::string::npos ? 0 : start + 1);
      if (start != std::string::npos && end != std::string::npos) out.erase(start, end - start);
    }
  }
  return out;
}

class DamagedFolder : public ::testing::TestWithParam<const char*> {
 protected:
  DamagedFolder() {
    folder.CopyFilesOf(testing::DataPath());
    // A first start writes CHARGES.DAT and DETECTORS.DAT, which are damaged too.
    testing::FakePlatform platform;
    Program p(platform);
    EXPECT_EQ(RunStartup(p, folder.ProgramPath() + "vexal"), Outcome::Continue);
  }

  testing::ScratchFolder folder;
};

TEST_P(DamagedFolder, StartsCleanlyOrRefusesWithAMessage) {
  const std::string name = GetParam();
  const std::string original = ReadWholeFile(folder.ProgramPath() + name);
  std::mt19937 random(20261215);
  int refused = 0, reported = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const std::string damaged = Damage(original, random);
    folder.Write(name, damaged);
    testing::FakePlatform platform;
    Program p(platform);
    const Outcome outcome = RunStartup(p, folder.ProgramPath() + "vexal");
    IODumpLog(p);
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + ::testing::PrintToString(platform.Lines()));
    if (outcome == Outcome::End) {
      EXPECT_FALSE(platform.messages.empty()) << "a refused start must say why";
      ++refused;
      continue;
    }
    // The settings file may report a value and go on with its default; every
    // other file either passes or stops the start.
    if (name != "TESSERIN.INI") {
      EXPECT_TRUE(platform.messages.empty());
    }
    for (const auto& m : platform.messages) EXPECT_NE(m.icon, Icon::Critical);
    reported += !platform.messages.empty();
  }
  // A damaged settings value mostly falls back to its default with a message.
  EXPECT_GT(name == "TESSERIN.INI" ? reported : refused, 0) << "the damage should have been noticed at least once";
}

INSTANTIATE_TEST_SUITE_P(EveryStartupFile, DamagedFolder,
                         ::testing::Values("TESSERIN.INI", "CRYSTALS.DAT", "ELEMENTS.DAT", "MOTORS.DAT",
                                           "SCALERS.DAT", "CHARGES.DAT", "DETECTORS.DAT"));

class DamagedMethodFile : public ::testing::TestWithParam<std::pair<const char*, int16_t>> {};

TEST_P(DamagedMethodFile, GivesAResultOrAMessage) {
  const auto [name, method] = GetParam();
  testing::ScratchFolder folder;
  folder.CopyFilesOf(testing::DataPath());
  const std::string original = ReadWholeFile(folder.ProgramPath() + name);
  std::mt19937 random(20261215);
  int refused = 0;
  for (int trial = 0; trial < 60; ++trial) {
    testing::FakePlatform platform;
    Program p(platform);
    ASSERT_EQ(RunStartup(p, folder.ProgramPath() + "vexal"), Outcome::Continue);
    folder.Write(name, Damage(original, random));
    p.calc.MACMethod = method;
    VexalCalculate(p, {"Fe", "ka", "Fe", "15"});
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + ::testing::PrintToString(platform.Lines()));
    if (p.ErrorFlag) {
      EXPECT_FALSE(platform.messages.empty());
      ++refused;
    } else {
      // Damage that leaves the file readable may change the value, never the
      // shape of the result row.
      EXPECT_TRUE(platform.messages.empty());
      EXPECT_EQ(p.calc.Grid1[1][7].size(), 9u);
    }
    folder.Write(name, original);
  }
  EXPECT_GT(refused, 0) << "the damage should have broken the file at least once";
}

INSTANTIATE_TEST_SUITE_P(EveryMethodFile, DamagedMethodFile,
                         ::testing::Values(std::pair{"ABSORB.DAT", kMACMethodMcMaster}, std::pair{"LINES2.DAT", kMACMethodMAC30},
                                           std::pair{"LINES.DAT", kMACMethodMACJTA}, std::pair{"XLINE.DAT", kMACMethodMcMaster},
                                           std::pair{"XEDGE.DAT", kMACMethodMcMaster}));

}  // namespace
}  // namespace vexal
