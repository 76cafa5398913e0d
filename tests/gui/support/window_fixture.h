// A main window started on a scratch copy of the shipped program folder,
// with the recording platform: what a window test needs, and the controls a
// user reads and uses, found by their names.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_main.h"
#include "program.h"
#include "recording_qt_platform.h"
#include "test_paths.h"

namespace vexal::testing {

class WindowFixture {
 public:
  // `editSettings` may change TESSERIN.INI of the copy before the start.
  explicit WindowFixture(const std::function<void(std::string& ini)>& editSettings = {});
  ~WindowFixture();

  // Runs the load and the first activation (the start-up); false when the
  // load refused to start.
  bool Start();

  ScratchFolder folder;
  RecordingQtPlatform platform;
  std::unique_ptr<Program> program;
  std::unique_ptr<gui::FormMain> window;

  QComboBox* element() const;
  QComboBox* xray() const;
  QComboBox* absorber() const;
  QLineEdit* keV() const;
  QPushButton* button(const char* name) const;
  QTableWidget* grid() const;
  QPlainTextEdit* log() const;
  QTimer* timer() const;
  QAction* menu(const char* name) const;

  // The cells of a grid row, as shown.
  std::vector<std::string> row(int r) const;
  // The log's text, one entry per line.
  std::vector<std::string> logLines() const;
  // A tick of the log timer.
  void tick() const;
  // The lock file that the window's single-instance check takes.
  QString lockFile() const;
};

// Answers the modal windows that come up one after another, each with the
// next of `steps`, which returns false while the active modal window is not
// the one it expects. A window nobody expected is closed after a while, so
// that a test fails instead of hanging.
void AnswerModals(std::vector<std::function<bool(QWidget&)>> steps);

}  // namespace vexal::testing
