// The Log Window Font menu item: the font dialog preset from the log font, the
// choice applied to the log view's selection and read back as the log font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "fake_platform.h"
#include "io/log.h"
#include "io/log_font.h"
#include "program.h"

namespace vexal {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The two fonts differ in name, size and the second flag, so a mix-up of preset and choice shows
// in the comparisons.
const LogFont kStartFont{"Courier New", 10, true, false, false, false};
const LogFont kChosenFont{"DejaVu Sans Mono", 12, true, true, false, false};

class LogFontMenu : public ::testing::Test {
 protected:
  // The view's text is 18 characters long with its CR LF, so a selection starting at 18 is the
  // insertion point at the end.
  void SetUp() override {
    p.log.Font = kStartFont;
    view.text = "earlier log text\r\n";
    view.font = kStartFont;
  }

  // Members are built in this order: the program and the view reference both refer to the
  // platform, which must therefore come first and is destroyed last.
  testing::FakePlatform platform;
  Program p{platform};
  testing::FakeLogView& view = platform.log;
};

TEST_F(LogFontMenu, CancellingChangesNothingAndSaysNothing) {
  view.Select(3, 5);
  // No answer is queued, which the fake dialog treats as Cancel. The caller learns of it through
  // ErrorFlag alone, without a message.
  IOLogFont(p);

  EXPECT_TRUE(p.ErrorFlag);
  EXPECT_THAT(platform.fontPresets, ElementsAre(kStartFont));
  EXPECT_THAT(platform.messages, IsEmpty());
  EXPECT_EQ(p.log.Font, kStartFont);
  EXPECT_EQ(view.fontChanges, 0);
  EXPECT_EQ(view.selectionStart, 3);
  EXPECT_EQ(view.selectionLength, 5);
}

TEST_F(LogFontMenu, TheChoiceGoesToTheSelectionAndIsTheFontOfLaterLogText) {
  struct Case {
    const char* what;
    long start, length;
  };
  const Case cases[] = {
      {"nothing selected", 18, 0},
      {"a part selected", 0, 7},
  };
  for (const Case& c : cases) {
    // The previous pass left the chosen font here. Without the reset the second dialog would be
    // preset with that one, and the check of the two presets below would fail.
    p.log.Font = kStartFont;
    view.Select(c.start, c.length);
    platform.fontAnswers.push_back(kChosenFont);

    IOLogFont(p);

    EXPECT_FALSE(p.ErrorFlag) << c.what;
    EXPECT_EQ(view.font, kChosenFont) << c.what;
    EXPECT_EQ(view.selectionStart, c.start) << c.what;  // the selection itself stays
    EXPECT_EQ(view.selectionLength, c.length) << c.what;
    EXPECT_EQ(p.log.Font, kChosenFont) << c.what;
  }
  EXPECT_THAT(platform.fontPresets, ElementsAre(kStartFont, kStartFont));

  // Puts a font other than the log font at the selection, so the check after the dump shows that
  // the dump sets the log font itself.
  view.font = kStartFont;  // the user moved into older text
  IOWriteLog(p, "next line");
  IODumpLog(p);
  EXPECT_EQ(view.font, kChosenFont);
  EXPECT_EQ(view.text, "earlier log text\r\nnext line\r\n");
}

TEST_F(LogFontMenu, ADialogWithoutANameKeepsTheSelectionsName) {
  // Differs from the log font's "Courier New", so the result shows which of the two names fills
  // the gap. Size and flags still come from the dialog.
  view.font.name = "Liberation Mono";
  LogFont chosen = kChosenFont;
  chosen.name = "";
  platform.fontAnswers.push_back(chosen);

  IOLogFont(p);

  EXPECT_FALSE(p.ErrorFlag);
  LogFont expected = kChosenFont;
  expected.name = "Liberation Mono";
  EXPECT_EQ(view.font, expected);
  EXPECT_EQ(p.log.Font, expected);
}

// A view that reports a selection font of its own, as a control that mixes
// fonts or rounds sizes does.
struct ReportingView : testing::FakeLogView {
  // Ignores what was applied, so a test can tell the font sent to the view from the font read
  // back.
  LogFont SelectionFont() const override { return reported; }
  LogFont reported;
};
struct ReportingPlatform : testing::FakePlatform {
  LogView& Log() override { return reporting; }
  ReportingView reporting;
};

TEST_F(LogFontMenu, TheLogFontIsWhatTheSelectionReportsWithANameOnlyWhenItHasOne) {
  struct Case {
    LogFont reported;
    LogFont logFont;
  };
  // In the first row the empty name leaves "Courier New" in place while size 12 and the flags are
  // taken over; in the second row the whole reported font replaces the old one.
  const Case cases[] = {
      {{"", 12, true, true, false, false}, {"Courier New", 12, true, true, false, false}},
      {{"DejaVu Sans", 11, false, false, true, true}, {"DejaVu Sans", 11, false, false, true, true}},
  };
  for (const Case& c : cases) {
    ReportingPlatform reporting;
    reporting.reporting.reported = c.reported;
    reporting.fontAnswers.push_back(kChosenFont);
    Program q{reporting};
    q.log.Font = kStartFont;

    IOLogFont(q);

    EXPECT_FALSE(q.ErrorFlag);
    EXPECT_EQ(reporting.reporting.font, kChosenFont);
    EXPECT_EQ(q.log.Font, c.logFont) << c.reported.name;
  }
}

struct RefusingView : testing::FakeLogView {
  void SetSelectionFont(const LogFont&) override { throw std::runtime_error("Invalid font size"); }
};
struct RefusingPlatform : testing::FakePlatform {
  LogView& Log() override { return refusing; }
  RefusingView refusing;
};

TEST_F(LogFontMenu, AFailureIsReportedUnderTheProceduresName) {
  RefusingPlatform refusing;
  refusing.fontAnswers.push_back(kChosenFont);
  Program q{refusing};
  q.log.Font = kStartFont;

  IOLogFont(q);

  EXPECT_TRUE(q.ErrorFlag);
  EXPECT_THAT(refusing.Lines(), ElementsAre("Critical: IOLogFont: Invalid font size"));
  // The log font may change only after the view has accepted the choice, so the exception leaves
  // the old one in force.
  EXPECT_EQ(q.log.Font, kStartFont);
}

}  // namespace
}  // namespace vexal
