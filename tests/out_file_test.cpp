// The disk log menu actions: the save dialog and its checks, opening anew or
// appending after the overwrite question, closing, and viewing a copy in the
// file viewer while logging goes on; and the splitting of the viewer command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "io/disk_log.h"
#include "io/log.h"
#include "io/out_file.h"
#include "misc/command_line.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the menu actions against real files in a scratch folder that stands in for the user data
// folder, while the dialogs, questions and viewer starts go to the fake platform. Answers are
// queued before the action that asks for them.
class DiskLogMenu : public ::testing::Test {
 protected:
  void SetUp() override { p.settings.UserDataDirectory = userData.path().string(); }

  // ProgramPath() ends with a separator, so the name can be appended directly.
  std::string UserFile(const std::string& name) const { return userData.ProgramPath() + name; }

  // "Save To Disk Log" with `path` chosen in the dialog.
  void OpenChosen(const std::string& path) {
    platform.saveAnswers.push_back(path);
    IOOpenOUTFile(p);
  }

  // Queues a line and dumps it, as the log timer does.
  void Log(const std::string& line) {
    // IOWriteLog only queues the line; it reaches the disk log when IODumpLog runs. Tests that
    // need a line to stay queued call IOWriteLog alone.
    IOWriteLog(p, line);
    IODumpLog(p);
  }

  // The copy lies in the user data folder under a fixed name, which is why that path is refused as
  // a disk log.
  std::string ViewerCopy() const { return UserFile("temp.out"); }

  // Declared first, so the folder outlives the program that may still have a disk log open in it.
  testing::ScratchFolder userData;
  testing::FakePlatform platform;
  Program p{platform};
};

TEST_F(DiskLogMenu, TheDialogIsAskedForAnOutputFileInTheUserDataFolder) {
  // No answer is queued, which the fake treats as a cancelled dialog, so both calls return an
  // empty name.
  EXPECT_EQ(IOGetFileName(p, 0, "OUT", ""), "");
  EXPECT_EQ(IOGetFileName(p, 0, "OUT", "run.out"), "");

  EXPECT_TRUE(p.ErrorFlag);  // cancelled, and quietly
  EXPECT_THAT(platform.messages, IsEmpty());
  const SaveFileRequest proposed{"Tesserin Output Files (*.OUT)|*.OUT|All Files (*.*)|*.*|",
                                 "Open File To Output Tesserin Data To", userData.path().string(), "untitled.out",
                                 "OUT"};
  // A given name replaces only the proposed "untitled.out"; filter, title, folder and default
  // extension stay the same.
  SaveFileRequest named = proposed;
  named.proposedName = "run.out";
  EXPECT_THAT(platform.saveRequests, ElementsAre(proposed, named));
}

TEST_F(DiskLogMenu, TheChosenNameNeedsTheOutExtensionAndNoReservedNameNorTheViewersCopy) {
  struct Case {
    std::string path;
    bool accepted;
    std::string message;  // "Icon: Title: Text" when refused
  };
  const std::string extension = "Warning: IOGetFileName: Missing or wrong .OUT extension in data file name";
  const auto reserved = [](const std::string& path) {
    return "Warning: MiscCheckName: Filename " + path + " is a reserved filename, please select another filename";
  };
  // The message quotes the path as it was chosen, so "./temp.out" keeps its "./" although it is
  // recognised as the same file.
  const auto viewerCopy = [](const std::string& path) {
    return "Warning: IOGetFileName: Filename " + path +
           " is the copy that View Disk Log makes, please select another filename";
  };
  // The checks treat letter case differently. The extension ignores it (RUN.Out passes), reserved
  // names are matched exactly and anywhere in the path (USER.MDB is refused, user.mdb is not), and
  // the viewer's copy is recognised in either case but only in the user data folder.
  const Case cases[] = {
      {"/data/run.out", true, ""},
      {"/data/RUN.Out", true, ""},
      {"/data/run.txt", false, extension},
      {"/data/run", false, extension},
      {"/data.out/run", false, extension},  // the dot of a folder is no extension
      {"/data/run.out.bak", false, extension},
      {"/data/USER.MDB.out", false, reserved("/data/USER.MDB.out")},
      {"/data/user.mdb.out", true, ""},  // letter case counts
      {"/data/TESSERIN.OUT", false, reserved("/data/TESSERIN.OUT")},
      {"/XLINE.DAT/run.out", false, reserved("/XLINE.DAT/run.out")},  // anywhere in the path
      // The copy that View Disk Log makes would replace the disk log it copies.
      {ViewerCopy(), false, viewerCopy(ViewerCopy())},
      {UserFile("TEMP.OUT"), false, viewerCopy(UserFile("TEMP.OUT"))},
      {UserFile("./temp.out"), false, viewerCopy(UserFile("./temp.out"))},
      {"/data/temp.out", true, ""},  // another folder
  };
  for (const Case& c : cases) {
    platform.messages.clear();
    platform.saveAnswers.push_back(c.path);

    const std::string chosen = IOGetFileName(p, 0, "OUT", "");

    // The cases share p, so an accepted name that follows a refused one also shows that the call
    // clears the flag left by the earlier failure.
    EXPECT_EQ(p.ErrorFlag, !c.accepted) << c.path;
    EXPECT_EQ(chosen, c.accepted ? c.path : "") << c.path;
    if (c.accepted) EXPECT_THAT(platform.Lines(), IsEmpty()) << c.path;
    else EXPECT_THAT(platform.Lines(), ElementsAre(c.message)) << c.path;
  }
}

TEST_F(DiskLogMenu, ANewFileIsOpenedWithoutAQuestionAndReceivesTheLog) {
  const std::string path = UserFile("run.out");
  OpenChosen(path);

  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_THAT(platform.messages, IsEmpty());
  EXPECT_TRUE(p.log.DiskLogOpen);
  EXPECT_EQ(p.log.DiskLogName, path);
  // The file is created on opening, before any line has been logged.
  EXPECT_EQ(ReadWholeFile(path), "");

  Log("Fe ka in Fe");
  EXPECT_EQ(ReadWholeFile(path), "Fe ka in Fe\r\n");

  IOCloseOUTFile(p);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(p.log.DiskLogName, path);  // kept for View Disk Log
  // After closing, a dump still empties the queue but must leave the file as it was.
  Log("window only");
  EXPECT_EQ(ReadWholeFile(path), "Fe ka in Fe\r\n");
}

TEST_F(DiskLogMenu, AnExistingFileIsOverwrittenOnYesAppendedToOnNoAndLeftOnCancel) {
  struct Case {
    Answer answer;
    bool opened;
    std::string content;  // of the file after one more line was logged
  };
  const Case cases[] = {
      {Answer::Yes, true, "new\r\n"},
      {Answer::No, true, "earlier\r\nnew\r\n"},
      {Answer::Cancel, false, "earlier\r\n"},
  };
  for (const Case& c : cases) {
    // A fresh program for each answer keeps the open state and name of one case from reaching the
    // next; the platform is shared, so its messages are cleared instead.
    Program q{platform};
    q.settings.UserDataDirectory = p.settings.UserDataDirectory;
    platform.messages.clear();
    // Restores the same starting content each time, since the earlier case may have overwritten or
    // extended the file.
    const std::string path = userData.Write("Old.OUT", "earlier\r\n");
    platform.answers.push_back(c.answer);
    platform.saveAnswers.push_back(path);

    IOOpenOUTFile(q);
    // After Cancel no disk log is open, so this line must not reach the file.
    IOWriteLog(q, "new");
    IODumpLog(q);

    ASSERT_EQ(platform.messages.size(), 1u);
    const testing::RecordedMessage& question = platform.messages[0];
    EXPECT_EQ(question.text, "Output File: \r\n" + path +
                                 "\r\n already exists, are you sure you want to overwrite it (click No to append)?");
    EXPECT_EQ(question.title, "IOOpenOUTFile");
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(q.log.DiskLogOpen, c.opened);
    EXPECT_EQ(q.log.DiskLogName, c.opened ? path : "");
    EXPECT_EQ(ReadWholeFile(path), c.content);
    // Closes the file before the next case writes it anew.
    CloseDiskLog(q.log);
  }
}

TEST_F(DiskLogMenu, ACancelledOrRefusedNameLeavesTheDiskLogClosed) {
  // A cancelled dialog, a wrong extension and a reserved name, in that order.
  const std::optional<std::string> choices[] = {std::nullopt, UserFile("run.txt"), UserFile("USER.MDB.OUT")};
  for (const auto& choice : choices) {
    platform.saveAnswers.push_back(choice);
    IOOpenOUTFile(p);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_FALSE(p.log.DiskLogOpen);
    EXPECT_EQ(p.log.DiskLogName, "");
  }
  EXPECT_EQ(platform.messages.size(), 2u);  // the two warnings; the cancel says nothing
  // The name is checked before anything is opened, so a refusal leaves no empty file behind.
  EXPECT_FALSE(std::filesystem::exists(UserFile("run.txt")));
}

TEST_F(DiskLogMenu, ViewingWithoutADiskLogWarns) {
  IOViewLog(p);
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_THAT(platform.Lines(), ElementsAre("Warning: IOViewLog: There is no current disk log file"));
  EXPECT_THAT(platform.started, IsEmpty());
}

TEST_F(DiskLogMenu, ViewingWhileOpenShowsACopyAndLoggingGoesOnIntoTheSameFile) {
  p.settings.FileViewer = "gedit --new-window";
  const std::string path = UserFile("run.out");
  OpenChosen(path);
  Log("first");
  // Queued without a dump, to show below that viewing copies only what is already on disk.
  IOWriteLog(p, "not dumped yet");

  IOViewLog(p);

  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_THAT(platform.messages, IsEmpty());
  // The setting is split into program and arguments, and the path of the copy is added as the last
  // argument.
  EXPECT_THAT(platform.started, ElementsAre(testing::StartedProgram{"gedit", {"--new-window", ViewerCopy()}}));
  EXPECT_EQ(ReadWholeFile(ViewerCopy()), "first\r\n");
  EXPECT_TRUE(p.log.DiskLogOpen);

  Log("second");
  // The queued line was not lost by viewing: the next dump writes it ahead of "second", in the
  // order of logging.
  EXPECT_EQ(ReadWholeFile(path), "first\r\nnot dumped yet\r\nsecond\r\n");

  IOCloseOUTFile(p);
  // An older copy is put in place to show that the next view replaces it.
  userData.Write("temp.out", "an older copy");
  IOViewLog(p);  // a closed disk log can still be viewed, and stays closed
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(ReadWholeFile(ViewerCopy()), ReadWholeFile(path));
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(platform.started.size(), 2u);
}

TEST_F(DiskLogMenu, AViewerThatCannotStartIsNamedAndTheDiskLogKeepsReceiving) {
  struct Case {
    std::string fileViewer;
    std::string startFailure;
    std::string message;
  };
  // The first viewer is refused by the platform. The second setting holds only blanks and yields
  // no program name, so it fails although startFailure is empty; its message still quotes the two
  // blanks.
  const Case cases[] = {
      {"no-such-viewer -x", "No such file or directory: no-such-viewer",
       "No such file or directory: no-such-viewer\r\nMake sure that the file viewer executable no-such-viewer -x, is "
       "correctly specified."},
      {"  ", "",
       "No file viewer is specified\r\nMake sure that the file viewer executable   , is correctly specified."},
  };
  const std::string path = UserFile("run.out");
  OpenChosen(path);
  std::string logged;
  for (const Case& c : cases) {
    platform.messages.clear();
    p.settings.FileViewer = c.fileViewer;
    platform.startFailure = c.startFailure;
    Log(c.fileViewer);
    // Both cases log to the same file, so the expected content grows from case to case.
    logged += c.fileViewer + "\r\n";

    IOViewLog(p);

    EXPECT_TRUE(p.ErrorFlag);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, c.message);
    EXPECT_EQ(platform.messages[0].title, "IOViewLog");
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(p.log.DiskLogOpen);
    Log("after");
    logged += "after\r\n";
    // The earlier lines are still there, so after the failure logging continues by appending, not
    // by starting the file anew.
    EXPECT_EQ(ReadWholeFile(path), logged);
  }
}

TEST_F(DiskLogMenu, AFailedCopyReopensTheDiskLog) {
  const std::string path = UserFile("run.out");
  OpenChosen(path);
  Log("before");
  const std::string missing = userData.ProgramPath() + "missing";
  // Changed only after the disk log was opened, so the log itself is in an existing folder and
  // just the copy has nowhere to go.
  p.settings.UserDataDirectory = missing;

  IOViewLog(p);

  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_THAT(platform.Lines(),
              ElementsAre("Critical: IOViewLog: Unable to copy " + path + " to " + missing +
                          "/temp.out: No such file or directory\r\nMake sure that the file viewer executable "
                          "xdg-open, is correctly specified."));
  // The copy is made before the viewer is started, so a failed copy starts nothing.
  EXPECT_THAT(platform.started, IsEmpty());
  EXPECT_TRUE(p.log.DiskLogOpen);
  Log("after");
  EXPECT_EQ(ReadWholeFile(path), "before\r\nafter\r\n");
}

TEST(SplitCommandLine, SplitsWordsLikeAShellWithoutExpandingAnything) {
  struct Case {
    std::string command;
    std::vector<std::string> words;
  };
  // Quoted and bare pieces that touch form one word (x'y z'w gives "xy zw"), and empty quotes give
  // an empty word. A backslash escapes a blank or a quote but is plain text inside single quotes
  // and at the end of the command. An unclosed quote runs to the end, and $HOME, ; and * stay as
  // typed.
  const Case cases[] = {
      {"xdg-open", {"xdg-open"}},
      {"  gedit\t--new-window  ", {"gedit", "--new-window"}},
      {"", {}},
      {" \t ", {}},
      {"\"/opt/My Viewer/view\" -a", {"/opt/My Viewer/view", "-a"}},
      {"view 'two words' x'y z'w", {"view", "two words", "xy zw"}},
      {"view \"\" ''", {"view", "", ""}},
      {"view a\\ b \\\"c", {"view", "a b", "\"c"}},
      {"view \"say \\\"hi\\\"\"", {"view", "say \"hi\""}},
      {"view 'a\\b' \"it's\"", {"view", "a\\b", "it's"}},
      {"view $HOME;rm *", {"view", "$HOME;rm", "*"}},
      {"view \"unclosed quote", {"view", "unclosed quote"}},
      {"view end\\", {"view", "end\\"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.command), c.words) << c.command;
}

}  // namespace
}  // namespace vexal
