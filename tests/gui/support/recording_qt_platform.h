// The Qt platform of the window tests: the real log view and windows, with
// every message box, dialog, started program, help request and program end
// recorded instead of shown, and answered from queues.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_platform.h"
#include "qt_platform.h"

namespace vexal::testing {

class RecordingQtPlatform : public gui::QtPlatform, public PlatformRecorder {
 public:
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override {
    return RecordMessage(text, title, icon, buttons);
  }
  std::string ExecutablePath() const override { return executablePath; }
  std::optional<std::string> SaveFileDialog(const SaveFileRequest& request) override {
    if (!realSaveFileDialog) return RecordSaveFileDialog(request);
    saveRequests.push_back(request);
    return QtPlatform::SaveFileDialog(request);
  }
  std::optional<LogFont> FontDialog(const LogFont& preset) override {
    if (!realFontDialog) return RecordFontDialog(preset);
    fontPresets.push_back(preset);
    return QtPlatform::FontDialog(preset);
  }
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override {
    RecordStartProgram(program, arguments);
  }
  void OpenHelp(const std::string& helpFile, int16_t context) override {
    helpRequests.emplace_back(helpFile, context);
    if (realHelp) QtPlatform::OpenHelp(helpFile, context);
  }
  void EndProgram(int status) override { endStatus = status; }
  void SetBusyPointer() override {
    busy = true;
    ++busyCount;
  }
  void SetNormalPointer() override { busy = false; }

  bool realFontDialog = false;      // Qt's own dialogs, for a test to drive
  bool realSaveFileDialog = false;
  bool realHelp = false;  // the help window too
  std::string executablePath;
  std::vector<std::pair<std::string, int16_t>> helpRequests;
  std::optional<int> endStatus;  // set when the program was ended
  bool busy = false;             // the hourglass is showing
  int busyCount = 0;             // times the hourglass was set
};

}  // namespace vexal::testing
