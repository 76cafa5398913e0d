// Text files as editors and strangers write them, through the built
// vexal-cli: a UTF-8 byte-order mark at the start of any of them, and texts
// of EMPMAC.DAT holding control and direction characters or bytes that are
// not UTF-8, which every output shows as a message shows a typed text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_processes.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr char kBom[] = "\xEF\xBB\xBF";
// The record the measured MACs of both folders begin with.
constexpr char kMeasured[] = "O,ka,Fe,4100,our SX100\n";

// The runs whose output must not change, between them reading every text
// file the program reads: the settings, the element and method tables, the
// references and the measured MACs.
const std::vector<std::vector<std::string>> kRuns = {
    {"compare", "O", "ka", "Fe"},
    {"--method", "all", "table", "--lines", "Fe ka,O ka", "--absorbers", "Fe,SiO2"},
    {"mac", "Si", "ka", "Fe"},
};

testing::CliRun RunOn(const std::string& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {"--program-folder", folder});
  return testing::RunCliWithInput(args, "");
}

TEST(TextFiles, EveryTextFileMayBeginWithAByteOrderMark) {
  testing::ScratchFolder plain, marked;
  const std::string plainPath = plain.CopyFilesOf(testing::DataPath());
  const std::string markedPath = marked.CopyFilesOf(testing::DataPath());
  plain.Write("EMPMAC.DAT", kMeasured);
  marked.Write("EMPMAC.DAT", std::string(kBom) + kMeasured);
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(marked.path())) {
    const std::string name = entry.path().filename().string();
    // XLINE.DAT and XEDGE.DAT hold records of bytes, not text.
    if (name == "EMPMAC.DAT" || name == "XLINE.DAT" || name == "XEDGE.DAT") continue;
    marked.Write(name, kBom + testing::ReadFile(entry.path().string()));
    ++files;
  }
  ASSERT_GT(files, 10);

  for (const std::vector<std::string>& args : kRuns) {
    const testing::CliRun want = RunOn(plainPath, args), got = RunOn(markedPath, args);
    ASSERT_EQ(want.status, 0) << args[0] << ": " << want.err;
    EXPECT_EQ(got.status, 0) << args[0] << ": " << got.err;
    EXPECT_EQ(got.out, want.out) << args[0];
    EXPECT_EQ(got.err, want.err) << args[0];
  }
  EXPECT_THAT(RunOn(markedPath, kRuns[0]).out, HasSubstr("\nmeasured,measured,0.5249,4100,,,our SX100,\n"));
}

// A source is data the file's writer chose: in the CSV of compare and the log
// line of mac it is shown printable and cut as a typed text is; the JSON
// holds it whole, escaped as JSON escapes text.
TEST(TextFiles, MeasuredSourcesAreShownPrintable) {
  const struct {
    std::string source;  // as EMPMAC.DAT holds it, in double quotes
    std::string shown;
  } cases[] = {
      {"\x1B[31mred\x1B[0m", "<U+001B>[31mred<U+001B>[0m"},
      {std::string("a\0b", 3), "a<U+0000>b"},
      {"line\rover", "line<U+000D>over"},
      {"\xE2\x80\xAE" "desrever", "<U+202E>desrever"},
      {"caf\xE9", "caf<0xE9>"},
      {std::string(50, 's'), std::string(40, 's') + "…"},
  };
  testing::ScratchFolder folder;
  const std::string path = folder.CopyFilesOf(testing::DataPath(), {"LITMAC.DAT"});
  std::string file;
  for (const auto& c : cases) file += "O,ka,Fe,4100,\"" + c.source + "\"\n";
  folder.Write("EMPMAC.DAT", file);

  const testing::CliRun compare = RunOn(path, {"compare", "O", "ka", "Fe", "--no-header"});
  const testing::CliRun mac = RunOn(path, {"mac", "O", "ka", "Fe"});
  ASSERT_EQ(compare.status, 0) << compare.err;
  ASSERT_EQ(mac.status, 0) << mac.err;
  std::vector<std::string> csv, logged;
  for (const std::string& line : testing::SplitLines(compare.out))
    if (line.starts_with("measured,")) csv.push_back(line);
  for (const std::string& line : testing::SplitLines(mac.out))
    if (line.starts_with("Measured: ")) logged.push_back(line);
  ASSERT_EQ(csv.size(), std::size(cases));
  ASSERT_EQ(logged.size(), std::size(cases));
  for (std::size_t i = 0; i < csv.size(); ++i) {
    EXPECT_EQ(csv[i], "measured,measured,0.5249,4100,,," + cases[i].shown + ",");
    EXPECT_EQ(logged[i], "Measured: 4100 cm²/g (" + cases[i].shown + ")");
  }

  const testing::CliRun json = RunOn(path, {"--format", "json", "compare", "O", "ka", "Fe"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json measured = nlohmann::json::parse(json.out)["measured"];
  ASSERT_EQ(measured.size(), std::size(cases));
  EXPECT_EQ(measured[0]["source"], cases[0].source);
  EXPECT_EQ(measured[4]["source"], "caf\xEF\xBF\xBD");  // the byte that is not UTF-8 replaced
}

}  // namespace
}  // namespace vexal
