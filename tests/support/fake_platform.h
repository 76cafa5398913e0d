// A recording platform for tests: every message box, dialog request and
// started program is kept, answers come from queues (Ok / No for message
// boxes, cancel for dialogs when empty), and the log view is a plain string.
#pragma once

#include <deque>
#include <functional>
#include <optional>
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

struct StartedProgram {
  std::string program;
  std::vector<std::string> arguments;
  bool operator==(const StartedProgram&) const = default;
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

// What a recording platform keeps and answers: message boxes, dialog requests
// and started programs. The library's fake and the window tests' Qt platform
// both forward their platform calls here.
struct PlatformRecorder {
  Answer RecordMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons);
  std::optional<std::string> RecordSaveFileDialog(const SaveFileRequest& request);
  std::optional<LogFont> RecordFontDialog(const LogFont& preset);
  // Records the program; throws std::runtime_error(startFailure) when that is set.
  void RecordStartProgram(const std::string& program, const std::vector<std::string>& arguments);

  // "Icon: Title: Text" of every message so far, for compact assertions.
  std::vector<std::string> Lines() const;

  std::vector<RecordedMessage> messages;
  std::deque<Answer> answers;  // empty: Ok, or No for a question

  // Called with each message as it is shown, before the answer is given.
  std::function<void(const RecordedMessage&)> onMessage;

  std::vector<SaveFileRequest> saveRequests;
  std::deque<std::optional<std::string>> saveAnswers;  // nullopt or an empty queue: cancelled
  std::vector<LogFont> fontPresets;
  std::deque<std::optional<LogFont>> fontAnswers;  // nullopt or an empty queue: cancelled
  std::vector<StartedProgram> started;
  std::string startFailure;  // non-empty: StartProgram throws with this text
};

class FakePlatform : public Platform, public PlatformRecorder {
 public:
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override {
    return RecordMessage(text, title, icon, buttons);
  }
  LogView& Log() override { return log; }
  std::string ExecutablePath() const override { return executablePath; }
  std::vector<std::string> InstalledFonts() const override { return fonts; }
  void SetNormalPointer() override { ++pointerResets; }
  std::optional<std::string> SaveFileDialog(const SaveFileRequest& request) override {
    return RecordSaveFileDialog(request);
  }
  std::optional<LogFont> FontDialog(const LogFont& preset) override { return RecordFontDialog(preset); }
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override {
    RecordStartProgram(program, arguments);
  }

  FakeLogView log;
  std::string executablePath = "/opt/vexal/vexal";
  std::vector<std::string> fonts = {"Courier New", "DejaVu Sans Mono"};
  int pointerResets = 0;
};

}  // namespace vexal::testing
