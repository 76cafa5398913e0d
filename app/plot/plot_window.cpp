#include "plot_window.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolButton>
#include <QWheelEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <cmath>
#include <stdexcept>

#include "calc/request.h"
#include "close_keys.h"
#include "comparison_view.h"
#include "core/misc/decimal_number.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "init/list_parsing.h"
#include "io/help_context.h"
#include "misc/text_writer.h"
#include "plot_csv.h"
#include "plot_export.h"
#include "plot_text.h"
#include "program.h"
#include "place_window.h"

namespace vexal::plot {

// A kind of export file: its button and how the save-file dialog asks for it.
struct ExportKind {
  const char* button;
  const char* name;  // of the button
  const char* filter;
  const char* extension;
  const char* title;
  const char* toolTip;
};

namespace {

constexpr char kCaption[] = "Vexal MAC Plot";
constexpr char kExportTitle[] = "Export Plot";
constexpr char kDefaultAbsorber[] = "Fe";
constexpr char kDefaultFrom[] = "1";
constexpr char kDefaultTo[] = "20";
constexpr char kReadoutHint[] =
    "Point at the plot to read the MACs at an energy. Wheel: zoom; drag: pan; Shift+drag: zoom to a box; "
    "double-click or Home: the whole range.";
constexpr char kResetToolTip[] =
    "Shows the whole range again. On the chart, the wheel zooms about the pointer, a drag pans, Shift+drag or "
    "right-drag zooms to the box drawn, and a double-click or Home shows the whole range; with the chart focused, "
    "+ and - zoom and the arrow keys pan.";
// A wheel notch zooms in (or out) by this factor; a key press too.
constexpr double kZoomStep = 0.8;
// An arrow key pans by this share of the plot area.
constexpr double kPanStep = 0.1;
constexpr char kNothingToCompare[] = "Calculate a MAC in the main window to compare the methods at its line.";
// A pause in typing this long redraws, as Enter does at once.
constexpr int kTypingPauseMs = 500;
// The chart's smallest size and the comparison panel's width (the splitter
// between them moves it), in pixels: small enough that the window, beside or
// below the main window's controls, fits a 1024 x 768 screen and an
// 800 x 500 one (1600 x 1000 at a scale of 2).
constexpr QSize kChartMinimum{320, 180};
constexpr int kPanelWidth = 320;
// At open the panel takes no more than this share of the width, or
// kPanelWidth, unless it needs more to be read; the chart takes the rest.
constexpr double kPanelShare = 0.3;

// An error text in red that reads on the background of `window`'s palette:
// dark red on a light one, light red on a dark one.
void ColourAsError(QLabel& label, const QPalette& window) {
  const bool dark = window.color(QPalette::Window).lightness() < 128;
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, dark ? QColor(255, 128, 128) : QColor(176, 0, 0));
  label.setPalette(palette);
}

// The plotted range around a followed line: half to twice its energy, widened
// to two significant digits (Fe ka, 6.404 keV: 3.2 to 13 keV).
float RoundOut(double value, bool up) {
  const int exponent = static_cast<int>(std::floor(std::log10(value))) - 1;
  const double unit = std::pow(10.0, std::abs(exponent));
  const double scaled = exponent >= 0 ? value / unit : value * unit;
  const double rounded = up ? std::ceil(scaled - 1e-9) : std::floor(scaled + 1e-9);
  return static_cast<float>(exponent >= 0 ? rounded * unit : rounded / unit);
}

// A name to propose for an export: the absorber with what file names do
// better without turned into "_".
std::string FileBaseName(const std::string& absorber) {
  std::string name;
  for (const char c : absorber) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '(' || c == ')' || c == '-';
    if (plain) name += c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "plot" : name;
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

const ExportKind kExportKinds[] = {
    {"Export &PNG\u2026", "CommandExportPng", "PNG Image (*.png)|*.png|All Files (*.*)|*.*|", "png",
     "Export Plot as PNG", "Saves the chart as a PNG picture, as it is drawn here"},
    {"Export &SVG\u2026", "CommandExportSvg", "SVG Image (*.svg)|*.svg|All Files (*.*)|*.*|", "svg",
     "Export Plot as SVG", "Saves the chart as an SVG drawing, to scale without loss"},
    {"Export &CSV\u2026", "CommandExportCsv", "CSV Text (*.csv)|*.csv|All Files (*.*)|*.*|", "csv",
     "Export Plot as CSV", "Saves every curve's MACs at every energy of the scan as CSV text"},
};

}  // namespace

PlotWindow::PlotWindow(Program& p, QWidget* parent) : QWidget(parent, Qt::Window), p_(p) {
  setObjectName(QStringLiteral("FormPLOT"));
  setWindowTitle(QString::fromLatin1(kCaption));
  BuildControls();
  resize(1100, 700);
  gui::CloseOnEscapeAndCtrlW(*this);
  helpContext_ = IOGetHelpContextID(p_, "FormPLOT");
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [this] {
    if (openHelp_) openHelp_(static_cast<int16_t>(helpContext_));
  });
}

// Closing a window with a box in focus finishes the box's editing: that must
// not replot a window whose members are gone.
PlotWindow::~PlotWindow() {
  for (QLineEdit* box : {absorberText_, fromText_, toText_, macLowText_, macHighText_})
    disconnect(box, nullptr, this, nullptr);
}

void PlotWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  auto* inputs = new QGridLayout;
  layout->addLayout(inputs);
  const auto label = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromLatin1(text), this);
    l->setBuddy(buddy);
    return l;
  };
  absorberText_ = new QLineEdit(QString::fromLatin1(kDefaultAbsorber), this);
  absorberText_->setObjectName(QStringLiteral("TextAbsorber"));
  absorberText_->setPlaceholderText(QStringLiteral("Fe, Fe2O3, CaMg(CO3)2 or Fe:0.7,O:0.3"));
  absorberText_->setMinimumWidth(220);
  absorberError_ = new QLabel(this);
  absorberError_->setObjectName(QStringLiteral("LabelAbsorberError"));
  absorberError_->setWordWrap(true);
  ColourAsError(*absorberError_, palette());
  absorberError_->setTextFormat(Qt::PlainText);  // typed text shows codes in angle brackets: "<U+0009>"
  inputs->addWidget(label("&Absorber:", absorberText_), 0, 0);
  inputs->addWidget(absorberText_, 0, 1, 1, 4);
  inputs->addWidget(absorberError_, 0, 5, 1, 3);
  composition_ = new QLabel(this);
  composition_->setObjectName(QStringLiteral("LabelComposition"));
  composition_->setWordWrap(true);
  composition_->setTextFormat(Qt::PlainText);
  composition_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  inputs->addWidget(composition_, 1, 1, 1, 7);

  fromText_ = new QLineEdit(QString::fromLatin1(kDefaultFrom), this);
  fromText_->setObjectName(QStringLiteral("TextFromKeV"));
  toText_ = new QLineEdit(QString::fromLatin1(kDefaultTo), this);
  toText_->setObjectName(QStringLiteral("TextToKeV"));
  for (QLineEdit* box : {fromText_, toText_}) box->setMaximumWidth(80);
  logAxes_ = new QCheckBox(QStringLiteral("&Log axes"), this);
  logAxes_->setObjectName(QStringLiteral("CheckLogAxes"));
  logAxes_->setChecked(true);
  limitsError_ = new QLabel(this);
  limitsError_->setObjectName(QStringLiteral("LabelLimitsError"));
  ColourAsError(*limitsError_, palette());
  // The MAC axis: fitted to the values while both boxes are empty.
  macLowText_ = new QLineEdit(this);
  macLowText_->setObjectName(QStringLiteral("TextMacLow"));
  macHighText_ = new QLineEdit(this);
  macHighText_->setObjectName(QStringLiteral("TextMacHigh"));
  for (QLineEdit* box : {macLowText_, macHighText_}) {
    box->setMaximumWidth(80);
    box->setPlaceholderText(QStringLiteral("auto"));
    box->setToolTip(QStringLiteral("The MAC axis's limits in cm\u00b2/g; both empty: fitted to the curves"));
  }
  // The limits of both axes on one line, the reason a limit is refused under them.
  auto* limits = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{
           fromText_, label("&To:", toText_), toText_, new QLabel(QStringLiteral("keV"), this)})
    limits->addWidget(widget);
  limits->addSpacing(16);
  for (QWidget* widget : std::initializer_list<QWidget*>{label("MAC &axis:", macLowText_), macLowText_,
                                                          label("t&o", macHighText_), macHighText_,
                                                          new QLabel(QStringLiteral("cm\u00b2/g"), this)})
    limits->addWidget(widget);
  limits->addSpacing(16);
  limits->addWidget(logAxes_);
  limits->addStretch(1);
  inputs->addWidget(label("&From:", fromText_), 2, 0);
  inputs->addLayout(limits, 2, 1, 1, 7);
  inputs->addWidget(limitsError_, 3, 1, 1, 7);
  limitsError_->hide();
  inputs->setColumnStretch(7, 1);

  // The chart and the panel share the width; the user moves the line between them.
  auto* middle = splitter_ = new QSplitter(Qt::Horizontal, this);
  middle->setObjectName(QStringLiteral("SplitterChartPanel"));
  middle->setChildrenCollapsible(false);
  layout->addWidget(middle, 1);
  chart_ = new MacChart;
  view_ = new QChartView(chart_, middle);  // the view owns the chart
  view_->setObjectName(QStringLiteral("ChartMac"));
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(kChartMinimum);
  view_->setMouseTracking(true);
  view_->setFocusPolicy(Qt::StrongFocus);
  // The chart takes keys (Home, +, -, arrows): a frame shows when it has the focus.
  view_->setStyleSheet(QStringLiteral("QChartView { border: 2px solid transparent; }"
                                      "QChartView:focus { border: 2px solid palette(highlight); }"));
  view_->viewport()->installEventFilter(this);
  view_->installEventFilter(this);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, view_->viewport());
  middle->addWidget(view_);
  auto* panel = new QWidget(middle);
  panel->setObjectName(QStringLiteral("PanelSide"));
  auto* side = new QVBoxLayout(panel);
  side->setContentsMargins(0, 0, 0, 0);
  middle->addWidget(panel);
  middle->setStretchFactor(0, 1);
  middle->setStretchFactor(1, 0);
  follow_ = new QCheckBox(QStringLiteral("Follow Calculate &MAC"), panel);
  follow_->setObjectName(QStringLiteral("CheckFollowCalculateMac"));
  follow_->setToolTip(QStringLiteral("After each \"Calculate MAC\" in the main window, show its absorber around its "
                                     "line; off, your own absorber and range stay and only the line follows"));
  follow_->setChecked(true);
  side->addWidget(follow_);
  // The comparison scrolls: at any height every row and every measured MAC can be reached.
  auto* scroll = new QScrollArea(panel);
  scroll->setObjectName(QStringLiteral("ScrollComparison"));
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  // A Tab stop (the arrow keys scroll it): a frame shows when it has the focus.
  scroll->setStyleSheet(QStringLiteral("QScrollArea#ScrollComparison { border: 2px solid transparent; }"
                                       "QScrollArea#ScrollComparison:focus { border: 2px solid palette(highlight); }"));
  comparison_ = new ComparisonView(scroll);
  comparison_->ShowNothing(kNothingToCompare);
  scroll->setWidget(comparison_);
  // As narrow as its captions and values allow, never cut at the side.
  scroll->setMinimumWidth(comparison_->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  side->addWidget(scroll, 1);

  readout_ = new QLabel(QString::fromLatin1(kReadoutHint), this);
  readout_->setObjectName(QStringLiteral("LabelReadout"));
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Wrapped: never wider than the window.
  readout_->setWordWrap(true);
  layout->addWidget(readout_);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  for (const ExportKind& kind : kExportKinds) {
    auto* button = new QPushButton(QString::fromUtf8(kind.button), this);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setToolTip(QString::fromUtf8(kind.toolTip));
    connect(button, &QPushButton::clicked, this, [this, &kind] { Export(kind); });
    buttons->addWidget(button);
    exportButtons_.push_back(button);
  }
  auto* reset = new QPushButton(QStringLiteral("&Reset View"), this);
  reset->setObjectName(QStringLiteral("CommandResetView"));
  reset->setToolTip(QString::fromLatin1(kResetToolTip));
  connect(reset, &QPushButton::clicked, this, [this] { chart_->ResetView(); });
  buttons->addWidget(reset);
  // The legend's switches from the keyboard: one checkable item per entry.
  auto* curves = new QToolButton(this);
  curves->setObjectName(QStringLiteral("CommandCurves"));
  curves->setText(QStringLiteral("C&urves"));
  curves->setToolTip(QStringLiteral("Shows or hides each curve and the references' band, as a click on its legend "
                                    "entry does"));
  curves->setPopupMode(QToolButton::InstantPopup);
  curves->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(curves);
  for (int curve = -1; curve < kCurveCount; ++curve) {
    const QString name = curve < 0 ? QStringLiteral("References' band") : QString::fromUtf8(kMethods[curve].name.data(), static_cast<qsizetype>(kMethods[curve].name.size()));
    QAction* action = menu->addAction(name);
    action->setCheckable(true);
    action->setChecked(true);
    connect(action, &QAction::triggered, this, [this, curve] { chart_->ToggleCurve(curve); });
    curveActions_.push_back(action);
  }
  curves->setMenu(menu);
  buttons->addWidget(curves);
  connect(chart_, &MacChart::curveToggled, this, [this](int curve, bool shown) {
    curveActions_[static_cast<std::size_t>(curve + 1)]->setChecked(shown);
  });
  auto* copy = new QPushButton(QStringLiteral("C&opy"), this);
  copy->setObjectName(QStringLiteral("CommandCopy"));
  copy->setToolTip(QStringLiteral("Copies the plot to the clipboard, as a picture and as CSV text"));
  connect(copy, &QPushButton::clicked, this, &PlotWindow::CopyToClipboard);
  buttons->addWidget(copy);
  exportButtons_.push_back(copy);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("LabelStatus"));
  buttons->addWidget(status_, 1);

  typingPause_ = new QTimer(this);
  typingPause_->setObjectName(QStringLiteral("TimerTypingPause"));
  typingPause_->setSingleShot(true);
  typingPause_->setInterval(kTypingPauseMs);
  connect(typingPause_, &QTimer::timeout, this, &PlotWindow::Replot);
  for (QLineEdit* box : {absorberText_, fromText_, toText_}) {
    connect(box, &QLineEdit::textEdited, typingPause_, qOverload<>(&QTimer::start));
    connect(box, &QLineEdit::editingFinished, this, &PlotWindow::Replot);
  }
  for (QLineEdit* box : {macLowText_, macHighText_})
    connect(box, &QLineEdit::editingFinished, this, &PlotWindow::ApplyMacLimits);
  connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
    if (on && followed_) FollowCalculation(*followed_);
  });
  connect(logAxes_, &QCheckBox::toggled, this,
          [this](bool log) { chart_->SetScale(log ? AxisScale::Log : AxisScale::Linear); });
}

void PlotWindow::Show() {
  if (!plotted_) Replot();
  // Where the user left it on the main window's screen, or beside the main window.
  if (!isVisible() && parentWidget() != nullptr) gui::PlaceBeforeShowing(*this, *parentWidget(), places_, true);
  show();
  raise();
  activateWindow();
}

void PlotWindow::OnHelp(std::function<void(int16_t context)> openHelp) { openHelp_ = std::move(openHelp); }

void PlotWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Laid out at the size it opens at; afterwards the user's split stays.
  if (widthShared_) return;
  widthShared_ = true;
  ShareWidth();
}

void PlotWindow::ShareWidth() {
  const int width = splitter_->width() - splitter_->handleWidth();
  const int readable = splitter_->widget(1)->minimumSizeHint().width();
  const int panel = std::max(readable, std::min(kPanelWidth, static_cast<int>(width * kPanelShare)));
  splitter_->setSizes({width - panel, panel});
}

void PlotWindow::hideEvent(QHideEvent* event) {
  places_.Remember(*this);
  QWidget::hideEvent(event);
}

void PlotWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange)
    for (QLabel* label : {absorberError_, limitsError_}) ColourAsError(*label, palette());
  QWidget::changeEvent(event);
}

// Following, the window shows the calculation's absorber from half to twice
// its line's energy; not following, the analyst's absorber and range stay and
// only the line and the comparison at it follow.
void PlotWindow::FollowCalculation(const gui::CalculatedLine& calculation) {
  followed_ = calculation;
  const bool following = follow_->isChecked();
  // The main window's absorber is an element in any letter case: "CO" there is cobalt.
  const std::string absorber = ElementAsFormula(p_.elements, calculation.absorber);
  if (following) absorberText_->setText(ToQString(absorber));
  // The comparison at the line is made by Replot; the line's energy alone is needed here.
  if (ParseAbsorber(p_.elements, absorber).compound) {
    const float lineEnergy = VexalLineEnergy(p_, calculation.emitter, calculation.line);
    if (!p_.ErrorFlag && lineEnergy > 0) {
      const std::string emitter(TrimBlanks(calculation.emitter)), xray(TrimBlanks(calculation.line));
      line_ = LineMark{emitter + " " + xray, lineEnergy, emitter, xray};
      if (following) {
        fromText_->setText(ToQString(ShortestNumber(RoundOut(lineEnergy / 2.0, false))));
        toText_->setText(ToQString(ShortestNumber(RoundOut(lineEnergy * 2.0, true))));
      }
    }
  }
  Replot();
}

// A limit box as a positive number of keV; the reason beside the boxes when it is not one.
std::optional<float> PlotWindow::ReadLimit(QLineEdit& box, const char* name) {
  const std::string text(TrimBlanks(box.text().toStdString()));
  const float value = IsDecimalNumber(text) ? static_cast<float>(LeadingNumber(text)) : 0.0f;
  if (std::isfinite(value) && value > 0) return value;
  ShowLimitsError(ToQString(std::string(name) + " must be a number of keV above 0"));
  return std::nullopt;
}

void PlotWindow::Replot() {
  typingPause_->stop();
  plotted_ = true;
  const AbsorberParse parse = ParseAbsorber(p_.elements, absorberText_->text().toStdString());
  absorberError_->setText(ToQString(parse.error));
  std::string read = parse.compound ? CompositionText(p_.elements, *parse.compound) : "";
  for (const std::string& note : parse.notes) read += "\n" + note;
  composition_->setText(ToQString(read));
  ShowLimitsError(QString());
  const std::optional<float> from = ReadLimit(*fromText_, "From");
  const std::optional<float> to = from ? ReadLimit(*toText_, "To") : std::nullopt;
  if (from && to && *to <= *from) ShowLimitsError(QStringLiteral("To must be above From"));
  if (!parse.compound || !from || !to || *to <= *from) return;  // the last good plot stays

  absorber_ = parse.compound;
  const MacPlotData plot = ComputeMacPlot(p_, *absorber_, *from, *to, line_);
  chart_->Show(plot);
  status_->clear();  // what it said was of the plot before
  for (QPushButton* button : exportButtons_) button->setEnabled(!plot.scan.points.empty());
  readout_->setText(QString::fromLatin1(kReadoutHint));
  UpdateComparison(plot);
}

// The comparison at the line comes with the plot, made by ComputeMacPlot.
void PlotWindow::UpdateComparison(const MacPlotData& plot) {
  if (!followed_ || !absorber_) {
    comparison_->ShowNothing(kNothingToCompare);
    return;
  }
  if (!plot.atLine) {
    comparison_->ShowNothing("The line of the last calculation cannot be compared.");
    return;
  }
  comparison_->Show(plot.line->name, absorber_->text, *plot.atLine, plot.measured);
}

void PlotWindow::ShowReadoutAt(double energyKeV) {
  if (!absorber_) return;
  CurveShownMask shown{};
  for (int curve = 0; curve < kCurveCount; ++curve) shown[static_cast<std::size_t>(curve)] = chart_->CurveShown(curve);
  readout_->setText(ToQString(ReadoutText(energyKeV, MacsAt(p_, *absorber_, static_cast<float>(energyKeV)), shown)));
}

// The MAC axis's limits from their boxes: both empty, fitted to the curves;
// else two numbers, the lower first (above 0 on log axes).
void PlotWindow::ApplyMacLimits() {
  const std::string low(TrimBlanks(macLowText_->text().toStdString())), high(TrimBlanks(macHighText_->text().toStdString()));
  ShowLimitsError(QString());
  if (low.empty() && high.empty()) {
    chart_->SetMacLimits(std::nullopt);
    return;
  }
  const bool numbers = IsDecimalNumber(low) && IsDecimalNumber(high);
  const double lowest = numbers ? LeadingNumber(low) : 0, highest = numbers ? LeadingNumber(high) : 0;
  const bool log = chart_->Scale() == AxisScale::Log;
  if (!numbers || highest <= lowest || (log && lowest <= 0)) {
    ShowLimitsError(log ? QStringLiteral("The MAC axis needs two numbers above 0, the lower first")
                        : QStringLiteral("The MAC axis needs two numbers, the lower first"));
    return;
  }
  chart_->SetMacLimits(AxisSpan{lowest, highest});
}

QPointF PlotWindow::ChartPosition(const QPoint& viewportPosition) const {
  return chart_->mapFromScene(view_->mapToScene(viewportPosition));
}

bool PlotWindow::ChartKey(const QKeyEvent& key) {
  const QRectF area = chart_->plotArea();
  switch (key.key()) {
    case Qt::Key_Home: chart_->ResetView(); return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: chart_->ZoomAbout(area.center(), kZoomStep); return true;
    case Qt::Key_Minus: chart_->ZoomAbout(area.center(), 1 / kZoomStep); return true;
    case Qt::Key_Left: chart_->PanBy(QPointF(area.width() * kPanStep, 0)); return true;
    case Qt::Key_Right: chart_->PanBy(QPointF(-area.width() * kPanStep, 0)); return true;
    case Qt::Key_Up: chart_->PanBy(QPointF(0, area.height() * kPanStep)); return true;
    case Qt::Key_Down: chart_->PanBy(QPointF(0, -area.height() * kPanStep)); return true;
    default: return false;
  }
}

// The pointer on the chart: the readout and the crosshair follow it; the
// wheel zooms about it; a drag pans, or with Shift (or the right button)
// draws a box to zoom to; a double-click shows the whole range again.
bool PlotWindow::ChartMouse(QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseMove: {
      const auto& mouse = static_cast<QMouseEvent&>(event);
      const QPoint at = mouse.position().toPoint();
      if (drag_ == Drag::Pan) {
        chart_->PanBy(ChartPosition(at) - ChartPosition(dragFrom_));
        dragFrom_ = at;
      } else if (drag_ == Drag::Box) {
        rubberBand_->setGeometry(QRect(dragFrom_, at).normalized());
      }
      const QPointF onChart = ChartPosition(at);
      const bool inside = chart_->plotArea().contains(onChart);
      chart_->ShowCrosshair(inside ? std::optional<QPointF>(onChart) : std::nullopt);
      if (inside) ShowReadoutAt(chart_->mapToValue(onChart).x());
      return false;
    }
    case QEvent::MouseButtonPress: {
      const auto& mouse = static_cast<QMouseEvent&>(event);
      const bool box = mouse.button() == Qt::RightButton ||
                       (mouse.button() == Qt::LeftButton && (mouse.modifiers() & Qt::ShiftModifier));
      if (!box && mouse.button() != Qt::LeftButton) return false;
      view_->setFocus(Qt::MouseFocusReason);
      dragFrom_ = mouse.position().toPoint();
      drag_ = box ? Drag::Box : Drag::Pan;
      if (box) {
        rubberBand_->setGeometry(QRect(dragFrom_, QSize()));
        rubberBand_->show();
      }
      return box;  // a plain click still reaches the legend
    }
    case QEvent::MouseButtonRelease: {
      const bool box = drag_ == Drag::Box;
      drag_ = Drag::None;
      if (!box) return false;
      rubberBand_->hide();
      const QRect drawn = QRect(dragFrom_, static_cast<QMouseEvent&>(event).position().toPoint()).normalized();
      chart_->ZoomToBox(QRectF(ChartPosition(drawn.topLeft()), ChartPosition(drawn.bottomRight())).normalized());
      return true;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent&>(event).button() != Qt::LeftButton) return false;
      chart_->ResetView();
      return true;
    case QEvent::Wheel: {
      const auto& wheel = static_cast<QWheelEvent&>(event);
      const double notches = wheel.angleDelta().y() / 120.0;
      if (notches == 0) return false;
      chart_->ZoomAbout(ChartPosition(wheel.position().toPoint()), std::pow(kZoomStep, notches));
      return true;
    }
    case QEvent::Leave:
      chart_->ShowCrosshair(std::nullopt);
      readout_->setText(QString::fromLatin1(kReadoutHint));
      return false;
    default: return false;
  }
}

bool PlotWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && ChartMouse(*event)) return true;
  if (watched == view_ && event->type() == QEvent::KeyPress && ChartKey(*static_cast<QKeyEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

void PlotWindow::Export(const ExportKind& kind) {
  const MacPlotData& plot = chart_->Data();
  const SaveFileRequest request{kind.filter, kind.title, p_.settings.UserDataDirectory,
                                FileBaseName(plot.absorber) + "." + kind.extension, kind.extension};
  const std::optional<std::string> chosen = p_.platform.SaveFileDialog(request);
  if (!chosen) return;
  const std::string& path = *chosen;
  if (FileExists(path) &&
      p_.platform.ShowMessage(path + " already exists.\nDo you want to replace it?", kExportTitle, Icon::Question,
                              Buttons::YesNoCancel) != Answer::Yes)
    return;

  std::string error;
  if (std::string_view(kind.extension) == "csv") {
    try {
      TextWriter out = TextWriter::CreateWhole(path);
      out.Write(PlotCsv(plot));
      out.Close();
    } catch (const std::exception& e) {
      error = e.what();
    }
  } else {
    WritePlotFile(plot, chart_->Scale(), path, kPlotFileSize, error);
  }
  if (!error.empty()) {
    p_.platform.ShowMessage(error, kExportTitle, Icon::Warning, Buttons::Ok);
    return;
  }
  ShowStatus("Wrote " + path);
}

// The picture for documents, the CSV text for spreadsheets.
void PlotWindow::CopyToClipboard() {
  const MacPlotData& plot = chart_->Data();
  auto* mime = new QMimeData;
  mime->setImageData(RenderPlotImage(plot, chart_->Scale(), kPlotFileSize));
  mime->setText(ToQString(PlotCsv(plot)));
  QApplication::clipboard()->setMimeData(mime);
  ShowStatus("Copied the plot to the clipboard, as a picture and as CSV text");
}

void PlotWindow::ShowStatus(const std::string& text) { status_->setText(ToQString(text)); }

// The line under the limits takes room only while it says something.
void PlotWindow::ShowLimitsError(const QString& text) {
  limitsError_->setText(text);
  limitsError_->setVisible(!text.isEmpty());
}

}  // namespace vexal::plot
