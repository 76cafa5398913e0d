/*
 * Builds a scratch program folder, the program and its main window, and gives a test the means to
 * start, read and drive them. The settings are edited before the program and window exist, and
 * Start then loads and shows the window. Controls are looked up by object name on each call.
 * AnswerModals works through the event loop, so it has to be called before the code that opens a
 * modal window.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QTest>
#include <fstream>
#include <memory>

namespace vexal::testing {

WindowFixture::WindowFixture(const std::function<void(std::string& ini)>& editSettings) {
  folder.CopyFilesOf(DataPath());
  if (editSettings) {
    std::string ini = ReadFile(folder.ProgramPath() + "TESSERIN.INI");
    editSettings(ini);
    folder.Write("TESSERIN.INI", ini);
  }
  platform.executablePath = folder.ProgramPath() + "vexal";
  program = std::make_unique<Program>(platform);
  window = std::make_unique<gui::FormMain>(*program, platform);
}

WindowFixture::~WindowFixture() {
  // The window was built on *program, so it has to go first.
  window.reset();
  program.reset();
}

bool WindowFixture::Start() {
  if (!window->Load(lockFile())) return false;
  window->show();
  window->Activate();
  return true;
}

QString WindowFixture::lockFile() const { return QString::fromStdString(folder.ProgramPath() + "vexal.lock"); }

QComboBox* WindowFixture::element() const { return window->findChild<QComboBox*>("ComboElement"); }
QComboBox* WindowFixture::xray() const { return window->findChild<QComboBox*>("ComboXRay"); }
QComboBox* WindowFixture::absorber() const { return window->findChild<QComboBox*>("ComboAbsorber"); }
QLineEdit* WindowFixture::keV() const { return window->findChild<QLineEdit*>("TextKeV"); }
QPushButton* WindowFixture::button(const char* name) const { return window->findChild<QPushButton*>(name); }
QTableWidget* WindowFixture::grid() const { return window->findChild<QTableWidget*>("Grid1"); }
QPlainTextEdit* WindowFixture::log() const { return window->findChild<QPlainTextEdit*>("TextLog"); }
QTimer* WindowFixture::timer() const { return window->findChild<QTimer*>("TimerLogWindow"); }
QAction* WindowFixture::menu(const char* name) const { return window->findChild<QAction*>(name); }

std::vector<std::string> WindowFixture::row(int r) const {
  std::vector<std::string> cells;
  // Each cell needs an item: item() returns null for a cell that was never set.
  for (int c = 0; c < grid()->columnCount(); ++c) cells.push_back(grid()->item(r, c)->text().toStdString());
  return cells;
}

std::vector<std::string> WindowFixture::logLines() const {
  std::vector<std::string> lines;
  for (const QString& line : log()->toPlainText().split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
  return lines;
}

namespace {

using ModalSteps = std::vector<std::function<bool(QWidget&)>>;

void AnswerNextModal(const std::shared_ptr<ModalSteps>& remaining, int tries) {
  QWidget* modal = QApplication::activeModalWidget();
  // A step that returns false stays at the front and is tried again on the next turn; at most one
  // step is done per turn.
  if (modal != nullptr && !remaining->empty() && remaining->front()(*modal)) remaining->erase(remaining->begin());
  if (tries == 0 && modal != nullptr) modal->close();
  if (remaining->empty() || tries == 0) return;
  // The count falls from 1000 to 0, one per turn, and at 0 a window still open is closed.
  QTimer::singleShot(0, [remaining, tries] { AnswerNextModal(remaining, tries - 1); });
}

}  // namespace

void AnswerModals(std::vector<std::function<bool(QWidget&)>> steps) {
  auto remaining = std::make_shared<ModalSteps>(std::move(steps));
  // The timer fires after this function has returned, so the steps live in a shared pointer that
  // each queued call holds.
  QTimer::singleShot(0, [remaining] { AnswerNextModal(remaining, 1000); });
}

void WindowFixture::tick() const { QMetaObject::invokeMethod(timer(), "timeout", Qt::DirectConnection); }

}  // namespace vexal::testing
