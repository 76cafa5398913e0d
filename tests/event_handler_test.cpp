// The rule of every event handler: without debug mode a failing step is
// skipped; with it the first failure is shown, the waiting log text is saved
// to the disk log and the program ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/event_handler.h"
#include "calc/main_form.h"
#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "io/disk_log.h"
#include "io/log.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives RunEventHandler with short lists of steps on a Program built over a fake platform, then
// checks which steps ran, how the handler ended and what was shown. Step(n) appends its number to
// ran, so that vector gives both the order of the steps and the gaps left by failures. Tests that
// loop over cases share one fixture, so what a case checks must be cleared before it runs.
class EventHandler : public ::testing::Test {
 protected:
  // A step that notes that it ran.
  std::function<void()> Step(int n) {
    return [this, n] { ran.push_back(n); };
  }

  // Must stay above p: members are built in the order they are declared, and p is built from
  // platform.
  testing::FakePlatform platform;
  Program p{platform};
  std::vector<int> ran;
};

// One failure is a std::exception with a text, the other a bare int, which a catch of
// std::exception alone would let through.
const auto kStandardFailure = [] { throw std::runtime_error("Subscript out of range"); };
const auto kOtherFailure = [] { throw 7; };

TEST_F(EventHandler, WithoutDebugModeAFailingStepIsSkippedAndTheRestRun) {
  const HandlerEnd end =
      RunEventHandler(p, "Command1_Click", {Step(1), kStandardFailure, Step(3), kOtherFailure, Step(5)});

  EXPECT_EQ(end, HandlerEnd::Normal);
  EXPECT_THAT(ran, ElementsAre(1, 3, 5));
  EXPECT_THAT(platform.messages, IsEmpty());
}

TEST_F(EventHandler, WithDebugModeTheFirstFailureIsShownAndEndsTheProgram) {
  struct Case {
    std::function<void()> failure;
    std::string message;
  };
  const Case cases[] = {
      {kStandardFailure, "Critical: Command1_Click: Subscript out of range"},
      {kOtherFailure, "Critical: Command1_Click: Unknown failure"},
  };
  p.settings.DebugMode = true;
  for (const Case& c : cases) {
    ran.clear();
    platform.messages.clear();

    const HandlerEnd end = RunEventHandler(p, "Command1_Click", {Step(1), c.failure, Step(3)});

    EXPECT_EQ(end, HandlerEnd::EndProgram);
    EXPECT_THAT(ran, ElementsAre(1));
    EXPECT_THAT(platform.Lines(), ElementsAre(c.message));
  }
}

TEST_F(EventHandler, WithDebugModeNothingLoggedIsLostWhenTheProgramEnds) {
  testing::ScratchFolder folder;
  p.settings.DebugMode = true;
  const std::string path = OpenDiskLog(p.log, folder.ProgramPath() + "vexal.OUT", DiskLogMode::CreateAnew);
  IOWriteLog(p, "shown");
  // Dumped before the failure, "shown" is in the window as well as on disk; "waiting" is only
  // written, so it can reach the disk file only as the handler ends.
  IODumpLog(p);

  const HandlerEnd end =
      RunEventHandler(p, "TimerLogWindow_Timer", {[&] { IOWriteLog(p, "waiting"); }, kStandardFailure});

  EXPECT_EQ(end, HandlerEnd::EndProgram);
  EXPECT_EQ(ReadWholeFile(path), "shown\r\nwaiting\r\n");
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(p.log.DiskLogFile, nullptr);
  EXPECT_EQ(platform.log.text, "shown\r\n");
}

TEST_F(EventHandler, DebugModeIsReadAsTheHandlerStarts) {
  struct Case {
    bool debugModeAtStart;
    HandlerEnd end;
    std::vector<int> ran;
  };
  const Case cases[] = {
      {false, HandlerEnd::Normal, {3}},  // switched on by the handler: skipped all the same
      {true, HandlerEnd::EndProgram, {}},
  };
  for (const Case& c : cases) {
    ran.clear();
    p.settings.DebugMode = c.debugModeAtStart;

    // The first step flips the mode before the second one fails, so the outcome shows which value
    // counts: starting from true, the failure still ends the program although the mode is off by
    // then.
    const HandlerEnd end =
        RunEventHandler(p, "menuOutputDebugMode_Click", {[&] { ToggleDebugMode(p); }, kStandardFailure, Step(3)});

    EXPECT_EQ(end, c.end);
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(p.settings.DebugMode, !c.debugModeAtStart);
  }
}

}  // namespace
}  // namespace vexal
