#include "form_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>

#include "calc/event_handler.h"
#include "calc/main_form.h"
#include "calc/range.h"
#include "calc/request.h"
#include "calc/startup_run.h"
#include "control_style.h"
#include "core/absorb/methods.h"
#include "core/misc/file_system.h"
#include "form_about.h"
#include "icons.h"
#include "io/help_context.h"
#include "io/log.h"
#include "io/log_font.h"
#include "io/out_file.h"
#include "place_window.h"
#include "plot_loader.h"
#include "program.h"
#include "qt_platform.h"
#include "result_grid.h"
#include "twips.h"

namespace vexal::gui {
namespace {

constexpr char kCaption[] = "Vexal (Calculate Mass Absorption Coefficients Using ABSORB)";

// The design size of the window, 9585 x 5055 twips, is its outer size on the
// original desktop, caption and borders included; the controls reach to
// 9495 twips. Here the window manager adds its own caption and border, so the
// window keeps the whole design width and loses the caption and the border
// (345 and 2 x 60 twips) in height. Its menu bar stays inside, as it was.
constexpr int kWidthTwips = 9585;
constexpr int kHeightTwips = 5055 - 345 - 2 * 60;

constexpr int kLogTimerIntervalMs = 500;

enum class Kind { CentredLabel, Label, Combo, Text, Button, Grid, Log };

struct ControlRow {
  const char* objectName;
  Kind kind;
  TwipsRect place;
  const char* caption;
};

constexpr ControlRow kControls[] = {
    {"Label1", Kind::CentredLabel, {600, 120, 1575, 255}, "Element"},
    {"ComboElement", Kind::Combo, {600, 360, 1575, 300}, ""},
    {"Label2", Kind::CentredLabel, {2280, 120, 1455, 255}, "X-Ray Line"},
    {"ComboXRay", Kind::Combo, {2280, 360, 1455, 300}, ""},
    {"Label3", Kind::CentredLabel, {4080, 120, 1575, 255}, "Absorber"},
    {"ComboAbsorber", Kind::Combo, {4080, 360, 1575, 300}, ""},
    {"Label4", Kind::Label, {6000, 120, 1215, 255}, "KeV"},
    {"TextKeV", Kind::Text, {6000, 360, 1215, 285}, ""},
    {"Command1", Kind::Button, {7680, 120, 1815, 255}, "Calculate MAC"},
    {"CommandCalculateRange", Kind::Button, {7680, 480, 1815, 255}, "Calculate Range"},
    {"Grid1", Kind::Grid, {0, 840, 4575, 735}, ""},
    {"TextLog", Kind::Log, {0, 1680, 7335, 1935}, ""},
};

enum MenuAction {
  kExit,
  kMethodMcMaster,
  kMethodMac30,
  kMethodJta,
  kLogWindowFont,
  kDebugMode,
  kExtendedFormat,
  kSaveToDiskLog,
  kViewDiskLog,
  kPlotWindow,
  kAbout,
  kMenuActionCount
};

struct MenuRow {
  const char* menu;  // the menu the item opens a new menu with, or nullptr for the same menu
  const char* caption;
  const char* name;
  MenuAction action;
  bool checkable;
};

constexpr MenuRow kMenus[] = {
    {"&File", "E&xit", "menuExit", kExit, false},
    {"&Method", kMethodMenuCaptions[kMACMethodMcMaster], "menuMethodMcMasterMACs", kMethodMcMaster, true},
    {nullptr, kMethodMenuCaptions[kMACMethodMAC30], "menuMethodMAC30MACs", kMethodMac30, true},
    {nullptr, kMethodMenuCaptions[kMACMethodMACJTA], "menuMethodJTAMACs", kMethodJta, true},
    {"&Output", "Log &Window Font", "menuOutputLogWindow", kLogWindowFont, false},
    {nullptr, "&Debug Mode", "menuOutputDebugMode", kDebugMode, true},
    {nullptr, "&Extended Format", "menuOutputExtendedFormat", kExtendedFormat, true},
    {nullptr, "&Save To Disk Log", "menuOutputSaveToDiskLog", kSaveToDiskLog, true},
    {nullptr, "&View Disk Log", "menuOutputViewDiskLog", kViewDiskLog, false},
    {"&View", "MAC &Plot\u2026", "menuViewMacPlot", kPlotWindow, false},
    {"&Help", "&About", "menuHelpAbout", kAbout, false},
};

const char* const kSecondCopyText =
    "VEXAL is already running, click OK, then switch to its window, or end the running vexal from your "
    "desktop's system monitor";

// Selects the whole text of a text box; any other control is left alone.
void MiscSelectText(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setSelection(0, static_cast<int>(edit->text().size()));
}

}  // namespace

FormMain::FormMain(Program& program, QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent), program_(program), platform_(platform) {
  setObjectName(QStringLiteral("FormMAIN"));
  setWindowTitle(QString::fromLatin1(kCaption));
  // A fixed single border: minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ControlFont());
  BuildControls();
  BuildMenus();
  // The windows that open beside this one leave the boxes and buttons visible.
  setProperty(kLowestControlProperty, QStringLiteral("CommandCalculateRange"));
  platform_.AttachWindow(this, logEdit_);

  logTimer_ = new QTimer(this);
  logTimer_->setObjectName(QStringLiteral("TimerLogWindow"));
  connect(logTimer_, &QTimer::timeout, this,
          [this] { Handle("TimerLogWindow_Timer", {[this] { IODumpLog(program_); }}); });

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, &FormMain::ShowHelp);
}

FormMain::~FormMain() = default;

void FormMain::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  // A combo box given a line edit without a completer builds one over its
  // list, the dearest part of the box. The boxes complete nothing, so each
  // line edit holds this one, which has no list, until it is taken off again.
  QCompleter noCompletion;
  const double dpi = logicalDpiY();
  for (const ControlRow& row : kControls) {
    QWidget* control = nullptr;
    const QString caption = QString::fromLatin1(row.caption);
    switch (row.kind) {
      case Kind::CentredLabel:
      case Kind::Label: {
        auto* label = new QLabel(caption, central);
        label->setAlignment(row.kind == Kind::CentredLabel ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        StyleDesignLabel(*label);
        control = label;
        break;
      }
      case Kind::Combo: {
        auto* combo = new QComboBox(central);
        // Editable through its own line edit: unlike setEditable(), this
        // leaves the drop-down list to be built when it is first opened.
        auto* edit = new QLineEdit(combo);
        edit->setCompleter(&noCompletion);
        combo->setLineEdit(edit);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Typed text stays exactly as typed, without completion.
        combo->setCompleter(nullptr);
        control = combo;
        break;
      }
      case Kind::Text:
        control = energyBox_ = new QLineEdit(central);
        energyBox_->installEventFilter(this);
        break;
      case Kind::Button: {
        auto* button = new QPushButton(caption, central);
        // Enter on the focused button presses it, as Space does.
        button->setAutoDefault(true);
        control = button;
        break;
      }
      case Kind::Grid:
        control = resultGrid_ = MakeResultGrid(central);
        break;
      case Kind::Log:
        control = logEdit_ = new QPlainTextEdit(central);
        logEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
        logEdit_->installEventFilter(this);
        break;
    }
    control->setObjectName(QString::fromLatin1(row.objectName));
    control->setGeometry(ToPixels(row.place, dpi));
  }
  elementBox_ = central->findChild<QComboBox*>(QStringLiteral("ComboElement"));
  xrayLineBox_ = central->findChild<QComboBox*>(QStringLiteral("ComboXRay"));
  absorberBox_ = central->findChild<QComboBox*>(QStringLiteral("ComboAbsorber"));
  connect(elementBox_, &QComboBox::editTextChanged, this, &FormMain::OnElementChanged);
  connect(elementBox_, &QComboBox::activated, this, &FormMain::OnElementChanged);

  calculateButton_ = central->findChild<QPushButton*>(QStringLiteral("Command1"));
  connect(calculateButton_, &QPushButton::clicked, this, [this] {
    const MacRequest request = CurrentRequest();
    bool calculated = false;
    Handle("Command1_Click", {[&] {
                                VexalCalculate(program_, request);
                                calculated = !program_.ErrorFlag;
                              },
                              [this] { ShowResultGrid(); },
                              [&] {
                                if (!calculated) return;
                                lastCalculation_ = CalculatedLine{request.element, request.xray, request.absorber};
                                if (plotWindow_ != nullptr) plotWindow_->FollowCalculation(*lastCalculation_);
                              }});
  });
  // Enter in any of the four boxes runs "Calculate MAC".
  for (QLineEdit* box : {elementBox_->lineEdit(), xrayLineBox_->lineEdit(), absorberBox_->lineEdit(), energyBox_})
    connect(box, &QLineEdit::returnPressed, calculateButton_, &QPushButton::click);
  calculateRangeButton_ = central->findChild<QPushButton*>(QStringLiteral("CommandCalculateRange"));
  connect(calculateRangeButton_, &QPushButton::clicked, this, [this] {
    const MacRequest request = CurrentRequest();
    Handle("CommandCalculateRange_Click", {[this] { platform_.SetBusyPointer(); },
                                           [&] { VexalCalculateRange(program_, request); },
                                           [this] { platform_.SetNormalPointer(); }});
  });
  setFixedSize(ToPixels(kWidthTwips, kHeightTwips, dpi));
}

// The request as the four boxes show it.
MacRequest FormMain::CurrentRequest() const {
  return {elementBox_->currentText().toStdString(), xrayLineBox_->currentText().toStdString(),
          absorberBox_->currentText().toStdString(), energyBox_->text().toStdString()};
}

void FormMain::BuildMenus() {
  menuActions_.assign(kMenuActionCount, nullptr);
  QMenu* menu = nullptr;
  for (const MenuRow& row : kMenus) {
    if (row.menu != nullptr) menu = menuBar()->addMenu(QString::fromLatin1(row.menu));
    QAction* action = menu->addAction(QString::fromUtf8(row.caption));
    action->setObjectName(QString::fromLatin1(row.name));
    action->setCheckable(row.checkable);
    const MenuAction which = row.action;
    connect(action, &QAction::triggered, this, [this, which] { OnMenu(which); });
    menuActions_[which] = action;
  }
}

bool FormMain::Load(const QString& lockFile) {
  logTimer_->setInterval(kLogTimerIntervalMs);
  singleInstance_ = std::make_unique<SingleInstance>(lockFile);
  if (!singleInstance_->Acquired()) {
    program_.Warn(kSecondCopyText, "VEXAL");
    ended_ = true;
    return false;
  }
  logTimer_->start();
  Handle("Form_Load", {[this] { MiscCenterForm(*this); }});
  return true;
}

void FormMain::Activate() {
  if (startupComplete_ || startupRunning_ || ended_) return;
  startupRunning_ = true;
  Handle("Form_Activate", {[this] { RunStartupSequence(); }});
  startupRunning_ = false;
}

void FormMain::RunStartupSequence() {
  if (RunStartup(program_, platform_.ExecutablePath()) == Outcome::End) return EndProgram(1);
  const MainFormLists lists = VexalLoad(program_);
  if (program_.ErrorFlag) return;  // the window stays open; the next activation tries again
  ShowLists(lists);
  ChooseMethod(program_, kMACMethodMcMaster);
  startupComplete_ = true;
  helpContext_ = IOGetHelpContextID(program_, "FormMAIN");
  centralWidget()->installEventFilter(this);
}

// The icon is drawn once the window is on the screen: its images are not
// needed for the first picture of the window.
void FormMain::AfterFirstPaint() {
  setWindowIcon(ProgramIcon());
}

void FormMain::ShowLists(const MainFormLists& lists) {
  const auto fill = [](QComboBox* combo, const std::vector<std::string>& items, int index) {
    const QSignalBlocker block(combo);
    combo->clear();
    QStringList texts;
    for (const std::string& item : items) texts << QString::fromStdString(item);
    combo->addItems(texts);
    combo->setCurrentIndex(index);
  };
  fill(elementBox_, lists.elements, lists.elementIndex);
  fill(xrayLineBox_, lists.xrayLines, lists.xrayIndex);
  fill(absorberBox_, lists.absorbers, lists.absorberIndex);
  energyBox_->setText(QString::fromStdString(lists.keV));
  const int rowHeight = resultGrid_->height() / resultGrid_->rowCount();
  for (int row = 0; row < resultGrid_->rowCount(); ++row) resultGrid_->setRowHeight(row, rowHeight);
  ShowResultGrid();
}

void FormMain::ShowResultGrid() { FillResultGrid(*resultGrid_, program_.calc.Grid1); }

void FormMain::SyncMenuMarks() {
  const MenuMarks marks = CurrentMenuMarks(program_);
  const std::pair<MenuAction, bool> checks[] = {
      {kMethodMcMaster, marks.mcMaster}, {kMethodMac30, marks.mac30},          {kMethodJta, marks.macJta},
      {kDebugMode, marks.debugMode},     {kExtendedFormat, marks.extendedFormat}, {kSaveToDiskLog, marks.saveToDiskLog},
  };
  for (const auto& [action, checked] : checks) menuActions_[action]->setChecked(checked);
}

void FormMain::OnMenu(int action) {
  const std::string name = menuActions_[action]->objectName().toStdString() + "_Click";
  switch (action) {
    case kExit: Handle(name, {[this] { close(); }}); break;
    case kMethodMcMaster: Handle(name, {[this] { ChooseMethod(program_, kMACMethodMcMaster); }}); break;
    case kMethodMac30: Handle(name, {[this] { ChooseMethod(program_, kMACMethodMAC30); }}); break;
    case kMethodJta: Handle(name, {[this] { ChooseMethod(program_, kMACMethodMACJTA); }}); break;
    case kLogWindowFont: Handle(name, {[this] { IOLogFont(program_); }}); break;
    case kDebugMode: Handle(name, {[this] { ToggleDebugMode(program_); }}); break;
    case kExtendedFormat: Handle(name, {[this] { ToggleExtendedFormat(program_); }}); break;
    case kSaveToDiskLog:
      Handle(name, {[this] { program_.log.DiskLogOpen ? IOCloseOUTFile(program_) : IOOpenOUTFile(program_); }});
      break;
    case kViewDiskLog: Handle(name, {[this] { IOViewLog(program_); }}); break;
    case kPlotWindow: Handle(name, {[this] { ShowPlotWindow(); }}); break;
    case kAbout: Handle(name, {[this] { ShowAbout(); }}); break;
  }
}

void FormMain::OnElementChanged() {
  Handle("ComboElement_Change", {[this] {
           const auto line = VexalChange(program_, elementBox_->currentText().toStdString(),
                                         xrayLineBox_->currentText().toStdString());
           if (line) xrayLineBox_->setEditText(QString::fromStdString(*line));
         }});
}

// Every UTF-16 unit of a typed key, as the log's key codes.
void FormMain::OnLogKey(const QString& text) {
  Handle("TextLog_KeyPress", {[&] {
           for (const QChar unit : text) IOSendLog(program_, static_cast<int16_t>(unit.unicode()));
         }});
}

void FormMain::ShowAbout() {
  FormAbout about(program_, platform_, this);
  about.exec();
}

// The plot window comes from its module on first use, following the last
// calculation made before it existed.
void FormMain::ShowPlotWindow() {
  if (plotWindow_ == nullptr) {
    plotWindow_ = LoadPlotWindow(program_, platform_, this);
    if (plotWindow_ == nullptr) return;
    plotWindow_->OnHelp([this](int16_t context) {
      Handle("FormPLOT_Help", {[this, context] { platform_.OpenHelp(ResolvePath(program_.files.HelpFile), context); }});
    });
    if (lastCalculation_) plotWindow_->FollowCalculation(*lastCalculation_);
  }
  plotWindow_->Show();
}

void FormMain::ShowHelp() {
  Handle("FormMAIN_Help", {[this] {
           platform_.OpenHelp(ResolvePath(program_.files.HelpFile), static_cast<int16_t>(helpContext_));
         }});
}

void FormMain::Handle(std::string_view name, std::initializer_list<std::function<void()>> steps) {
  if (ended_) return;
  if (RunEventHandler(program_, name, steps) == HandlerEnd::EndProgram) return EndProgram(1);
  SyncMenuMarks();
}

void FormMain::EndProgram(int status) {
  ended_ = true;
  logTimer_->stop();
  platform_.EndProgram(status);
}

void FormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

// The first showing counts as the first activation (without a window manager
// no activation may ever come), and the start-up runs before the window is
// first painted, so that it is painted once, with its lists filled.
void FormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Activate();
}

void FormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Layout();
}

// The log fills the window below its top, the grid spans its width, and the
// grid's eight columns share that width equally; the last one also takes the
// few pixels left over by the division, so that no strip stays empty.
void FormMain::Layout() {
  const QSize inner = centralWidget()->size();
  const int logTop = logEdit_->y();
  const int height = inner.height() - logTop;
  logEdit_->resize(inner.width(), height > 0 ? height : logEdit_->height());
  resultGrid_->setGeometry(0, resultGrid_->y(), inner.width(), resultGrid_->height());
  const int columns = resultGrid_->columnCount();
  const int cellsWidth = resultGrid_->width() - 2 * resultGrid_->frameWidth();
  const int columnWidth = cellsWidth / columns;
  for (int column = 0; column < columns - 1; ++column) resultGrid_->setColumnWidth(column, columnWidth);
  resultGrid_->setColumnWidth(columns - 1, cellsWidth - (columns - 1) * columnWidth);
}

// The end of the program: what the log still holds goes to the disk log.
void FormMain::closeEvent(QCloseEvent* event) {
  logTimer_->stop();
  IOEndOfProgram(program_);
  ended_ = true;
  event->accept();
  QCoreApplication::quit();  // also when the help window is still open
}

bool FormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logEdit_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (!text.isEmpty()) OnLogKey(text);
  } else if (watched == energyBox_ && event->type() == QEvent::FocusIn) {
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, energyBox_,
                       [this] { Handle("TextKeV_GotFocus", {[this] { MiscSelectText(focusWidget()); }}); });
  } else if (watched == centralWidget() && event->type() == QEvent::Paint) {
    centralWidget()->removeEventFilter(this);
    QTimer::singleShot(0, this, &FormMain::AfterFirstPaint);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vexal::gui
