// The library's platform, done with Qt: message boxes, the log view over the
// main window's QPlainTextEdit, the save-file and font dialogs, the installed
// fonts, starting the file viewer, the pointer. The window-only services (the
// help viewer, ending the program) are here too, so that the window tests can
// replace every dialog in one place.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "log_view.h"
#include "misc/platform.h"

class QPlainTextEdit;

namespace vexal::gui {

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  // The window that owns the dialogs and the log view; set once by the main window.
  void AttachWindow(QWidget* window, QPlainTextEdit* log);

  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override;
  LogView& Log() override;
  std::string ExecutablePath() const override;
  std::vector<std::string> InstalledFonts() const override;
  void SetNormalPointer() override;
  std::optional<std::string> SaveFileDialog(const SaveFileRequest& request) override;
  std::optional<LogFont> FontDialog(const LogFont& preset) override;
  void StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;

  // The hourglass, for a calculation that keeps the event loop waiting.
  virtual void SetBusyPointer();
  // Shows the help file at the topic of a help context number.
  virtual void OpenHelp(const std::string& helpFile, int16_t context);
  // Ends the program with `status` once the current event has been handled.
  virtual void EndProgram(int status);

 protected:
  QWidget* window() const { return window_; }

 private:
  QPointer<QWidget> window_;
  std::unique_ptr<QtLogView> log_;
};

// The filter list of the suite's dialogs ("Text (*.OUT)|*.OUT|All Files (*.*)|*.*|")
// as Qt name filters ("Text (*.OUT)", "All Files (*)").
QStringList NameFilters(std::string_view filter);

}  // namespace vexal::gui
