// The command-line front end: its options, its output and its exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_processes.h"
#include "core/misc/format.h"
#include "init/startup.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the command line on a copy of the shipped program folder (a start
// writes CHARGES.DAT, DETECTORS.DAT and UserData into it).
CliRun RunOnData(std::vector<std::string> args) {
  testing::ScratchFolder folder;
  args.insert(args.begin(), {"--program-folder", folder.CopyFilesOf(testing::DataPath())});
  std::ostringstream out, err;
  const int status = cli::RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Cli, MacPrintsTheHeadingAndResultRows) {
  const CliRun r = RunOnData({"mac", "Fe", "ka", "Fe"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total");
  ASSERT_EQ(lines[1].size(), 72u);
  EXPECT_THAT(lines[1], StartsWith("       Fe       ka       Fe   6.40"));
  EXPECT_NEAR(std::stof(lines[1].substr(63)), 70.9f, 0.05f * 70.9f);
  EXPECT_EQ(lines[2], "Recommended: 70.47 cm²/g ± 11 % (MAC30 and the references)");
}

TEST(Cli, RangePrints205Lines) {
  const CliRun r = RunOnData({"--method", "mac30", "range", "Fe", "ka", "Fe"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 205u);
  EXPECT_EQ(lines[1], "MAC30 MAC +-100 eV Range");
}

TEST(Cli, EnergyPrintsAHeaderAndOneCsvLinePerEnergyForEveryMethod) {
  for (const std::string method : {"mcmaster", "mac30", "macjta"}) {
    const CliRun r = RunOnData({"--method=" + method, "energy", "Fe", "6.4", "8"});
    EXPECT_EQ(r.status, 0) << method << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << method;
    EXPECT_EQ(lines[0], "energy_keV,photo_cm2g,coherent_cm2g,incoherent_cm2g,total_cm2g");
    EXPECT_THAT(lines[1], StartsWith("6.4,"));
    EXPECT_THAT(lines[2], StartsWith("8,"));
    const float total = std::stof(lines[1].substr(lines[1].rfind(',') + 1));
    if (method == "mcmaster") {
      std::vector<float> fields;
      std::istringstream csv(lines[1]);
      for (std::string f; std::getline(csv, f, ',');) fields.push_back(std::stof(f));
      ASSERT_EQ(fields.size(), 5u);
      EXPECT_FLOAT_EQ(fields[1] + fields[2] + fields[3], fields[4]);
      EXPECT_EQ(r.err, "");
    } else {
      // The total alone: MAC30 and MACJTA have no parts.
      EXPECT_THAT(lines[1], StartsWith("6.4,,,,"));
      EXPECT_EQ(r.err, "vexal-cli: note: " + std::string(method == "mac30" ? "MAC30" : "MACJTA") +
                           " gives the total alone, without photo, coherent and incoherent parts\n");
    }
    // Just below the K edge of iron, about 70 cm²/g; above it, several hundred.
    EXPECT_NEAR(total, 70.0f, 7.0f) << method;
    EXPECT_GT(std::stof(lines[2].substr(lines[2].rfind(',') + 1)), 250.0f) << method;
  }
}

TEST(Cli, RefusedRequestsExitWithOneAndTheMessageOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"mac", "Xx", "ka", "Fe"},
       "Warning: ElementCheckElement: Element Xx is not a legal element on channel  1 for sample St    0 \n"},
      {{"--kv", "0", "mac", "Fe", "ka", "Fe"},
       "Warning: ElementCheckXray: Error: Overvoltage of Fe ka, edge energy  7.112 KeV, is  0. Please increase the "
       "operating voltage and try again.\n"},
      {{"energy", "Qq", "6"}, "vexal-cli: the absorber \"Qq\": Unknown element symbol \"Qq\" at position 1\n"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunOnData(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(Cli, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"mac", "Fe", "ka"},
      {"--method", "heinrich", "mac", "Fe", "ka", "Fe"},
      {"--kv"},
      {"energy", "Fe", "abc"},
      {"energy", "Fe", "-1"},
      {"frobnicate"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli(args, out, err), 2) << ::testing::PrintToString(args);
    EXPECT_THAT(err.str(), HasSubstr("usage: vexal-cli"));
    EXPECT_EQ(out.str(), "");
  }
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli({"--help"}, out, err), 0);
  EXPECT_THAT(out.str(), StartsWith("usage: vexal-cli"));
}

TEST(Cli, AMissingProgramFolderIsReported) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli({"--program-folder", "/nonexistent/vexal", "mac", "Fe", "ka", "Fe"}, out, err), 1);
  EXPECT_EQ(err.str(),
            "vexal-cli: there is no program folder /nonexistent/vexal (name the folder of the data files with "
            "--program-folder)\n");
}

// The built executable on the program folder the build placed beside it.
TEST(Cli, TheExecutableRunsOnItsOwnFolder) {
  const std::string command = std::string(VEXAL_CLI) + " mac fe KA Fe 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  const auto lines = Lines(output);
  ASSERT_EQ(lines.size(), 3u) << output;
  EXPECT_THAT(lines[1], StartsWith("       fe       KA       Fe"));
}

// Where the method has no value the built program prints no 0 in its place:
// mac and range leave the MAC empty and say why in a line of their own (once
// in a range), energy leaves the fields empty with the reason on standard
// error; the request itself ran, so the status is 0.
TEST(Cli, NoValueIsAnEmptyFieldAndAReasonNeverAZero) {
  const std::string heading = "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total";
  const std::string empty(36, ' ');
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> out;  // the lines of standard output; for range, its first four
    std::string err;
  };
  const Case cases[] = {
      {{"mac", "O", "ka", "Fe"},
       {heading, "        O       ka       Fe    .5249" + empty,
        "McMaster has no value below 1 keV (O ka, .5249 keV): no other method agrees with the recommended value here",
        "Measured: 3630 cm²/g (Bastin & Heijligers 1985-1989, literature)",
        "Recommended: 3630 cm²/g ± 3 % (literature, Bastin & Heijligers 1985-1989)"},
       ""},
      {{"mac", "Fe", "ka", "Po"},
       {heading, "       Fe       ka       Po   6.4039" + empty,
        "McMaster has no fit for Po (Fe ka, 6.4039 keV): choose MAC30 or MACJTA in the Method menu",
        "Recommended: 436.7 cm²/g ± 11 % (MAC30 and the references)"},
       ""},
      {{"--method", "mac30", "mac", "C", "ka", "U"},
       {heading, "        C       ka        U    .2774" + empty,
        "MAC30 falls below zero for U at this energy (C ka, .2774 keV): no other method agrees with the recommended "
        "value here",
        "Recommended: 2061 cm²/g ± 11 % (MAC30 and the references)"},
       ""},
      {{"--method", "macjta", "range", "Fe", "ka", "Cm"},
       {"", "JTA MAC +-100 eV Range", "",
        "MACJTA has no data for Cm (Fe ka, 6.4039 keV): choose MAC30 in the Method menu"},
       ""},
      {{"energy", "U", "1e6"}, {"energy_keV,photo_cm2g,coherent_cm2g,incoherent_cm2g,total_cm2g", "1e+06,,,,"},
       "vexal-cli: note: McMaster has no value above 1000 keV\n"},
      {{"--method", "mac30", "energy", "U", "1000"},
       {"energy_keV,photo_cm2g,coherent_cm2g,incoherent_cm2g,total_cm2g", "1000,,,,"},
       "vexal-cli: note: MAC30 gives the total alone, without photo, coherent and incoherent parts\n"
       "vexal-cli: note: MAC30 has no value above 30 keV\n"},
  };
  for (const Case& c : cases) {
    const testing::CliRun r = testing::RunCliProcess(c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(r.status, 0) << what << r.err;
    EXPECT_EQ(r.err, c.err) << what;
    std::vector<std::string> lines = Lines(r.out);
    if (c.args.back() == "Cm") {
      ASSERT_EQ(lines.size(), 206u) << what;
      for (std::size_t i = 4; i < 205; ++i) EXPECT_EQ(lines[i].substr(35), " MAC= " + std::string(8, ' ')) << lines[i];
      lines.resize(4);
    }
    EXPECT_EQ(lines, c.out) << what;
  }
}

// The built program between W's L3 and L2 edges (McMaster's jump ratios 1.16
// and 1.41: 1.14 in place of 1.41 gave 268 cm2/g) and with the edge of a note
// from the edge table of every shell (McMaster's Ti L1, .531 keV, would be 6 eV
// away; with the M edges alone N ka in Pb would name Pb M5, 2,092 eV away).
TEST(Cli, McMasterBetweenL3AndL2AndEdgesOfNotes) {
  const testing::CliRun w = testing::RunCliProcess({"energy", "W", "10.5437", "--no-header"});
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_NEAR(std::stod(w.out.substr(w.out.rfind(',') + 1)), 217.6, 0.1) << w.out;

  const struct {
    std::vector<std::string> args;
    std::string note;
  } cases[] = {
      {{"compare", "O", "ka", "Ti"}, "vexal-cli: note: The Ti L1 edge lies 39 eV above the line"},
      {{"compare", "N", "ka", "Pb"}, "vexal-cli: note: The Pb N5 edge lies 21 eV above the line"},
  };
  for (const auto& c : cases) {
    const testing::CliRun run = testing::RunCliProcess(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.note));
  }
}

TEST(Cli, VersionIsTheProjectsVersion) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli({"--version"}, out, err), 0);
  EXPECT_EQ(out.str(), "vexal-cli " VEXAL_PROJECT_VERSION "\n");
  EXPECT_EQ(err.str(), "");
  // The start-up's welcome line and the About window show the same number.
  EXPECT_EQ(PlainNumber(kProgramVersion), " " VEXAL_PROJECT_VERSION);
}

// A program folder named on the command line that cannot be written (as root,
// something is in the way of each thing the first start writes): every
// command runs as on a writable folder, and standard error says once what
// could not be written.
TEST(Cli, EveryCommandRunsOnAProgramFolderItCannotWrite) {
  testing::ScratchFolder folder;
  const std::string path = folder.CopyFilesOf(testing::DataPath());
  folder.Write("UserData", "in the way\n");
  for (const char* name : {"CHARGES.DAT", "DETECTORS.DAT"}) std::filesystem::create_directory(path + name);
  const std::string warning = "Warning: InitData: Unable to write in the program folder " + path + ":\n"
                              "Unable to create the folder " + path + "UserData: Not a directory\n"
                              "Cannot write " + path + "CHARGES.DAT: Is a directory\n"
                              "Cannot write " + path + "DETECTORS.DAT: Is a directory\n"
                              "The program goes on without them; the defaults it could not write are used from "
                              "memory for this run.\n";
  const std::vector<std::vector<std::string>> commands = {
      {"mac", "Fe", "ka", "Fe"}, {"range", "Fe", "ka", "Fe"}, {"energy", "Fe", "6.4", "8"}, {"startup"}};
  for (const auto& command : commands) {
    std::vector<std::string> args = {"--program-folder", path};
    args.insert(args.end(), command.begin(), command.end());
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli(args, out, err), 0) << command[0] << err.str();
    EXPECT_EQ(err.str(), warning) << command[0];
    if (command[0] == "startup")
      EXPECT_EQ(Lines(out.str()).at(1), "Program folder: " + path);
    else
      EXPECT_EQ(out.str(), RunOnData(command).out) << command[0];
  }
}

}  // namespace
}  // namespace vexal
