// Which program folder a start takes, and the per-user program folder that an
// installed program makes from its installed one on first use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/startup_run.h"
#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "init/program_folder.h"
#include "init/startup.h"
#include "io/log.h"
#include "program.h"
#include "scoped_environment.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using enum ProgramFolderSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kNoHome = "there is no per-user program folder: neither XDG_DATA_HOME nor HOME names a folder";

TEST(ProgramFolder, TheChoiceFollowsItsOrder) {
  struct Case {
    const char* what;
    ProgramFolderFacts facts;  // command line, environment, executable folder, it has TESSERIN.INI, XDG_DATA_HOME, HOME,
                               // installed folder
    ProgramFolderChoice expected;  // source, folder, seed folder, problem
  };
  const Case cases[] = {
      {"the command line first",
       {"/data/probe", "/env/probe", "/opt/vx/bin", true, "/xdg", "/home/ana", ""},
       {CommandLine, "/data/probe/", "", ""}},
      {"then the environment",
       {"", "/env/probe/", "/opt/vx/bin", true, "/xdg", "/home/ana", ""},
       {Environment, "/env/probe/", "", ""}},
      {"then a build tree or portable copy",
       {"", "", "/opt/vx/bin", true, "/xdg", "/home/ana", ""},
       {Executable, "/opt/vx/bin/", "", ""}},
      {"then the per-user folder under XDG_DATA_HOME",
       {"", "", "/opt/vx/bin", false, "/xdg/data/", "/home/ana", ""},
       {PerUser, "/xdg/data/vexal/", "/opt/vx/share/vexal/", ""}},
      {"under the home folder when XDG_DATA_HOME is unset",
       {"", "", "/usr/bin", false, "", "/home/ana", ""},
       {PerUser, "/home/ana/.local/share/vexal/", "/usr/share/vexal/", ""}},
      {"a relative XDG_DATA_HOME is ignored",
       {"", "", "/usr/bin", false, "data", "/home/ana", ""},
       {PerUser, "/home/ana/.local/share/vexal/", "/usr/share/vexal/", ""}},
      {"the installed folder moves with an unpacked package",
       {"", "", "/tmp/root/usr/bin", false, "", "/home/ana", ""},
       {PerUser, "/home/ana/.local/share/vexal/", "/tmp/root/usr/share/vexal/", ""}},
      {"the Python module names the installed folder it lies beside",
       {"", "", "", false, "", "/home/ana", "/usr/lib/python3/dist-packages/vexal/../../../../share/vexal"},
       {PerUser, "/home/ana/.local/share/vexal/", "/usr/share/vexal/", ""}},
      {"and reads a build tree's folder as vexal-cli does",
       {"", "", "/src/build/bin", true, "", "/home/ana", "/usr/share/vexal"},
       {Executable, "/src/build/bin/", "", ""}},
      {"no home folder", {"", "", "/usr/bin", false, "", "", ""}, {PerUser, "", "/usr/share/vexal/", kNoHome}},
      {"a relative home folder", {"", "", "/usr/bin", false, "", "ana", ""}, {PerUser, "", "/usr/share/vexal/", kNoHome}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseProgramFolder(c.facts), c.expected) << c.what;
}

TEST(ProgramFolder, TheOptionIsTakenInEitherForm) {
  struct Case {
    std::vector<std::string> args;
    std::string folder;
  };
  const Case cases[] = {
      {{"--program-folder", "/a"}, "/a"},
      {{"-style", "fusion", "--program-folder=/b c"}, "/b c"},
      {{"--program-folder=/a", "--program-folder", "/b"}, "/b"},
      {{"--program-folder"}, ""},
      {{"--program-folders=/a", "--debug"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFolderOption(c.args), c.folder) << ::testing::PrintToString(c.args);
}

TEST(ProgramFolder, TheFactsComeFromTheEnvironmentAndTheExecutablesFolder) {
  testing::ScratchFolder scratch;
  const std::string executable = scratch.ProgramPath() + "vexal";
  testing::ScopedEnvironment environment;
  environment.Set("VEXAL_PROGRAM_FOLDER", "shared/probe");
  environment.Set("XDG_DATA_HOME", "/xdg");
  environment.Set("HOME", "/home/ana");

  ProgramFolderFacts facts = ReadProgramFolderFacts("my/probe", executable);
  EXPECT_EQ(facts.commandLine, (fs::current_path() / "my/probe").string());
  EXPECT_EQ(facts.environment, (fs::current_path() / "shared/probe").string());
  EXPECT_EQ(facts.executableFolder, scratch.path().string());
  EXPECT_FALSE(facts.executableFolderHasSettings);
  EXPECT_EQ(facts.xdgDataHome, "/xdg");
  EXPECT_EQ(facts.home, "/home/ana");

  // The settings file in any letter case; without HOME, the account's home folder.
  scratch.Write("tesserin.ini", "");
  environment.Set("VEXAL_PROGRAM_FOLDER", std::nullopt);
  environment.Set("HOME", std::nullopt);
  facts = ReadProgramFolderFacts("", executable);
  EXPECT_EQ(facts.commandLine, "");
  EXPECT_EQ(facts.environment, "");
  EXPECT_TRUE(facts.executableFolderHasSettings);
  EXPECT_EQ(facts.home, ::getpwuid(::getuid())->pw_dir);
}

// An installed program beside a home folder, both in a scratch folder:
// prefix/bin/, prefix/share/vexal/ (the shipped folder) and home/.
class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Installed());
    for (const fs::directory_entry& entry : fs::directory_iterator(testing::DataPath()))
      fs::copy_file(entry.path(), Installed() / entry.path().filename());
    // Installed files are read-only for everyone; the user's copies are their own.
    for (const fs::directory_entry& entry : fs::directory_iterator(Installed()))
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directories(scratch.path() / "prefix/bin");
    fs::create_directories(scratch.path() / "home");
  }

  fs::path Installed() const { return scratch.path() / "prefix/share/vexal"; }
  std::string Executable() const { return (scratch.path() / "prefix/bin/vexal").string(); }
  std::string Home() const { return scratch.ProgramPath() + "home"; }
  std::string PerUser() const { return Home() + "/.local/share/vexal/"; }

  ProgramFolderChoice Choice() const {
    return ChooseProgramFolder({"", "", (scratch.path() / "prefix/bin").string(), false, "", Home(), ""});
  }

  // The start-up as the installed desktop program; returns its log.
  std::string Start(Program& p, testing::FakePlatform& platform) {
    p.files.ProgramFolder = Choice();
    EXPECT_EQ(RunStartup(p, Executable()), Outcome::Continue) << ::testing::PrintToString(platform.Lines());
    IODumpLog(p);
    return platform.log.text;
  }

  testing::ScratchFolder scratch;
};

TEST_F(InstalledProgram, TheFirstStartCopiesTheInstalledFolderAndSaysSo) {
  const std::vector<std::string> installed = testing::EntryNames(Installed());
  {
    testing::FakePlatform platform;
    Program p(platform);
    const std::string log = Start(p, platform);
    EXPECT_THAT(platform.Lines(), IsEmpty());
    EXPECT_EQ(testing::SplitLines(log)[1],
              "Program folder: " + PerUser() + " (new, copied from " + Installed().string() + "/)");
    EXPECT_EQ(p.files.ProgramPath, PerUser());
    EXPECT_EQ(p.files.HelpFile, PerUser() + "TESSERIN.html");
  }
  // The copy is whole and the user's to change; the first start wrote its files there.
  for (const std::string& name : installed) {
    EXPECT_EQ(testing::ReadFile(PerUser() + name), testing::ReadFile((Installed() / name).string())) << name;
    EXPECT_EQ(fs::status(PerUser() + name).permissions() & fs::perms::owner_write, fs::perms::owner_write) << name;
  }
  for (const char* name : {"CHARGES.DAT", "DETECTORS.DAT", "UserData"}) EXPECT_TRUE(fs::exists(PerUser() + name));
  EXPECT_EQ(testing::EntryNames(Installed()), installed);
  EXPECT_THAT(testing::EntryNames(Home() + "/.local/share"), ElementsAre("vexal"));

  // A later start uses it as it is.
  scratch.Write("home/.local/share/vexal/SRM.DAT", "edited\n");
  testing::FakePlatform platform;
  Program p(platform);
  EXPECT_EQ(testing::SplitLines(Start(p, platform))[1], "Program folder: " + PerUser());
  EXPECT_EQ(testing::ReadFile(PerUser() + "SRM.DAT"), "edited\n");
}

// What the first start copies is made under the user's umask like any file
// they create: with 077, nobody else may read their folder.
TEST_F(InstalledProgram, TheCopiesFollowTheUmask) {
  const mode_t before = ::umask(077);
  testing::FakePlatform platform;
  Program p(platform);
  Start(p, platform);
  ::umask(before);
  const auto modes = [](const fs::path& path) { return fs::status(path).permissions(); };
  using fs::perms;
  EXPECT_EQ(modes(PerUser()), perms::owner_all);
  EXPECT_EQ(modes(PerUser() + "UserData"), perms::owner_all);
  for (const char* name : {"TESSERIN.INI", "ABSORB.DAT", "CHARGES.DAT", "UserData/ORE.DAT", "UserData/SRM.DAT"})
    EXPECT_EQ(modes(PerUser() + name), perms::owner_read | perms::owner_write) << name;
}

// A start killed while it made the per-user folder, the user-data folder or
// a file left them under their unique names: the next start removes those of
// processes that have ended, never those of one still running.
TEST_F(InstalledProgram, WhatKilledStartsLeftIsRemoved) {
  // A process id that is not in use: a child that has been waited for.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string dead = ".partial-" + std::to_string(ended) + "-12345";
  const std::string running = ".partial-" + std::to_string(::getppid()) + "-67890";
  const std::string share = Home() + "/.local/share/";
  for (const std::string& name : {share + "vexal" + dead, share + "vexal" + running})
    fs::create_directories(name + "/UserData");
  {
    testing::FakePlatform platform;
    Program p(platform);
    Start(p, platform);
  }
  EXPECT_THAT(testing::EntryNames(share), ElementsAre("vexal", "vexal" + running));

  for (const std::string& name : {"UserData" + dead, "CHARGES.DAT" + dead, "DETECTORS.DAT" + running,
                                  std::string("notes.partial-x")})
    scratch.Write("home/.local/share/vexal/" + name, "left\n");
  fs::create_directories(PerUser() + "UserData" + running);
  testing::FakePlatform platform;
  Program p(platform);
  Start(p, platform);
  const std::vector<std::string> names = testing::EntryNames(PerUser());
  for (const std::string& gone : {"UserData" + dead, "CHARGES.DAT" + dead})
    EXPECT_THAT(names, ::testing::Not(::testing::Contains(gone)));
  for (const std::string& kept : {"DETECTORS.DAT" + running, "UserData" + running, std::string("notes.partial-x")})
    EXPECT_THAT(names, ::testing::Contains(kept));
}

// A per-user folder made by an older version lacks the data files added
// since: a later start copies in each file of the installed folder that it
// lacks, under any letter case, and replaces nothing.
TEST_F(InstalledProgram, ALaterStartAddsTheInstalledFilesTheFolderLacks) {
  {
    testing::FakePlatform platform;
    Program p(platform);
    Start(p, platform);
  }
  // An older version's folder, the user's changes in it, and a newer installed folder.
  fs::remove(PerUser() + "EDGES.DAT");
  scratch.Write("home/.local/share/vexal/SRM.DAT", "edited\n");
  scratch.Write("home/.local/share/vexal/later.dat", "the user's\n");
  scratch.Write("prefix/share/vexal/LATER.DAT", "shipped\n");
  scratch.Write("prefix/share/vexal/NEWER.DAT", "shipped\n");
  fs::create_directories(Installed() / "extra");
  {
    testing::FakePlatform platform;
    Program p(platform);
    const std::vector<std::string> log = testing::SplitLines(Start(p, platform));
    EXPECT_THAT(platform.Lines(), IsEmpty());
    EXPECT_EQ(log[1], "Program folder: " + PerUser());
    EXPECT_EQ(log[2], "Added from the installed program folder " + Installed().string() + "/: EDGES.DAT, NEWER.DAT");
  }
  EXPECT_EQ(testing::ReadFile(PerUser() + "EDGES.DAT"), testing::ReadFile((Installed() / "EDGES.DAT").string()));
  EXPECT_EQ(fs::status(PerUser() + "EDGES.DAT").permissions() & fs::perms::owner_write, fs::perms::owner_write);
  EXPECT_EQ(testing::ReadFile(PerUser() + "NEWER.DAT"), "shipped\n");
  EXPECT_EQ(testing::ReadFile(PerUser() + "SRM.DAT"), "edited\n");
  EXPECT_EQ(testing::ReadFile(PerUser() + "later.dat"), "the user's\n");
  for (const char* absent : {"LATER.DAT", "extra"}) EXPECT_FALSE(fs::exists(PerUser() + absent)) << absent;
  for (const std::string& name : testing::EntryNames(PerUser()))
    EXPECT_EQ(name.find(".partial-"), std::string::npos) << name;

  // Once added, nothing more.
  testing::FakePlatform platform;
  Program p(platform);
  EXPECT_EQ(testing::SplitLines(Start(p, platform))[2], "");
}

// A file that cannot be added is reported and the start goes on; one it
// needs is then missed as any missing file is.
TEST_F(InstalledProgram, AFileThatCannotBeAddedIsReported) {
  struct Case {
    const char* what;
    std::string name;  // removed from the per-user folder; a link to nothing in the installed one
    Outcome outcome;
    std::vector<std::string> afterwards;  // further messages
  };
  const Case cases[] = {
      {"an optional file", "EDGES.DAT", Outcome::Continue, {}},
      {"a file the start needs", "XFLUR.DAT", Outcome::End,
       {"Warning: InitCheckFiles: The " + PerUser() + "XFLUR.DAT file was not found"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(scratch.path() / "prefix");
    fs::remove_all(Home());
    SetUp();
    {
      testing::FakePlatform platform;
      Program p(platform);
      Start(p, platform);
    }
    fs::remove(PerUser() + c.name);
    fs::remove(PerUser() + "NISTBIN.DAT");
    fs::remove(Installed() / c.name);
    fs::create_symlink(scratch.path() / "nowhere", Installed() / c.name);
    testing::FakePlatform platform;
    Program p(platform);
    p.files.ProgramFolder = Choice();
    EXPECT_EQ(RunStartup(p, Executable()), c.outcome);
    std::vector<std::string> expected = {
        "Warning: InitData: Unable to add to the program folder " + PerUser() +
        " the files of the installed program folder that it lacks:\r\nUnable to copy " +
        (Installed() / c.name).string() + " to " + PerUser() + c.name +
        ": No such file or directory\r\nThe program goes on without them."};
    expected.insert(expected.end(), c.afterwards.begin(), c.afterwards.end());
    EXPECT_EQ(platform.Lines(), expected);
    // The other files are added all the same.
    EXPECT_TRUE(fs::exists(PerUser() + "NISTBIN.DAT"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(PerUser() + c.name)));
  }
}

TEST_F(InstalledProgram, AFolderThatCannotBeMadeIsReportedAndLeavesNothing) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string message;  // after "Critical: InitFiles: "
  };
  const std::string share = Home() + "/.local/share";
  const Case cases[] = {
      {"a file where the folder above it belongs", [&] { scratch.Write("home/.local", ""); },
       "Unable to create the folder " + share + ": Not a directory"},
      {"an installed file that cannot be read",
       [&] { fs::create_symlink(scratch.path() / "nowhere", Installed() / "LOST.DAT"); },
       "Unable to copy " + (Installed() / "LOST.DAT").string() + " to " + PerUser() +
           "LOST.DAT: No such file or directory"},
      {"no installed folder", [&] { fs::remove_all(Installed()); },
       "There is no installed program folder " + Installed().string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(scratch.path() / "prefix");
    fs::remove_all(Home());
    SetUp();
    c.spoil();
    testing::FakePlatform platform;
    Program p(platform);
    p.files.ProgramFolder = Choice();
    EXPECT_EQ(RunStartup(p, Executable()), Outcome::End);
    EXPECT_THAT(platform.Lines(), ElementsAre("Critical: InitFiles: " + c.message));
    // Neither the folder nor a part of it: the next start tries again.
    if (fs::is_directory(share)) {
      EXPECT_THAT(testing::EntryNames(share), IsEmpty());
    }
  }
}

TEST(ProgramFolder, ProblemsNameTheFolder) {
  testing::ScratchFolder scratch;
  const std::string root = scratch.ProgramPath();
  scratch.Write("afile", "");
  scratch.Write("bare/MOTORS.DAT", "");
  scratch.Write("lower/tesserin.ini", "");
  scratch.Write("installed/TESSERIN.INI", "");
  struct Case {
    ProgramFolderChoice choice;
    std::string problem;
  };
  const Case cases[] = {
      {{CommandLine, root + "none/", "", ""}, "there is no program folder " + root + "none"},
      {{Environment, root + "afile/", "", ""}, "the program folder " + root + "afile is a file, not a folder"},
      {{CommandLine, root + "bare/", "", ""}, "the program folder " + root + "bare has no TESSERIN.INI"},
      {{CommandLine, root + "lower/", "", ""}, ""},
      // A per-user folder not made yet is judged by the installed one.
      {{PerUser, root + "user/", root + "installed/", ""}, ""},
      {{PerUser, root + "user/", root + "gone/", ""}, "there is no installed program folder " + root + "gone"},
      {{PerUser, root + "bare/", root + "installed/", ""}, "the program folder " + root + "bare has no TESSERIN.INI"},
      {{PerUser, "", root + "installed/", kNoHome}, kNoHome},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFolderProblem(c.choice), c.problem) << c.choice.folder;
}

}  // namespace
}  // namespace vexal
