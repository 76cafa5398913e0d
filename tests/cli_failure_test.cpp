// vexal-cli where things go wrong around the request: a program folder that
// cannot serve, standard output that cannot be written, and the log of the
// commands for scripts kept apart from their results. Each ends in one line
// on standard error and a status, never in an abort.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_processes.h"
#include "small_tmpfs.h"
#include "stream_platform.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string kFolderHint = " (name the folder of the data files with --program-folder)\n";
const std::string kUnwritable = "vexal-cli: unable to write standard output: No space left on device\n";

testing::CliRun InProcess(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = cli::RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CliProgramFolder, AFolderThatCannotServeIsRefusedInOneLineNamingIt) {
  testing::ScratchFolder scratch;
  const std::string file = scratch.Write("afile", "not a folder\n");
  const std::string empty = scratch.ProgramPath() + "empty";
  fs::create_directory(empty);
  const std::string iniFolder = scratch.ProgramPath() + "ini-is-a-folder";
  fs::create_directories(iniFolder + "/TESSERIN.INI");
  const std::string tooLong = "/tmp/" + std::string(300, 'a');

  struct Case {
    std::string folder;
    std::string problem;
  };
  std::vector<Case> cases = {
      {"/nonexistent/vexal", "there is no program folder /nonexistent/vexal"},
      {file, "the program folder " + file + " is a file, not a folder"},
      {file + "/sub", "there is no program folder " + file + "/sub"},
      {tooLong, "the program folder " + tooLong + ": File name too long"},
      {empty, "the program folder " + empty + " has no TESSERIN.INI"},
      {iniFolder, "the program folder " + iniFolder + " has no TESSERIN.INI"},
  };
  // The permission test means nothing to root, who may enter any folder.
  const std::string locked = scratch.ProgramPath() + "locked";
  fs::create_directories(locked + "/vexal");
  ::chmod(locked.c_str(), 0);
  if (::geteuid() != 0)
    cases.push_back({locked + "/vexal", "the program folder " + locked + "/vexal: Permission denied"});

  for (const Case& c : cases) {
    for (const std::string command : {"startup", "energy"}) {
      const std::vector<std::string> args =
          command == "startup" ? std::vector<std::string>{"--program-folder", c.folder, "startup"}
                               : std::vector<std::string>{"--program-folder", c.folder, "energy", "Fe", "6.4"};
      const testing::CliRun r = InProcess(args);
      EXPECT_EQ(r.status, 1) << c.folder;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "vexal-cli: " + c.problem + kFolderHint);
    }
  }
  ::chmod(locked.c_str(), 0700);
}

// The built executable, as a user meets it; the first case once ended in
// "terminate called after throwing" and status 134.
TEST(CliProcess, EndsWithAMessageAndStatusOne) {
  const std::string tooLong = "/tmp/" + std::string(300, 'a');
  testing::ScratchFolder folder;
  const std::string data = folder.CopyFilesOf(testing::DataPath());
  struct Case {
    std::vector<std::string> args;
    std::string outputFile;
    std::string err;
  };
  const Case cases[] = {
      {{"--program-folder", tooLong, "startup"},
       "",
       "vexal-cli: the program folder " + tooLong + ": File name too long" + kFolderHint},
      {{"--program-folder", data, "energy", "Fe", "6.4"}, "/dev/full", kUnwritable},
      {{"--program-folder", data, "mac", "Fe", "ka", "Fe"}, "/dev/full", kUnwritable},
      {{"--help"}, "/dev/full", kUnwritable},
  };
  for (const Case& c : cases) {
    const testing::CliRun r = testing::RunCliProcess(c.args, c.outputFile);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
    EXPECT_EQ(r.err, c.err);
  }
}

// Standard output as the executable has it, on a file descriptor.
class DescriptorOutput {
 public:
  explicit DescriptorOutput(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY)), buffer_(fd_), out_(&buffer_) {}
  ~DescriptorOutput() { ::close(fd_); }
  std::ostream& out() { return out_; }
  cli::DescriptorBuffer& buffer() { return buffer_; }

 private:
  int fd_;
  cli::DescriptorBuffer buffer_;
  std::ostream out_;
};

TEST(CliOutput, OutputThatCannotBeWrittenIsAFailureForEveryCommand) {
  testing::ScratchFolder folder;
  const std::string data = folder.CopyFilesOf(testing::DataPath());
  const std::vector<std::vector<std::string>> commands = {
      {"startup"}, {"mac", "Fe", "ka", "Fe"}, {"range", "Fe", "ka", "Fe"}, {"energy", "Fe", "6.4", "8"}};
  for (std::vector<std::string> args : commands) {
    args.insert(args.begin(), {"--program-folder", data});
    DescriptorOutput full("/dev/full");
    std::ostringstream err;
    EXPECT_EQ(cli::RunCli(args, full.out(), err), 1) << args[2];
    EXPECT_EQ(err.str(), kUnwritable);
    EXPECT_EQ(full.buffer().Failure(), std::errc::no_space_on_device);
  }
}

TEST(CliOutput, WrittenOutputArrivesWhole) {
  testing::ScratchFolder folder;
  const std::string data = folder.CopyFilesOf(testing::DataPath());
  const std::string target = folder.Write("range.txt", "");
  DescriptorOutput file(target);
  std::ostringstream expected, err;
  ASSERT_EQ(cli::RunCli({"--program-folder", data, "range", "Fe", "ka", "Fe"}, file.out(), err), 0) << err.str();
  ASSERT_EQ(cli::RunCli({"--program-folder", data, "range", "Fe", "ka", "Fe"}, expected, err), 0) << err.str();
  EXPECT_FALSE(file.buffer().Failure());
  EXPECT_EQ(testing::ReadFile(target), expected.str());
  EXPECT_EQ(testing::SplitLines(expected.str()).size(), 205u);
}

// A stream that refuses every byte and throws, as one with exceptions set does.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CliOutput, AnExceptionFromTheOutputEndsInOneLineAndStatusOne) {
  testing::ScratchFolder folder;
  RefusingBuffer refusing;
  std::ostream out(&refusing);
  out.exceptions(std::ios::badbit);
  std::ostringstream err;
  // "energy" writes its CSV lines itself, outside any procedure that would catch.
  const int status =
      cli::RunCli({"--program-folder", folder.CopyFilesOf(testing::DataPath()), "energy", "Fe", "6.4"}, out, err);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "vexal-cli: unable to write standard output\n");
}

// The debug-mode disk log fills the disk half-way through a range: the range
// is printed whole, the disk log closed and its failure told once.
TEST(CliOutput, ADiskLogThatFillsTheDiskLeavesTheResultWhole) {
  const auto debugFolder = [](const std::string& folder) {
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(testing::DataPath()))
      fs::copy_file(entry.path(), folder + entry.path().filename().string());
    std::string ini = testing::ReadFile(folder + "TESSERIN.INI");
    ini.replace(ini.find("DebugMode=0"), 11, "DebugMode=1");
    std::ofstream(folder + "TESSERIN.INI", std::ios::binary | std::ios::trunc) << ini;
    return folder;
  };
  const std::vector<std::string> range = {"range", "Fe", "ka", "Fe"};
  const auto run = [&](const std::string& folder) {
    std::vector<std::string> args = {"--program-folder", folder};
    args.insert(args.end(), range.begin(), range.end());
    return testing::RunCliProcess(args);
  };
  testing::ScratchFolder roomy;
  const testing::CliRun whole = run(debugFolder(roomy.ProgramPath() + "p/"));
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_GT(testing::SplitLines(whole.out).size(), 205u);

  testing::SmallTmpfs disk(8 * 1024 * 1024);  // room for a copy of the program folder
  if (!disk.Problem().empty()) GTEST_SKIP() << "no tmpfs: " << disk.Problem();
  const std::string folder = debugFolder(disk.Folder() + "p/");
  ASSERT_EQ(testing::RunCliProcess({"--program-folder", folder, "startup"}).status, 0);
  // The next start empties its disk log first: room for the start-up's log
  // and one page more, less than the range's 200 lines need.
  disk.LeaveFree(4096);

  const testing::CliRun cut = run(folder);
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.out, whole.out);
  EXPECT_EQ(cut.err, "Critical: IODumpLog: Unable to write to disk log file " + folder +
                         "vexal-cli.OUT: No space left on device. The disk log has been closed.\n");
}

// With --debug the start-up's log is printed too. For the commands whose
// output scripts read, it goes to standard error and standard output holds
// the results alone, as without --debug; "mac" prints its log as before.
TEST(CliResults, LogLinesThatAreNotResultsGoToStandardError) {
  testing::ScratchFolder folder;
  const std::string data = folder.CopyFilesOf(testing::DataPath());
  InProcess({"--program-folder", data, "startup"});  // the first start, which writes files and says so
  const testing::CliRun startup = InProcess({"--program-folder", data, "startup"});
  ASSERT_EQ(startup.status, 0) << startup.err;
  ASSERT_FALSE(startup.out.empty());

  const std::vector<std::vector<std::string>> commands = {{"energy", "Fe2O3", "6.4"},
                                                          {"compare", "Fe", "ka", "Fe2O3"},
                                                          {"table", "--lines", "Fe ka", "--absorbers", "Fe2O3"}};
  for (std::vector<std::string> args : commands) {
    args.insert(args.begin(), {"--program-folder", data});
    const testing::CliRun plain = InProcess(args);
    args.push_back("--debug");
    const testing::CliRun debug = InProcess(args);
    EXPECT_EQ(debug.status, 0) << debug.err;
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(debug.out, plain.out) << args[2];
    // The start-up's log, then what debug mode adds (the method files as they are read).
    EXPECT_THAT(debug.err, ::testing::StartsWith(startup.out)) << args[2];
  }

  const testing::CliRun mac = InProcess({"--program-folder", data, "--debug", "mac", "Fe", "ka", "Fe"});
  EXPECT_EQ(mac.status, 0) << mac.err;
  EXPECT_EQ(mac.err, "");
  EXPECT_THAT(mac.out, ::testing::StartsWith(startup.out));
  EXPECT_THAT(mac.out, HasSubstr("       Fe       ka       Fe   6.40"));
}

}  // namespace
}  // namespace vexal
