// A recording platform for tests: every message box is kept, answers come
// from a queue (Ok / No by default), and the log view is a plain string.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "misc/platform.h"

namespace vexal::testing {

struct RecordedMessage {
  std::string text;
  std::string title;
  Icon icon;
  Buttons buttons;
};

class FakeLogView : public LogView {
 public:
  long TextLength() const override { return static_cast<long>(text.size()); }
  void Select(long start, long length) override;
  void ReplaceSelection(std::string_view replacement) override;
  void SetSelectionFont(const LogFont& f) override { font = f; ++fontChanges; }
  LogFont SelectionFont() const override { return font; }

  std::string text;
  long selectionStart = 0;
  long selectionLength = 0;
  LogFont font;
  int fontChanges = 0;
  int replacements = 0;
};

class FakePlatform : public Platform {
 public:
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override;
  LogView& Log() override { return log; }
  std::string ExecutablePath() const override { return executablePath; }
  std::vector<std::string> InstalledFonts() const override { return fonts; }
  void SetNormalPointer() override { ++pointerResets; }

  // "Icon: Title: Text" of every message so far, for compact assertions.
  std::vector<std::string> Lines() const;

  std::vector<RecordedMessage> messages;
  std::deque<Answer> answers;
  FakeLogView log;
  std::string executablePath = "/opt/vexal/vexal";
  std::vector<std::string> fonts = {"Courier New", "DejaVu Sans Mono"};
  int pointerResets = 0;
};

}  // namespace vexal::testing
