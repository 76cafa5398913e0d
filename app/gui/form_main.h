// FormMAIN: the calculator's main window. It builds its controls and menus
// from tables, turns each event into calls of the library and shows what
// comes back; the library decides everything else.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include "plot_link.h"
#include "single_instance.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace vexal {
struct MacRequest;
struct MainFormLists;
struct Program;
}  // namespace vexal

namespace vexal::gui {

class QtPlatform;

class FormMain : public QMainWindow {
  Q_OBJECT

 public:
  FormMain(Program& program, QtPlatform& platform, QWidget* parent = nullptr);
  ~FormMain() override;

  // The window's load, before it is shown: the log timer, the single-instance
  // check (on `lockFile`) and centring. False when another copy runs: the
  // warning has been shown and the program must end.
  bool Load(const QString& lockFile);

  // The start-up sequence, on the first activation only.
  void Activate();
  bool StartupComplete() const { return startupComplete_; }
  int HelpContext() const { return helpContext_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  MacRequest CurrentRequest() const;
  void Layout();
  void RunStartupSequence();
  void ShowLists(const MainFormLists& lists);
  void AfterFirstPaint();
  void ShowResultGrid();
  void SyncMenuMarks();
  void OnMenu(int action);
  void OnElementChanged();
  void OnLogKey(const QString& text);
  void ShowAbout();
  void ShowHelp();
  void ShowPlotWindow();
  // Runs an event handler's steps under the program's failure rule.
  void Handle(std::string_view name, std::initializer_list<std::function<void()>> steps);
  void EndProgram(int status);

  Program& program_;
  QtPlatform& platform_;
  std::unique_ptr<SingleInstance> singleInstance_;
  QComboBox* elementBox_ = nullptr;
  QComboBox* xrayLineBox_ = nullptr;
  QComboBox* absorberBox_ = nullptr;
  QLineEdit* energyBox_ = nullptr;
  QPushButton* calculateButton_ = nullptr;
  QPushButton* calculateRangeButton_ = nullptr;
  QTableWidget* resultGrid_ = nullptr;
  QPlainTextEdit* logEdit_ = nullptr;
  QTimer* logTimer_ = nullptr;
  std::vector<QAction*> menuActions_;  // indexed by the menu table's action
  PlotWindowLink* plotWindow_ = nullptr;  // a child window, made on first use
  std::optional<CalculatedLine> lastCalculation_;
  bool startupRunning_ = false;
  bool startupComplete_ = false;
  bool ended_ = false;
  int helpContext_ = 1;
};

}  // namespace vexal::gui
