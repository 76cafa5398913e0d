// The plot window over a started program (the shipped program folder),
// driven as a user drives it: the absorber and limit boxes, the log switch,
// the pointer, the legend, the export buttons with the save dialogs answered
// by the recording platform, and the main window's calculations it follows
// with the comparison and the measured MACs at their line.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMimeData>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <charconv>
#include <cmath>

#include "calculator_state.h"
#include "curve_numbers.h"
#include "mac_chart.h"
#include "plot_csv.h"
#include "plot_export.h"
#include "plot_text.h"
#include "plot_window.h"
#include "window_fixture.h"

using namespace vexal;
using namespace vexal::plot;
using namespace vexal::testing;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }


// A started main window and a plot window over its program, shown, so that
// its chart is laid out as a user sees it.
struct PlotFixture {
  PlotFixture() {
    started = f.Start();
    window = std::make_unique<PlotWindow>(*f.program);
    window->Show();
    QCoreApplication::processEvents();
  }
  ~PlotFixture() { window.reset(); }

  template <class T>
  T* find(const char* name) const { return window->findChild<T*>(QString::fromLatin1(name)); }
  QLineEdit* box(const char* name) const { return find<QLineEdit>(name); }
  QString text(const char* label) const { return find<QLabel>(label)->text(); }

  // Types into a box and presses Return, as a user does.
  void Enter(const char* name, const QString& text) const {
    QLineEdit* edit = box(name);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  void Plot(const QString& absorber, const QString& from, const QString& to) const {
    box("TextFromKeV")->setText(from);
    box("TextToKeV")->setText(to);
    Enter("TextAbsorber", absorber);
  }

  WindowFixture f;
  bool started = false;
  std::unique_ptr<PlotWindow> window;
};

// The plot window showing Fe from 1 to 20 keV, its chart and the chart's view.
struct FeChart : PlotFixture {
  FeChart() { Plot("Fe", "1", "20"); }
  MacChart& chart = window->Chart();
  QChartView* view = find<QChartView>("ChartMac");
};

// Two measured MACs of O ka in Fe, in the program folder's EMPMAC.DAT.
constexpr char kMeasuredOInFe[] = "O,ka,Fe,4100,our SX100\nO,ka,Fe,3990.5,\"Smith, 1999\"\n";

// The text item of a legend entry, found by its label.
QGraphicsTextItem* LegendLabel(QGraphicsItem* item, const QString& label) {
  if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->toPlainText() == label) return text;
  for (QGraphicsItem* child : item->childItems())
    if (QGraphicsTextItem* found = LegendLabel(child, label)) return found;
  return nullptr;
}

// The pointer moved to `at` over `widget`, with no button pressed.
void MovePointer(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// The energies of a curve's first and last points with a value.
std::pair<double, double> CurveSpan(const MacChart& chart, int curve) {
  const auto& series = chart.CurveSeries(curve);
  return {series.front()->at(0).x(), series.back()->at(series.back()->count() - 1).x()};
}

}  // namespace

class PlotWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void eachMethodIsACurveWithAGapWhereItHasNoValue() {
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Fe2O3", "0.5", "20");
    const MacChart& chart = p.window->Chart();
    const std::size_t points = chart.Data().scan.points.size();
    QVERIFY(points > 2000);  // the log-spaced energies and two points at each edge
    // McMaster has no value below 1 keV: its curve starts there.
    QCOMPARE(chart.CurveSeries(kMcMaster).size(), std::size_t{1});
    QVERIFY(CurveSpan(chart, kMcMaster).first >= 1.0);
    QVERIFY(CurveSpan(chart, kMcMaster).first < 1.002);
    for (int curve : {kMac30, kMacJta, kChantler, kElam, kHenke}) {
      QCOMPARE(chart.CurveSeries(curve).size(), std::size_t{1});
      QCOMPARE(CurveSpan(chart, curve), std::make_pair(0.5, 20.0));
    }
    QCOMPARE(chart.BandSeries().size(), std::size_t{1});
    QStringList legend;
    for (QLegendMarker* marker : p.window->Chart().legend()->markers())
      if (marker->isVisible()) legend << marker->label();
    QCOMPARE(legend, QStringList({"McMaster", "MAC30", "MACJTA", "Chantler", "Elam", "Henke", "Recommended",
                                  "References' band"}));
    QCOMPARE(p.window->Chart().title(), "MACs of Fe2O3");
  }

  void edgeMarkersOfTheAbsorbersElements_data() {
    QTest::addColumn<QString>("absorber");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("Fe2O3, 1 to 20 keV: the L edges lie below") << "Fe2O3" << "1" << QStringList{"Fe K"};
    QTest::newRow("Fe2O3 from 0.5 keV")
        << "Fe2O3" << "0.5" << QStringList{"O K", "Fe L3", "Fe L2", "Fe L1", "Fe K"};
    QTest::newRow("dolomite") << "CaMg(CO3)2" << "1" << QStringList{"Mg K", "Ca K"};
  }
  void edgeMarkersOfTheAbsorbersElements() {
    QFETCH(QString, absorber);
    QFETCH(QString, from);
    QFETCH(QStringList, labels);
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot(absorber, from, "20");
    QCOMPARE(p.window->Chart().EdgeLabels(), labels);
  }

  void aBadAbsorberOrLimitIsNamedBesideItsBox_data() {
    QTest::addColumn<QString>("absorber");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("absorberError");
    QTest::addColumn<QString>("limitsError");
    QTest::newRow("unknown symbol") << "Fe2Xx3" << "1" << "20" << "Unknown element symbol \"Xx\" at position 4" << "";
    QTest::newRow("open parenthesis") << "CaMg(CO3" << "1" << "20" << "Unbalanced parenthesis at position 5" << "";
    QTest::newRow("fractions") << "Fe:0.6,O:0.3" << "1" << "20"
                               << "Mass fractions sum to 0.9000, not 1 (or 100 for weight percent) within 0.5 %" << "";
    QTest::newRow("from") << "Fe2O3" << "one" << "20" << "" << "From must be a number of keV above 0";
    QTest::newRow("to below from") << "Fe2O3" << "20" << "1" << "" << "To must be above From";
  }
  void aBadAbsorberOrLimitIsNamedBesideItsBox() {
    QFETCH(QString, absorber);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, absorberError);
    QFETCH(QString, limitsError);
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Fe", "1", "20");
    p.Plot(absorber, from, to);
    QCOMPARE(p.text("LabelAbsorberError"), absorberError);
    QCOMPARE(p.text("LabelLimitsError"), limitsError);
    // The last good plot stays, and nothing pops up.
    QCOMPARE(p.window->Chart().title(), "MACs of Fe");
    QCOMPARE(p.window->Chart().Data().toKeV, 20.0f);
    QVERIFY(p.f.platform.messages.empty());
    // Corrected, it plots and the message goes.
    p.Plot("Fe2O3", "1", "20");
    QCOMPARE(p.text("LabelAbsorberError"), QString());
    QCOMPARE(p.window->Chart().title(), "MACs of Fe2O3");
  }

  // Under the absorber box: what the text was read as, and any note on how.
  void whatTheAbsorberWasReadAsIsShownUnderItsBox_data() {
    QTest::addColumn<QString>("absorber");
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QString>("absorberError");
    QTest::newRow("element") << "Fe" << "Element Fe" << "";
    QTest::newRow("formula") << "Fe2O3" << "Mass fractions: O 0.3006, Fe 0.6994" << "";
    QTest::newRow("a formula that is a symbol in another case")
        << "HF" << ""
        << "\"HF\" may be the element Hf or a formula of H and F: write Hf for the element, H1F1 for the formula";
    QTest::newRow("that formula written with counts") << "H1F1" << "Mass fractions: H 0.05037, F 0.9496" << "";
    QTest::newRow("a symbol in another case") << "fe" << "Element Fe\n\"fe\" is read as the element Fe" << "";
    QTest::newRow("weight percent") << "Fe:70,O:30"
                                    << "Mass fractions: O 0.3000, Fe 0.7000\nMass fractions sum to 100.0000: read as "
                                       "weight percent"
                                    << "";
    QTest::newRow("refused")
        << "FE2O3" << ""
        << "Element symbols are case-sensitive in formulas: \"FE\" at position 1 is written \"Fe\"";
    QTest::newRow("a character that does not print") << "Fe:0.7,O\xC2\xA0:0.3" << ""
                                                     << "Unknown element symbol \"O<U+00A0>\" at position 8";
  }
  void whatTheAbsorberWasReadAsIsShownUnderItsBox() {
    QFETCH(QString, absorber);
    QFETCH(QString, composition);
    QFETCH(QString, absorberError);
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Co", "1", "20");
    QCOMPARE(p.text("LabelComposition"), "Element Co");
    p.Plot(absorber, "1", "20");
    QCOMPARE(p.text("LabelComposition"), composition);
    QCOMPARE(p.text("LabelAbsorberError"), absorberError);
    QCOMPARE(p.find<QLabel>("LabelAbsorberError")->textFormat(), Qt::PlainText);
    QCOMPARE(p.find<QLabel>("LabelComposition")->textFormat(), Qt::PlainText);
    // The line lies under the absorber box.
    const QRect box = p.box("TextAbsorber")->geometry();
    const QRect line = p.find<QLabel>("LabelComposition")->geometry();
    QVERIFY(line.top() >= box.bottom());
    QVERIFY(line.top() < p.box("TextFromKeV")->geometry().top());
    QCOMPARE(line.left(), box.left());
  }

  // The main window's absorber box takes an element in any letter case: its
  // "CO" is cobalt, and so it is here.
  void followsTheMainWindowsElementInAnyCase() {
    PlotFixture p;
    QVERIFY(p.started);
    p.window->FollowCalculation({"Fe", "ka", "CO"});
    QCoreApplication::processEvents();
    QCOMPARE(p.box("TextAbsorber")->text(), "Co");
    QCOMPARE(p.text("LabelComposition"), "Element Co");
    QCOMPARE(p.text("LabelAbsorber"), "Co");
    QCOMPARE(p.window->Chart().title(), "MACs of Co");
  }

  // The limit boxes read numbers as every box of the program does.
  void theLimitsAreReadAsTheProgramReadsNumbers() {
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Fe", "+0.5", "2D1");
    QCOMPARE(p.text("LabelLimitsError"), QString());
    QCOMPARE(p.window->Chart().Data().fromKeV, 0.5f);
    QCOMPARE(p.window->Chart().Data().toKeV, 20.0f);
    p.Plot("Fe", "1", "1e39");
    QCOMPARE(p.text("LabelLimitsError"), QString("To must be a number of keV above 0"));
  }

  void theLogSwitchTurnsBothAxes() {
    PlotFixture p;
    QVERIFY(p.started);
    auto* log = p.find<QCheckBox>("CheckLogAxes");
    QVERIFY(log->isChecked());
    QVERIFY(qobject_cast<QLogValueAxis*>(p.window->Chart().EnergyAxis()));
    QTest::mouseClick(log, Qt::LeftButton, {}, QPoint(4, log->height() / 2));
    QVERIFY(!log->isChecked());
    QVERIFY(qobject_cast<QValueAxis*>(p.window->Chart().EnergyAxis()));
    QVERIFY(qobject_cast<QValueAxis*>(p.window->Chart().MacAxis()));
    QCOMPARE(qobject_cast<QValueAxis*>(p.window->Chart().MacAxis())->min(), 0.0);
    QTest::mouseClick(log, Qt::LeftButton, {}, QPoint(4, log->height() / 2));
    QVERIFY(qobject_cast<QLogValueAxis*>(p.window->Chart().MacAxis()));
  }

  // A click on a reference's legend entry hides its curve and greys the
  // entry; a second click shows it again: at the right of a wide chart and
  // below a narrow one.
  void aClickOnALegendEntryHidesItsCurve_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<LegendSide>("side");
    QTest::newRow("its default size") << QSize(1100, 700) << LegendSide::Right;
    QTest::newRow("1600 x 1000 at a scale of 2") << QSize(800, 500) << LegendSide::Below;
  }
  void aClickOnALegendEntryHidesItsCurve() {
    QFETCH(QSize, size);
    QFETCH(LegendSide, side);
    PlotFixture p;
    QVERIFY(p.started);
    p.window->resize(size);
    QCoreApplication::processEvents();
    p.Plot("Fe", "1", "20");
    QCOMPARE(p.window->Chart().LegendPlace(), side);
    auto* view = p.find<QChartView>("ChartMac");
    MacChart& chart = p.window->Chart();
    const auto click = [&] {
      QGraphicsTextItem* label = LegendLabel(chart.legend(), "Chantler");
      QVERIFY(label != nullptr);
      const QPoint at = view->mapFromScene(label->sceneBoundingRect().center());
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    };
    click();
    QVERIFY(!chart.CurveShown(kChantler));
    QVERIFY(!chart.CurveSeries(kChantler).front()->isVisible());
    QVERIFY(chart.CurveLegendEntry(kChantler)->isVisible());
    QCOMPARE(chart.CurveLegendEntry(kChantler)->labelBrush().color(), QColor(150, 150, 150));
    QVERIFY(chart.CurveSeries(kElam).front()->isVisible());
    click();
    QVERIFY(chart.CurveSeries(kChantler).front()->isVisible());
    QCOMPARE(chart.CurveLegendEntry(kChantler)->labelBrush().color(), QColor(Qt::black));
  }

  void theReadoutShowsTheMacsUnderThePointer() {
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Fe", "1", "20");
    p.window->ShowReadoutAt(6.4);
    QCOMPARE(p.text("LabelReadout"),
             "6.400 keV   McMaster 70.46   MAC30 71.25   MACJTA 71.08   Chantler 66.21   Elam 71.04   "
             "Henke 70.14   Recommended 70.59  (cm\u00b2/g)");

    // The pointer over the plot area at 8 keV reads 8 keV, to a pixel.
    auto* view = p.find<QChartView>("ChartMac");
    MacChart& chart = p.window->Chart();
    const QPointF onChart = chart.mapToPosition(QPointF(8.0, 100.0), chart.CurveSeries(0).front());
    const QPoint onView = view->mapFromScene(chart.mapToScene(onChart));
    QMouseEvent move(QEvent::MouseMove, onView, view->viewport()->mapToGlobal(onView), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    const std::string readout = p.text("LabelReadout").toStdString();
    double energy = 0;
    std::from_chars(readout.data(), readout.data() + readout.size(), energy);
    const double perPixel = 8.0 * std::log(20.0) / chart.plotArea().width();
    QVERIFY2(std::abs(energy - 8.0) <= perPixel, readout.c_str());
    QVERIFY2(readout.find(" keV   McMaster ") != std::string::npos, readout.c_str());
  }

  void followsACalculationAroundItsLine() {
    PlotFixture p;
    QVERIFY(p.started);
    p.window->FollowCalculation({"Fe", "ka", "Fe"});
    QCoreApplication::processEvents();
    QCOMPARE(p.box("TextAbsorber")->text(), "Fe");
    QCOMPARE(p.box("TextFromKeV")->text(), "3.2");
    QCOMPARE(p.box("TextToKeV")->text(), "13");
    QCOMPARE(p.window->Chart().LineLabel(), "Fe ka 6.404 keV");
    QCOMPARE(p.window->Chart().EdgeLabels(), QStringList{"Fe K"});
    QCOMPARE(p.text("LabelLine"), "Fe ka 6.404 keV");
    QCOMPARE(p.text("LabelAbsorber"), "Fe");
    // Every method and reference at the line, the methods against the references' median.
    const std::pair<const char*, const char*> macs[] = {
        {"LabelMacMcMaster", "70.34 cm\u00b2/g, 1.00 \u00d7 median"},
        {"LabelMacMAC30", "71.13 cm\u00b2/g, 1.02 \u00d7 median"},
        {"LabelMacMACJTA", "70.96 cm\u00b2/g, 1.01 \u00d7 median"},
        {"LabelMacChantler", "66.10 cm\u00b2/g"},
        {"LabelMacElam", "70.93 cm\u00b2/g"},
        {"LabelMacHenke", "70.02 cm\u00b2/g"},
        {"LabelReferenceMedian", "70.02 cm\u00b2/g (band 66.10 to 70.93)"},
    };
    for (const auto& [label, text] : macs) {
      QCOMPARE(p.text(label), QString::fromUtf8(text));
      QVERIFY(!p.find<QLabel>(label)->property("highlighted").toBool());
    }
    QCOMPARE(p.text("LabelNearestEdge"), "Fe K at 7.112 keV, 708 eV above the line");
    QVERIFY(!p.find<QLabel>("LabelNearestEdge")->property("highlighted").toBool());
    QCOMPARE(p.text("LabelSpread"), "1.1 %");
    QVERIFY(!p.find<QLabel>("LabelSpread")->property("highlighted").toBool());
    QCOMPARE(p.text("LabelNotes"), QString());

    // Another absorber typed in the window: compared at the same line.
    p.Enter("TextAbsorber", "Fe2O3");
    QCOMPARE(p.text("LabelLine"), "Fe ka 6.404 keV");
    QCOMPARE(p.text("LabelAbsorber"), "Fe2O3");
    QCOMPARE(p.window->Chart().LineLabel(), "Fe ka 6.404 keV");
    QVERIFY(p.f.platform.messages.empty());
  }

  // A pause in typing redraws, as Enter does; the pause is the window's
  // timer, fired here by hand.
  void aPauseInTypingRedraws() {
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Fe", "1", "20");
    auto* pause = p.window->findChild<QTimer*>("TimerTypingPause");
    QVERIFY(pause != nullptr && !pause->isActive());
    QLineEdit* absorber = p.box("TextAbsorber");
    absorber->selectAll();
    QTest::keyClicks(absorber, "Fe2O3");
    QVERIFY(pause->isActive());
    QCOMPARE(p.window->Chart().title(), "MACs of Fe");  // not at every key
    QMetaObject::invokeMethod(pause, "timeout", Qt::DirectConnection);
    QCOMPARE(p.window->Chart().title(), "MACs of Fe2O3");

    QLineEdit* to = p.box("TextToKeV");
    to->selectAll();
    QTest::keyClicks(to, "10");
    QVERIFY(pause->isActive());
    QMetaObject::invokeMethod(pause, "timeout", Qt::DirectConnection);
    QCOMPARE(p.window->Chart().Data().toKeV, 10.0f);

    // Enter redraws at once, and the pause then has nothing left to do.
    absorber->selectAll();
    QTest::keyClicks(absorber, "SiO2");
    QTest::keyClick(absorber, Qt::Key_Return);
    QCOMPARE(p.window->Chart().title(), "MACs of SiO2");
    QVERIFY(!pause->isActive());
  }

  // "Follow Calculate MAC", on at first: off, the analyst's absorber and range
  // stay, and the line and the comparison at it still follow.
  void followCalculateMacCanBeSwitchedOff() {
    PlotFixture p;
    QVERIFY(p.started);
    auto* follow = p.find<QCheckBox>("CheckFollowCalculateMac");
    QVERIFY(follow != nullptr);
    QCOMPARE(follow->text(), "Follow Calculate &MAC");
    QVERIFY(follow->isChecked());
    p.window->FollowCalculation({"Fe", "ka", "Fe"});
    QCOMPARE(p.box("TextAbsorber")->text(), "Fe");
    QCOMPARE(p.box("TextFromKeV")->text(), "3.2");

    QTest::mouseClick(follow, Qt::LeftButton, {}, QPoint(4, follow->height() / 2));
    QVERIFY(!follow->isChecked());
    p.Plot("Fe2O3", "1", "20");
    p.window->FollowCalculation({"Si", "ka", "Si"});
    QCOMPARE(p.box("TextAbsorber")->text(), "Fe2O3");
    QCOMPARE(p.box("TextFromKeV")->text(), "1");
    QCOMPARE(p.box("TextToKeV")->text(), "20");
    QCOMPARE(p.window->Chart().title(), "MACs of Fe2O3");
    QCOMPARE(p.window->Chart().LineLabel(), "Si ka 1.740 keV");
    QCOMPARE(p.text("LabelLine"), "Si ka 1.740 keV");
    QCOMPARE(p.text("LabelAbsorber"), "Fe2O3");

    // Switched on again, it shows the last calculation.
    QTest::mouseClick(follow, Qt::LeftButton, {}, QPoint(4, follow->height() / 2));
    QCOMPARE(p.box("TextAbsorber")->text(), "Si");
    QCOMPARE(p.box("TextFromKeV")->text(), "0.87");
    QCOMPARE(p.box("TextToKeV")->text(), "3.5");
    QCOMPARE(p.window->Chart().title(), "MACs of Si");
    QVERIFY(p.f.platform.messages.empty());
  }

  void f1AsksForThePlotWindowsHelpTopic() {
    PlotFixture p;
    QVERIFY(p.started);
    QCOMPARE(p.window->HelpContext(), 7120);
    std::vector<int16_t> asked;
    p.window->OnHelp([&](int16_t context) { asked.push_back(context); });
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    QTest::keyClick(p.box("TextAbsorber"), Qt::Key_F1);
    QCOMPARE(asked, std::vector<int16_t>{7120});
  }

  // The chart explored with the mouse and the keys: the wheel zooms about the
  // pointer, a drag pans, Shift+drag zooms to a box, a double-click, Home and
  // the button show the whole range; typed limits set the MAC axis.
  void zoomPanAndResetTheChart() {
    FeChart p;
    QVERIFY(p.started);
    MacChart& chart = p.chart;
    QChartView* view = p.view;
    QWidget* viewport = view->viewport();
    const auto toViewport = [&](QPointF onChart) { return view->mapFromScene(chart.mapToScene(onChart)); };
    const QRectF area = chart.plotArea();
    const QPoint centre = toViewport(area.center());
    const AxisSpan whole{1, 20};
    QCOMPARE(chart.EnergyView(), whole);
    const AxisSpan fitted = chart.MacView();

    // The wheel, a notch in, about a point left of the centre: the energy there stays under the pointer.
    const QPoint left = toViewport(area.center() - QPointF(area.width() / 4, 0));
    const double before = chart.mapToValue(chart.mapFromScene(view->mapToScene(left))).x();
    QWheelEvent wheel(left, view->mapToGlobal(left), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QVERIFY(chart.Zoomed());
    const AxisSpan zoomed = chart.EnergyView();
    QVERIFY(zoomed.low > 1 && zoomed.high < 20);
    QVERIFY(std::abs(chart.mapToValue(chart.mapFromScene(view->mapToScene(left))).x() / before - 1) < 0.01);
    QVERIFY(chart.MacView().high < fitted.high);

    // Dragged right: lower energies come into view.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    MovePointer(viewport, centre + QPoint(40, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre + QPoint(40, 0));
    QVERIFY(chart.EnergyView().low < zoomed.low);

    // Double-click: the whole range again.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre);
    QVERIFY(!chart.Zoomed());
    QCOMPARE(chart.EnergyView(), whole);
    QCOMPARE(chart.MacView(), fitted);

    // Shift+drag over the middle half of the area: that part fills the chart.
    const QPoint from = toViewport(area.topLeft() + QPointF(area.width() / 4, area.height() / 4));
    const QPoint to = toViewport(area.topLeft() + QPointF(area.width() * 3 / 4, area.height() * 3 / 4));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, from);
    MovePointer(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, to);
    const double quarter = std::pow(20.0, 0.25);
    QVERIFY(std::abs(chart.EnergyView().low / quarter - 1) < 0.02);
    QVERIFY(std::abs(chart.EnergyView().high / (quarter * quarter * quarter) - 1) < 0.02);

    // The keys, with the chart focused: Home resets, + zooms, an arrow pans.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(chart.EnergyView(), whole);
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(chart.EnergyView().high < 20);
    const AxisSpan keyed = chart.EnergyView();
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(chart.EnergyView().low > keyed.low);
    QTest::mouseClick(p.find<QPushButton>("CommandResetView"), Qt::LeftButton);
    QCOMPARE(chart.EnergyView(), whole);

    // Typed MAC limits; both boxes emptied: fitted again. Nonsense is named.
    p.box("TextMacLow")->setText("100");
    p.Enter("TextMacHigh", "1000");
    QCOMPARE(chart.MacView(), (AxisSpan{100, 1000}));
    p.Enter("TextMacLow", "0");
    QCOMPARE(p.text("LabelLimitsError"), "The MAC axis needs two numbers above 0, the lower first");
    QCOMPARE(chart.MacView(), (AxisSpan{100, 1000}));
    p.box("TextMacLow")->clear();
    p.box("TextMacHigh")->clear();
    p.Enter("TextMacHigh", "");
    QCOMPARE(chart.MacView(), fitted);
    QVERIFY(p.text("LabelLimitsError").isEmpty());
  }

  // The crosshair follows the pointer over the plot area; the readout lists
  // the rows shown; the legend's switches work from the Curves button too,
  // and each entry says what a click does.
  void crosshairReadoutAndTheCurvesFromTheKeyboard() {
    FeChart p;
    QVERIFY(p.started);
    MacChart& chart = p.chart;
    QChartView* view = p.view;
    const QPoint centre = view->mapFromScene(chart.mapToScene(chart.plotArea().center()));
    MovePointer(view->viewport(), centre);
    QVERIFY(chart.CrosshairShown());
    QVERIFY(p.text("LabelReadout").contains("MACJTA"));
    QCOMPARE(chart.EntryToolTip(kMacJta), "Click to hide MACJTA (also from the Curves button)");

    auto* curves = p.find<QToolButton>("CommandCurves");
    QList<QAction*> actions = curves->menu()->actions();
    QCOMPARE(actions.size(), kCurveCount + 1);
    QCOMPARE(actions[kMacJta + 1]->text(), "MACJTA");
    actions[kMacJta + 1]->trigger();
    QVERIFY(!chart.CurveShown(kMacJta));
    QVERIFY(!actions[kMacJta + 1]->isChecked());
    QCOMPARE(chart.EntryToolTip(kMacJta), "Click to show MACJTA (also from the Curves button)");
    MovePointer(view->viewport(), centre + QPoint(5, 0));
    QVERIFY(!p.text("LabelReadout").contains("MACJTA"));
    QVERIFY(p.text("LabelReadout").contains("McMaster"));
    // The legend's own click sets the item again.
    chart.ToggleCurve(kMacJta);
    QVERIFY(actions[kMacJta + 1]->isChecked());
    actions[0]->trigger();
    QVERIFY(!chart.BandShown());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view->viewport(), &leave);
    QVERIFY(!chart.CrosshairShown());
  }

  // What the status line says of a plot goes when the plot changes.
  void theStatusGoesWhenThePlotChanges() {
    PlotFixture p;
    QVERIFY(p.started);
    QTest::mouseClick(p.find<QPushButton>("CommandCopy"), Qt::LeftButton);
    QCOMPARE(p.text("LabelStatus"), "Copied the plot to the clipboard, as a picture and as CSV text");
    p.Enter("TextAbsorber", "Cu");
    QVERIFY(p.text("LabelStatus").isEmpty());
  }

  // Esc and Ctrl+W close the window, from any of its controls.
  void escapeAndCtrlWCloseTheWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
  }
  void escapeAndCtrlWCloseTheWindow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PlotFixture p;
    QVERIFY(p.started);
    p.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    QTest::keyClick(p.box("TextFromKeV"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!p.window->isVisible());
  }

  // At open the chart takes most of the width: at least 60 %, the panel as
  // wide as it needs to be read and no wider than 320 pixels. The split the
  // user makes stays when the window is shown again.
  void theChartTakesMostOfTheWidthAtOpen_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("its default size") << QSize(1100, 700);
    QTest::newRow("1600 x 1000 at a scale of 2") << QSize(800, 500);
  }
  void theChartTakesMostOfTheWidthAtOpen() {
    QFETCH(QSize, size);
    WindowFixture f;
    QVERIFY(f.Start());
    PlotWindow window(*f.program);
    window.resize(size);
    window.Show();
    QCoreApplication::processEvents();
    QCOMPARE(window.width(), size.width());
    auto* splitter = window.findChild<QSplitter*>(QStringLiteral("SplitterChartPanel"));
    const QList<int> sizes = splitter->sizes();
    const int readable = splitter->widget(1)->minimumSizeHint().width();
    QVERIFY2(sizes[1] >= readable && sizes[1] <= std::max(readable, 320), qPrintable(QString::number(sizes[1])));
    QVERIFY2(sizes[0] >= 0.6 * (sizes[0] + sizes[1]), qPrintable(QString::number(sizes[0])));

    splitter->setSizes({sizes[0] - 40, sizes[1] + 40});
    window.hide();
    window.Show();
    QCoreApplication::processEvents();
    QCOMPARE(splitter->sizes()[1], sizes[1] + 40);
  }

  // The legend at the right of the chart at the window's default size, as
  // it always was; below the plot area, in rows, when the chart is narrow,
  // where the plot area then takes most of the chart's width. Either way the
  // legend shows every entry whole, inside the chart and clear of the plot
  // area, so that no label drawn in the area (the marks' at the line, the
  // edges') reaches into it.
  void theLegendGoesBelowANarrowChart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<LegendSide>("side");
    QTest::addColumn<double>("plotShare");  // the plot area's least share of the chart's width
    QTest::newRow("its default size") << QSize(1100, 700) << LegendSide::Right << 0.6;
    QTest::newRow("1600 x 1000 at a scale of 2") << QSize(800, 500) << LegendSide::Below << 0.7;
    QTest::newRow("1024 x 768") << QSize(1022, 430) << LegendSide::Right << 0.6;
  }
  void theLegendGoesBelowANarrowChart() {
    QFETCH(QSize, size);
    QFETCH(LegendSide, side);
    QFETCH(double, plotShare);
    PlotFixture p;
    QVERIFY(p.started);
    p.f.folder.Write("EMPMAC.DAT", kMeasuredOInFe);
    p.f.program->files.EmpMacFile = p.f.folder.ProgramPath() + "EMPMAC.DAT";
    p.window->resize(size);
    QCoreApplication::processEvents();
    p.window->FollowCalculation({"O", "ka", "Fe"});
    QCoreApplication::processEvents();
    MacChart& chart = p.window->Chart();
    QCOMPARE(chart.LegendPlace(), side);
    QCOMPARE(chart.legend()->isAttachedToChart(), side == LegendSide::Right);
    const QRectF area = chart.plotArea();
    const QRectF legend = chart.legend()->geometry();
    const QString sizes = QStringLiteral("chart %1, plot area %2, legend %3 at %4,%5")
                              .arg(chart.size().width())
                              .arg(area.width())
                              .arg(legend.width())
                              .arg(legend.left())
                              .arg(legend.top());
    QVERIFY2(area.width() >= plotShare * chart.size().width(), qPrintable(sizes));
    QVERIFY2(!legend.intersects(area), qPrintable(sizes));
    if (side == LegendSide::Right) {
      QVERIFY2(legend.left() >= area.right(), qPrintable(sizes));
      QCOMPARE(chart.margins(), QMargins(6, 6, 10, 6));
    } else {
      QVERIFY2(legend.top() > area.bottom(), qPrintable(sizes));
      QVERIFY2(legend.width() >= area.width(), qPrintable(sizes));
    }
    // Every entry shown whole (not cut short) inside the legend and the chart.
    const QRectF chartRect(QPointF(0, 0), chart.size());
    for (QLegendMarker* marker : chart.legend()->markers()) {
      if (!marker->isVisible()) continue;
      QGraphicsTextItem* label = LegendLabel(chart.legend(), marker->label());
      QVERIFY2(label != nullptr, qPrintable(marker->label()));
      const QRectF at = label->mapRectToItem(&chart, label->boundingRect());
      QVERIFY2(chartRect.contains(at), qPrintable(marker->label()));
      QVERIFY2(legend.adjusted(-1, -1, 1, 1).contains(at), qPrintable(marker->label()));
    }
    // The marks at the line, inside the plot area: the ring of MACJTA, the two measured MACs and the literature's.
    const std::vector<MacChart::LineMacMark> marks = chart.LineMacMarks();
    QCOMPARE(marks.size(), std::size_t{4});
    for (const MacChart::LineMacMark& mark : marks) QVERIFY2(area.contains(mark.position), qPrintable(mark.label));
  }

  // At the window's smallest size the comparison panel scrolls: every row
  // and each of three measured MACs can be brought into view whole.
  void atTheSmallestSizeThePanelScrollsToEveryMeasuredMac() {
    PlotFixture p;
    QVERIFY(p.started);
    p.f.folder.Write("EMPMAC.DAT", std::string(kMeasuredOInFe) + "O,ka,Fe,4020,\"Jones, 2004\"\n");
    p.f.program->files.EmpMacFile = p.f.folder.ProgramPath() + "EMPMAC.DAT";
    p.window->FollowCalculation({"O", "ka", "Fe"});
    p.window->resize(p.window->minimumSizeHint());
    QCoreApplication::processEvents();
    auto* scroll = p.find<QScrollArea>("ScrollComparison");
    QLabel* measured = p.find<QLabel>("LabelMeasured");
    QCOMPARE(measured->text().split('\n').size(), 4);  // the three records and the literature's
    QVERIFY(measured->text().contains("Jones, 2004"));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    for (const char* name : {"LabelLine", "LabelMacMACJTA", "LabelSpread", "LabelNearestEdge", "LabelMeasured",
                             "LabelNotes"}) {
      QLabel* label = p.find<QLabel>(name);
      // Laid out whole: as high as its wrapped text needs.
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), name);
      scroll->ensureWidgetVisible(label, 0, 0);
      QCoreApplication::processEvents();
      const QRect shown(label->mapTo(scroll->viewport(), QPoint(0, 0)), label->size());
      const QRect viewport = scroll->viewport()->rect();
      QVERIFY2(shown.left() >= 0 && shown.right() <= viewport.right(), name);  // never cut at the side
      if (shown.height() <= viewport.height()) QVERIFY2(viewport.contains(shown), name);
      else QVERIFY2(shown.top() <= 0 && shown.bottom() >= viewport.bottom(), name);  // taller: it fills the view
    }
  }

  // The error texts beside the boxes read on a dark window as on a light one.
  void errorTextsContrastWithTheWindowOnLightAndDarkPalettes_data() {
    QTest::addColumn<QColor>("window");
    QTest::newRow("light") << QColor(239, 239, 239);
    QTest::newRow("dark") << QColor(53, 53, 53);
  }
  void errorTextsContrastWithTheWindowOnLightAndDarkPalettes() {
    QFETCH(QColor, window);
    PlotFixture p;
    QVERIFY(p.started);
    QPalette palette = p.window->palette();
    palette.setColor(QPalette::Window, window);
    p.window->setPalette(palette);
    p.Enter("TextAbsorber", "Xx");
    p.Enter("TextToKeV", "0.5");
    for (const char* name : {"LabelAbsorberError", "LabelLimitsError"}) {
      QLabel* label = p.find<QLabel>(name);
      QVERIFY2(!label->text().isEmpty(), name);
      const QColor text = label->palette().color(QPalette::WindowText);
      QVERIFY2(text.red() > text.green() + 60, name);  // red
      QVERIFY2(std::abs(text.lightness() - window.lightness()) >= 80, name);
    }
  }

  void aNearEdgeAndALargeSpreadAreHighlightedWithTheirExplanations() {
    PlotFixture p;
    QVERIFY(p.started);
    p.window->FollowCalculation({"Si", "ka", "Si"});
    auto* edge = p.find<QLabel>("LabelNearestEdge");
    QCOMPARE(edge->text(), "Si K at 1.839 keV, 99 eV above the line");
    QVERIFY(edge->property("highlighted").toBool());
    QVERIFY(p.find<QLabel>("LabelNotes")->property("highlighted").toBool());
    QCOMPARE(p.text("LabelNotes"),
             "The methods disagree by more than 10 %: the MAC is uncertain here\n"
             "The Si K edge lies 99 eV above the line: MACs change abruptly at an edge, so small errors in either "
             "energy matter");
    QCOMPARE(p.text("LabelSpread"), "12.2 %");
    QVERIFY(p.find<QLabel>("LabelSpread")->property("highlighted").toBool());
  }

  // The panel at the line: each method's MAC and its ratio to the
  // references' median, each reference's, the median and the band, the
  // measured MACs of the pair with their sources; on the chart the measured
  // MACs are diamonds labelled with their sources.
  void thePanelAndTheChartShowTheReferencesAndTheMeasuredMacs() {
    PlotFixture p;
    QVERIFY(p.started);
    p.f.folder.Write("EMPMAC.DAT", kMeasuredOInFe);
    p.f.program->files.EmpMacFile = p.f.folder.ProgramPath() + "EMPMAC.DAT";
    p.window->FollowCalculation({"O", "ka", "Fe"});
    QCOMPARE(p.text("LabelLine"), "O ka 0.5249 keV");
    // MACJTA, twice the references' median, is highlighted, and so are the notes.
    const std::tuple<const char*, const char*, bool> macs[] = {
        {"LabelMacMcMaster", "no value", false},
        {"LabelMacMAC30", "3976 cm\u00b2/g, 1.04 \u00d7 median", false},
        {"LabelMacMACJTA", "8160 cm\u00b2/g, 2.13 \u00d7 median", true},
        {"LabelMacChantler", "3642 cm\u00b2/g", false},
        {"LabelMacElam", "3829 cm\u00b2/g", false},
        {"LabelMacHenke", "4099 cm\u00b2/g", false},
        {"LabelReferenceMedian", "3829 cm\u00b2/g (band 3642 to 4099)", false},
        {"LabelNotes",
         "The methods disagree by more than 10 %: the MAC is uncertain here\n"
         "MACJTA is 2 times the measured value here (4045 cm\u00b2/g): see Recommended\nMcMaster has no value below 1 keV",
         true},
        {"LabelMacRecommended", "4045 cm\u00b2/g \u00b1 3 % (measured, our SX100 and Smith, 1999)", false},
    };
    for (const auto& [label, text, highlighted] : macs) {
      QCOMPARE(p.text(label), QString::fromUtf8(text));
      QCOMPARE(p.find<QLabel>(label)->property("highlighted").toBool(), highlighted);
    }
    QCOMPARE(p.text("LabelMeasured"), "4100 cm\u00b2/g (our SX100)\n3990.5 cm\u00b2/g (Smith, 1999)\n"
                                      "3630 cm\u00b2/g (Bastin & Heijligers 1985-1989, literature)");

    using Kind = MacChart::LineMacMark::Kind;
    QStringList marks;
    for (const MacChart::LineMacMark& mark : p.window->Chart().LineMacMarks())
      marks << QString::fromUtf8(mark.kind == Kind::Measured ? "diamond " : "ring ") + mark.label + " " +
                   QString::number(mark.value.y());
    QCOMPARE(marks, QStringList({"ring MACJTA 2.1\u00d7 median 8160.29", "diamond our SX100 4100",
                                 "diamond Smith, 1999 3990.5", "diamond Bastin & Heijligers 1985-1989 3630"}));

    // Another absorber typed in: no measured MAC of that pair, in EMPMAC.DAT or LITMAC.DAT.
    p.Enter("TextAbsorber", "Cd");
    QCOMPARE(p.text("LabelMeasured"), "none");
    for (const MacChart::LineMacMark& mark : p.window->Chart().LineMacMarks()) QVERIFY(mark.kind == Kind::OutsideBand);
  }

  // O ka in Cs: Elam's MAC lies far above the other references at the line,
  // and the band spans them all, on the chart and in the panel.
  void theBandSpansTheReferencesApartAtOKaInCs() {
    PlotFixture p;
    QVERIFY(p.started);
    p.window->FollowCalculation({"O", "ka", "Cs"});
    const MacPlotData& data = p.window->Chart().Data();
    QVERIFY(data.atLine.has_value());
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < data.scan.points.size(); ++i)
      if (std::abs(data.scan.points[i].energy - data.line->energy) <
          std::abs(data.scan.points[nearest].energy - data.line->energy))
        nearest = i;
    const std::optional<BandBounds> band = BandAt(data, nearest);
    QVERIFY(band.has_value());
    // The scan point nearest the line lies 0.1 eV above it.
    QVERIFY(std::abs(band->low / *data.atLine->referenceLow - 1) < 0.001);
    QVERIFY(std::abs(band->high / *data.atLine->referenceHigh - 1) < 0.001);
    const std::pair<const char*, const char*> macs[] = {
        {"LabelMacChantler", "3974 cm\u00b2/g"},
        {"LabelMacElam", "16209 cm\u00b2/g"},
        {"LabelMacHenke", "4447 cm\u00b2/g"},
        {"LabelReferenceMedian", "4447 cm\u00b2/g (band 3974 to 16209)"},
    };
    for (const auto& [label, text] : macs) QCOMPARE(p.text(label), QString::fromUtf8(text));
  }

  void exportsPngSvgAndCsvThroughTheSaveDialog() {
    PlotFixture p;
    QVERIFY(p.started);
    p.Plot("Fe", "1", "20");
    const std::string folder = p.f.folder.ProgramPath();
    const char* buttons[] = {"CommandExportPng", "CommandExportSvg", "CommandExportCsv"};
    const char* names[] = {"fe.png", "fe.svg", "fe.csv"};
    for (int i = 0; i < 3; ++i) {
      p.f.platform.saveAnswers.push_back(folder + names[i]);
      QTest::mouseClick(p.find<QPushButton>(buttons[i]), Qt::LeftButton);
      QVERIFY2(std::filesystem::file_size(folder + names[i]) > 0, names[i]);
    }
    QCOMPARE(p.f.platform.saveRequests.size(), std::size_t{3});
    const SaveFileRequest& png = p.f.platform.saveRequests[0];
    QCOMPARE(Q(png.filter), "PNG Image (*.png)|*.png|All Files (*.*)|*.*|");
    QCOMPARE(Q(png.title), "Export Plot as PNG");
    QCOMPARE(Q(png.proposedName), "Fe.png");
    QCOMPARE(Q(png.defaultExtension), "png");
    QCOMPARE(png.initialFolder, p.f.program->settings.UserDataDirectory);
    QCOMPARE(QImage(Q(folder + "fe.png")).size(), kPlotFileSize);
    QVERIFY(ReadFile(folder + "fe.svg").find("<title>MACs of Fe</title>") != std::string::npos);
    const std::vector<std::string> csv = SplitLines(ReadFile(folder + "fe.csv"));
    QCOMPARE(csv.size(), p.window->Chart().Data().scan.points.size() + 1);
    QCOMPARE(Q(csv[0]),
             "energy_keV,mcmaster_cm2g,mac30_cm2g,macjta_cm2g,chantler_cm2g,elam_cm2g,henke_cm2g,recommended_cm2g");
    QCOMPARE(Q(csv[1]), "1,9322.975,9463.425,11287.55,8821.036,9085.265,9018.556,9051.91");
    QVERIFY(p.f.platform.messages.empty());

    // An existing file is replaced only when the user says yes.
    p.f.folder.Write("fe.csv", "kept");
    p.f.platform.saveAnswers.push_back(folder + "fe.csv");
    p.f.platform.answers.push_back(Answer::No);
    QTest::mouseClick(p.find<QPushButton>("CommandExportCsv"), Qt::LeftButton);
    QCOMPARE(Q(ReadFile(folder + "fe.csv")), "kept");
    QCOMPARE(Q(p.f.platform.Lines().at(0)),
             Q("Question: Export Plot: " + folder + "fe.csv already exists.\nDo you want to replace it?"));
    p.f.platform.saveAnswers.push_back(folder + "fe.csv");
    p.f.platform.answers.push_back(Answer::Yes);
    QTest::mouseClick(p.find<QPushButton>("CommandExportCsv"), Qt::LeftButton);
    QCOMPARE(SplitLines(ReadFile(folder + "fe.csv")).size(), csv.size());

    // A folder that cannot be written: the reason, naming the file.
    p.f.platform.saveAnswers.push_back(folder + "missing/fe.png");
    QTest::mouseClick(p.find<QPushButton>("CommandExportPng"), Qt::LeftButton);
    QVERIFY(Q(p.f.platform.Lines().back()).startsWith(Q("Warning: Export Plot: Cannot write " + folder + "missing/fe.png: ")));

    // The clipboard gets the picture and the CSV.
    QTest::mouseClick(p.find<QPushButton>("CommandCopy"), Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(qvariant_cast<QImage>(copied->imageData()).size(), kPlotFileSize);
    QVERIFY(copied->text().startsWith("energy_keV,mcmaster_cm2g,"));
  }
};

QTEST_MAIN(PlotWindowTest)
#include "plot_window_test.moc"
