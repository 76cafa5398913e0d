// The log queue: batching at 500 characters, trimming the view by 4000
// characters past the buffer limit, the log font, and the byte-for-byte copy
// of batches and typed keys to the disk log file, also of the text still
// waiting when the program ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "io/disk_log.h"
#include "io/log.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

class Log : public ::testing::Test {
 protected:
  // Opens a disk log in the scratch folder the way the Output menu does.
  std::string OpenLog(DiskLogMode mode, const std::string& name = "run.out") {
    const std::string path = OpenDiskLog(p.log, folder.ProgramPath() + name, mode);
    p.log.DiskLogName = path;
    return path;
  }

  // A disk log on a full disk, where every write fails.
  void OpenFullDiskLog() {
    OpenDiskLog(p.log, "/dev/full", DiskLogMode::Append);
    p.log.DiskLogName = "/dev/full";
  }
  static std::string FullDiskMessage(const std::string& title) {
    return "Critical: " + title +
           ": Unable to write to disk log file /dev/full: No space left on device. The disk log has been closed.";
  }

  testing::ScratchFolder folder;
  testing::FakePlatform platform;
  Program p{platform};
  testing::FakeLogView& view = platform.log;
};

TEST_F(Log, EmptyTextQueuesAnEmptyLineAndLeavesTheViewAlone) {
  IOWriteLog(p, "");
  IOWriteLog(p, "Fe ka");
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(p.log.PendingLogText, "\r\nFe ka\r\n");
  EXPECT_EQ(view.text, "");
  EXPECT_EQ(view.replacements, 0);
  EXPECT_EQ(view.fontChanges, 0);
}

TEST_F(Log, MoreThan500WaitingCharactersAreDumpedAsOneBatch) {
  const std::string line(98, 'x');  // 100 characters with CR LF
  for (int i = 0; i < 5; ++i) IOWriteLog(p, line);
  EXPECT_EQ(p.log.PendingLogText.size(), 500u);  // exactly 500 wait for the timer
  EXPECT_EQ(view.replacements, 0);

  IOWriteLog(p, "");
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(p.log.PendingLogText, "");
  EXPECT_EQ(view.text.size(), 502u);
  EXPECT_EQ(view.text.substr(400), line + "\r\n\r\n");
  EXPECT_EQ(view.replacements, 1);  // one insertion for six lines
}

TEST_F(Log, OneLongLineIsDumpedAtOnceWithWhatWasWaiting) {
  IOWriteLog(p, "first");
  const std::string longLine(501, 'y');
  IOWriteLog(p, longLine);
  EXPECT_EQ(view.text, "first\r\n" + longLine + "\r\n");
  EXPECT_EQ(view.replacements, 1);
  EXPECT_EQ(p.log.PendingLogText, "");
}

TEST_F(Log, TimerDumpAppendsAtTheEndInTheLogFontAndLeavesTheInsertionPointThere) {
  p.log.Font = LogFont{"DejaVu Sans Mono", 12, false, true, false, false};
  view.text = "old text\r\n";
  view.Select(0, 3);  // the user selected something meanwhile
  IOWriteLog(p, "new line");

  IODumpLog(p);

  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(view.text, "old text\r\nnew line\r\n");
  EXPECT_EQ(view.font, p.log.Font);
  EXPECT_EQ(view.selectionStart, view.TextLength());
  EXPECT_EQ(view.selectionLength, 0);
  EXPECT_EQ(p.log.PendingLogText, "");

  const int replacements = view.replacements;
  IODumpLog(p);  // nothing waiting: the view is not touched
  EXPECT_EQ(view.replacements, replacements);
}

TEST_F(Log, ViewPastTheBufferLimitLosesItsFirst4000CharactersBeforeTheBatch) {
  struct Case {
    std::size_t oldLength;
    std::size_t keptOld;  // characters of the old text still in the view
  };
  const Case cases[] = {
      {1000, 1000},  // at the limit: nothing removed
      {1001, 0},     // shorter than the trim step: all of it goes
      {1500, 0},
      {6500, 2500},  // cut by count, even inside a line
  };
  for (const Case& c : cases) {
    p.settings.LogWindowBufferSize = 1000;  // the lowest accepted value
    view.text.clear();
    for (std::size_t i = 0; i < c.oldLength; ++i) view.text += static_cast<char>('a' + i % 26);
    const std::string old = view.text;
    IOWriteLog(p, "batch");

    IODumpLog(p);

    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_EQ(view.text, old.substr(c.oldLength - c.keptOld) + "batch\r\n") << c.oldLength;
  }
}

// A view whose font step fails on the given calls (1-based), to follow a dump through its failures.
struct FailingFontView : testing::FakeLogView {
  void SetSelectionFont(const LogFont& f) override {
    if (++calls == failingCall) throw std::runtime_error("No such font");
    FakeLogView::SetSelectionFont(f);
  }
  int calls = 0;
  int failingCall = 0;
};
struct FailingFontPlatform : testing::FakePlatform {
  LogView& Log() override { return failing; }
  FailingFontView failing;
};

TEST_F(Log, FontFailureBeforeTheInsertKeepsTheQueueForTheNextDump) {
  FailingFontPlatform failingPlatform;
  failingPlatform.failing.failingCall = 1;
  Program q{failingPlatform};
  IOWriteLog(q, "kept");

  IODumpLog(q);

  EXPECT_TRUE(q.ErrorFlag);
  EXPECT_EQ(failingPlatform.Lines(), std::vector<std::string>{"Critical: IODumpLogFont: No such font"});
  EXPECT_EQ(failingPlatform.failing.text, "");
  EXPECT_EQ(q.log.PendingLogText, "kept\r\n");

  IODumpLog(q);
  EXPECT_FALSE(q.ErrorFlag);
  EXPECT_EQ(failingPlatform.failing.text, "kept\r\n");
  EXPECT_EQ(q.log.PendingLogText, "");
}

TEST_F(Log, FontFailureAfterTheInsertNeitherRepeatsTheBatchNorKeepsItFromTheDiskLog) {
  FailingFontPlatform failingPlatform;
  failingPlatform.failing.failingCall = 2;
  Program q{failingPlatform};
  const std::string path = OpenDiskLog(q.log, folder.ProgramPath() + "run.out", DiskLogMode::CreateAnew);
  IOWriteLog(q, "shown once");

  IODumpLog(q);

  EXPECT_TRUE(q.ErrorFlag);
  EXPECT_EQ(failingPlatform.Lines(), std::vector<std::string>{"Critical: IODumpLogFont: No such font"});
  EXPECT_EQ(q.log.PendingLogText, "");
  EXPECT_EQ(ReadWholeFile(path), "shown once\r\n");

  IOWriteLog(q, "next");
  IODumpLog(q);
  EXPECT_FALSE(q.ErrorFlag);
  EXPECT_EQ(failingPlatform.failing.text, "shown once\r\nnext\r\n");
  EXPECT_EQ(ReadWholeFile(path), failingPlatform.failing.text);
}

TEST_F(Log, BatchesGoToTheOpenDiskLogByteForByte) {
  const std::string path = OpenLog(DiskLogMode::CreateAnew);
  IOWriteLog(p, "  Fe ka  in Si\t\xC3\xA9");
  IOWriteLog(p, "");
  IODumpLog(p);
  IOWriteLog(p, "second batch");
  IODumpLog(p);
  EXPECT_FALSE(p.ErrorFlag);
  // Flushed with each batch: the file is complete while it is still open.
  EXPECT_EQ(ReadWholeFile(path), "  Fe ka  in Si\t\xC3\xA9\r\n\r\nsecond batch\r\n");
  EXPECT_EQ(view.text, ReadWholeFile(path));

  CloseDiskLog(p.log);
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(p.log.DiskLogName, path);  // kept, so a closed disk log can still be viewed
  IOWriteLog(p, "window only");
  IODumpLog(p);
  EXPECT_EQ(ReadWholeFile(path), "  Fe ka  in Si\t\xC3\xA9\r\n\r\nsecond batch\r\n");
}

TEST_F(Log, DiskLogIsCreatedAnewOrAppendedTo) {
  folder.Write("Run.OUT", "earlier\r\n");
  const std::string appended = OpenLog(DiskLogMode::Append, "run.out");  // found ignoring case
  EXPECT_EQ(appended, folder.ProgramPath() + "Run.OUT");
  IOWriteLog(p, "later");
  IODumpLog(p);
  CloseDiskLog(p.log);
  EXPECT_EQ(ReadWholeFile(appended), "earlier\r\nlater\r\n");

  const std::string fresh = OpenLog(DiskLogMode::CreateAnew, "RUN.OUT");
  EXPECT_EQ(fresh, appended);
  EXPECT_EQ(ReadWholeFile(fresh), "");
  const std::string created = OpenLog(DiskLogMode::Append, "new.out");  // a missing file is created
  EXPECT_TRUE(FileExists(created));
  EXPECT_TRUE(p.log.DiskLogOpen);

  EXPECT_THROW(OpenDiskLog(p.log, folder.ProgramPath() + "missing/run.out", DiskLogMode::Append),
               std::runtime_error);
  EXPECT_FALSE(p.log.DiskLogOpen);
}

TEST_F(Log, TypedKeysReachTheDiskLogOnlyWhileItIsOpen) {
  IOSendLog(p, 'a');
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(view.text, "");

  const std::string path = OpenLog(DiskLogMode::CreateAnew);
  for (int16_t key : {int16_t{'a'}, int16_t{'b'}, int16_t{13}, int16_t{8}, int16_t{233}, int16_t{0x20AC}})
    IOSendLog(p, key);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(ReadWholeFile(path), "ab\r\n\x08\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(view.text, "");  // the key reaches the view by itself, not through the log
}

TEST_F(Log, FailedDiskWriteIsReportedOnceAndNeverDuplicatesTheWindow) {
  OpenFullDiskLog();
  IOWriteLog(p, "lost on disk");

  IODumpLog(p);

  // The batch is shown: what logged it goes on.
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{FullDiskMessage("IODumpLog")});
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(view.text, "lost on disk\r\n");
  EXPECT_EQ(p.log.PendingLogText, "");
  EXPECT_EQ(platform.pointerResets, 1);  // the arrow is back before the message

  IOWriteLog(p, "next");
  IODumpLog(p);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(view.text, "lost on disk\r\nnext\r\n");
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.pointerResets, 1);  // a dump that succeeds leaves the pointer alone
}

TEST_F(Log, FailuresOfTheProceduresCalledByIOWriteLogAndIOSendLogCarryTheirNames) {
  OpenDiskLog(p.log, "/dev/full", DiskLogMode::Append);
  IOSendLog(p, 'a');
  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Critical: IOSendLog: Unable to write to disk log file: No "
                                                       "space left on device. The disk log has been closed."});

  platform.messages.clear();
  OpenDiskLog(p.log, "/dev/full", DiskLogMode::Append);
  IOWriteLog(p, std::string(600, 'z'));  // dumps at once, and the disk log fails
  EXPECT_FALSE(p.ErrorFlag);             // the text is shown: the caller goes on
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "IODumpLog");
}

TEST_F(Log, TypedSurrogatePairsAreWrittenAsTheirCodePointAndLoneHalvesAsReplacement) {
  struct Case {
    std::vector<uint16_t> units;
    std::string bytes;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  const Case cases[] = {
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},  // U+1F600
      {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},  // U+10FFFF
      {{0xD83D}, ""},                          // the high half waits for its partner
      {{0xDE00}, replacement},
      {{0xD83D, 'a'}, replacement + "a"},
      {{0xD83D, 13}, replacement + "\r\n"},
      {{0xD83D, 0xD83D, 0xDE00}, replacement + "\xF0\x9F\x98\x80"},
      {{'x', 0xDE00, 0xD83D, 0xDE00, 'y'}, "x" + replacement + "\xF0\x9F\x98\x80y"},
  };
  for (const Case& c : cases) {
    Program q{platform};
    const std::string path = OpenDiskLog(q.log, folder.ProgramPath() + "keys.out", DiskLogMode::CreateAnew);
    for (uint16_t unit : c.units) IOSendLog(q, static_cast<int16_t>(unit));
    EXPECT_FALSE(q.ErrorFlag);
    EXPECT_EQ(ReadWholeFile(path), c.bytes) << ::testing::PrintToString(c.units);
  }
}

TEST_F(Log, ATimerTickInsideADumpsMessageBoxDoesNotStartAnotherDump) {
  FailingFontPlatform failingPlatform;
  failingPlatform.failing.failingCall = 1;  // the first dump fails and shows its box
  Program q{failingPlatform};
  int ticks = 0;
  failingPlatform.onMessage = [&](const testing::RecordedMessage&) {
    ++ticks;
    IODumpLog(q);  // the timer fires while the box is open
  };
  IOWriteLog(q, "waiting");

  IODumpLog(q);

  EXPECT_TRUE(q.ErrorFlag);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(failingPlatform.Lines(), std::vector<std::string>{"Critical: IODumpLogFont: No such font"});
  EXPECT_EQ(failingPlatform.failing.text, "");
  EXPECT_EQ(q.log.PendingLogText, "waiting\r\n");

  IODumpLog(q);  // the next tick after the box
  EXPECT_FALSE(q.ErrorFlag);
  EXPECT_EQ(failingPlatform.failing.text, "waiting\r\n");
  EXPECT_EQ(q.log.PendingLogText, "");
}

// A view that once throws something other than a standard exception.
struct ThrowingView : testing::FakeLogView {
  long TextLength() const override {
    if (!thrown) {
      thrown = true;
      throw 42;
    }
    return FakeLogView::TextLength();
  }
  mutable bool thrown = false;
};
struct ThrowingPlatform : testing::FakePlatform {
  LogView& Log() override { return throwing; }
  ThrowingView throwing;
};

TEST_F(Log, ADumpEndedByAnyExceptionLetsTheNextDumpRun) {
  ThrowingPlatform throwingPlatform;
  Program q{throwingPlatform};
  IOWriteLog(q, "waiting");
  EXPECT_THROW(IODumpLog(q), int);

  IODumpLog(q);
  EXPECT_FALSE(q.ErrorFlag);
  EXPECT_EQ(throwingPlatform.throwing.text, "waiting\r\n");
}

TEST_F(Log, TheEndOfTheProgramWritesTheWaitingTextToTheDiskLogAndClosesIt) {
  const std::string path = OpenLog(DiskLogMode::CreateAnew);
  IOWriteLog(p, "shown");
  IODumpLog(p);
  IOWriteLog(p, "waiting");

  IOEndOfProgram(p);

  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_EQ(ReadWholeFile(path), "shown\r\nwaiting\r\n");
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(p.log.DiskLogFile, nullptr);
  EXPECT_EQ(view.text, "shown\r\n");  // the view is not touched

  IOEndOfProgram(p);  // with the disk log closed there is nothing to do
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Log, AFailureAtTheEndOfTheProgramIsReported) {
  OpenFullDiskLog();
  IOWriteLog(p, "waiting");

  IOEndOfProgram(p);

  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{FullDiskMessage("IOEndOfProgram")});
  EXPECT_FALSE(p.log.DiskLogOpen);
}

}  // namespace
}  // namespace vexal
