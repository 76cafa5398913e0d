// The Qt platform of the window tests: the real log view and windows, with
// every message box, dialog, started program, help request and program end
// recorded instead of shown, and answered from queues.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "qt_platform.h"

namespace vexal::testing {

struct ShownMessage {
  std::string text, title;
  Icon icon;
  Buttons buttons;
};

struct StartedProgram {
  std::string program;
  std::vector<std::string> arguments;
};

class RecordingQtPlatform : public gui::QtPlatform {
 public:
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override;
  std::string ExecutablePath() const override { return executablePath; }
  std::optional<std::string> SaveFileDialog(const SaveFileRequest& request) override;
  std::optional<LogFont> FontDialog(const LogFont& preset) override;
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
  void OpenHelp(const std::string& helpFile, int16_t context) override;
  void EndProgram(int status) override { endStatus = status; }
  void SetBusyPointer() override;
  void SetNormalPointer() override;

  // "Icon: Title: Text" of every message so far.
  std::vector<std::string> Lines() const;

  std::string executablePath;
  std::vector<ShownMessage> messages;
  std::deque<Answer> answers;  // empty: Ok, or No for a question

  std::vector<SaveFileRequest> saveRequests;
  std::deque<std::optional<std::string>> savePaths;  // empty: cancelled

  std::vector<LogFont> fontPresets;
  std::deque<std::optional<LogFont>> fonts;  // empty: cancelled

  std::vector<StartedProgram> started;
  std::optional<std::string> startFailure;  // thrown by StartProgram when set

  std::vector<std::pair<std::string, int16_t>> helpRequests;
  std::optional<int> endStatus;  // set when the program was ended
  bool busy = false;             // the hourglass is showing
  int busyCount = 0;             // times the hourglass was set
};

}  // namespace vexal::testing
