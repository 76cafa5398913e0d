// The MAC chart on hand-made data: runs without a value become gaps, the
// references' band, one legend entry per curve and one for the band, each
// hiding what it names at a click, the curves' pens, the edge and line
// markers, the marks at the line, the two axis scales, the files it renders
// and the CSV of its curves.
#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>

#include "calculator_state.h"
#include "curve_numbers.h"
#include "mac_chart.h"
#include "plot_csv.h"
#include "plot_export.h"
#include "plot_text.h"
#include "test_paths.h"

using namespace vexal;
using namespace vexal::plot;
using namespace vexal::testing;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One scan point with a MAC per row of the method table; a negative MAC, or
// none given (the recommended value's when six are), means no value for that curve.
ScanPoint Point(float energy, const std::vector<double>& macs) {
  ScanPoint point;
  point.energy = energy;
  for (int m = 0; m < kMethodCount; ++m) {
    if (static_cast<std::size_t>(m) >= macs.size() || macs[m] < 0) {
      point.methods[m].noValue = "no value here";
      continue;
    }
    MacValue value;
    value.total = static_cast<float>(macs[m]);
    point.methods[m].value = value;
  }
  return point;
}

// Ten points from 1 to 10 keV: McMaster without a value at 4 and 5 keV,
// MAC30 without any, MACJTA everywhere; Chantler everywhere but at 6 keV,
// Elam but at 6 and 10 keV, Henke up to 3 keV: no reference at 6 keV.
MacPlotData GappedData() {
  MacPlotData data;
  data.absorber = "Fe2O3";
  data.fromKeV = 1;
  data.toKeV = 10;
  for (int i = 1; i <= 10; ++i) {
    const double mac = 9000.0 / (i * i);
    data.scan.points.push_back(Point(static_cast<float>(i), {i == 4 || i == 5 ? -1 : mac, -1, mac * 1.1,
                                                             i == 6 ? -1 : mac * 1.05, i == 6 || i == 10 ? -1 : mac * 0.9,
                                                             i <= 3 ? mac * 1.08 : -1}));
  }
  data.scan.edges.push_back({8, 1, 0.5317f, "O K"});  // outside the limits
  data.scan.edges.push_back({26, 1, 7.112f, "Fe K"});
  data.line = LineMark{"Fe ka", 6.404f};
  return data;
}

// GappedData with a comparison at its line where MACJTA lies 2.2 times
// the references' median, and two measured MACs of the pair.
MacPlotData MarkedData() {
  MacPlotData data = GappedData();
  MethodComparison at;
  at.lineEnergy = 6.404f;
  at.methods[kMcMaster].value = MacValue{0, 0, 0, 220};
  at.methods[kMacJta].value = MacValue{0, 0, 0, 480};
  at.ratioToMedian[kMcMaster] = 1.0;
  at.ratioToMedian[kMacJta] = 480.0 / 218;
  at.outsideBand[kMacJta] = true;
  data.atLine = at;
  data.measured = {{26, "ka", 26, 300, "our SX100", 1}, {26, "ka", 26, 50000, "Smith, 1999", 2}};
  return data;
}

// A chart laid out at `size` in a scene of its own, as a view shows it.
struct LaidOutChart {
  explicit LaidOutChart(QSizeF size = QSizeF(1000, 640)) {
    chart = new MacChart;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
  }
  QGraphicsScene scene;
  MacChart* chart;
};

// The legend's entries as drawn, once the legend has been laid out again.
QStringList VisibleLegend(MacChart& chart) {
  chart.legend()->layout()->activate();
  QCoreApplication::processEvents();
  QStringList names;
  for (QLegendMarker* marker : chart.legend()->markers())
    if (marker->isVisible()) names << marker->label();
  return names;
}

// The energies a series starts and ends at; (0, 0) for an empty one.
QPair<double, double> SeriesSpan(const QXYSeries& series) {
  return series.count() == 0 ? qMakePair(0.0, 0.0) : qMakePair(series.at(0).x(), series.at(series.count() - 1).x());
}

// The spans of each series of a curve.
QList<QPair<double, double>> RunSpans(const MacChart& chart, int curve) {
  QList<QPair<double, double>> spans;
  for (const QLineSeries* series : chart.CurveSeries(curve)) spans << SeriesSpan(*series);
  return spans;
}

// Whether every series of a curve is visible, or every one hidden (-1: mixed).
int SeriesShown(const MacChart& chart, int curve) {
  int shown = 0;
  for (const QLineSeries* series : chart.CurveSeries(curve)) shown += series->isVisible() ? 1 : 0;
  return shown == 0 ? 0 : shown == static_cast<int>(chart.CurveSeries(curve).size()) ? 1 : -1;
}

// Each series that a chart holds, in the order it draws them (the later over the earlier).
QStringList DrawingOrder(const MacChart& chart) {
  QStringList names;
  for (const QAbstractSeries* series : chart.series()) names << series->name();
  names.removeDuplicates();
  return names;
}

// How far, in pixels, a point lies from the polyline drawn through `drawn`
// (sorted by energy) at the point's energy.
double PixelsOff(MacChart& chart, const QList<QPointF>& drawn, QPointF point) {
  QLineSeries* any = chart.CurveSeries(0).front();
  const QPointF p = chart.mapToPosition(point, any);
  double nearest = HUGE_VAL;
  for (qsizetype i = 0; i + 1 < drawn.size(); ++i) {
    if (point.x() < drawn[i].x() || point.x() > drawn[i + 1].x()) continue;
    const QPointF a = chart.mapToPosition(drawn[i], any), b = chart.mapToPosition(drawn[i + 1], any);
    const QPointF d = b - a, v = p - a;
    const double t = std::clamp(QPointF::dotProduct(v, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF off = v - t * d;
    nearest = std::min(nearest, std::hypot(off.x(), off.y()));
  }
  return nearest;
}

}  // namespace

class PlotChartTest : public QObject {
  Q_OBJECT

 private slots:
  void aCurveWithoutValuesIsSplitNeverDrawnAtZero() {
    LaidOutChart c;
    c.chart->Show(GappedData());
    using Spans = QList<QPair<double, double>>;
    QCOMPARE(RunSpans(*c.chart, kMcMaster), Spans({{1, 3}, {6, 10}}));
    QCOMPARE(RunSpans(*c.chart, kMac30), Spans({{0, 0}}));
    QCOMPARE(RunSpans(*c.chart, kMacJta), Spans({{1, 10}}));
    QCOMPARE(RunSpans(*c.chart, kChantler), Spans({{1, 5}, {7, 10}}));
    QCOMPARE(RunSpans(*c.chart, kElam), Spans({{1, 5}, {7, 9}}));
    QCOMPARE(RunSpans(*c.chart, kHenke), Spans({{1, 3}}));
    QCOMPARE(c.chart->CurveSeries(kMcMaster)[1]->at(0), QPointF(6, 250));
    for (const QAbstractSeries* series : c.chart->series())
      if (series->type() == QAbstractSeries::SeriesTypeLine)
        for (const QPointF& point : static_cast<const QLineSeries*>(series)->points()) QVERIFY(point.y() > 0);
    QCOMPARE(VisibleLegend(*c.chart), QStringList({"McMaster", "MAC30: no value", "MACJTA", "Chantler", "Elam", "Henke",
                                                   "Recommended: no value", "References' band"}));

    // Redrawn without the gap: the second run's series goes, the legend stays one entry a curve.
    MacPlotData whole = GappedData();
    whole.scan.points[3] = Point(4, {562.5, 600, 600, 590.625, 506.25, -1});
    whole.scan.points[4] = Point(5, {360, 380, 380, 378, 324, -1});
    c.chart->Show(whole);
    QCOMPARE(RunSpans(*c.chart, kMcMaster), Spans({{1, 10}}));
    QCOMPARE(RunSpans(*c.chart, kMac30), Spans({{4, 5}}));
    QCOMPARE(VisibleLegend(*c.chart),
             QStringList({"McMaster", "MAC30", "MACJTA", "Chantler", "Elam", "Henke", "Recommended: no value",
                          "References' band"}));
  }

  // The band's bounds at each scan point are the lowest and the highest
  // reference there, and it has a gap where no reference has a value.
  void theBandSpansTheReferencesWithAGapWhereNoneHasAValue() {
    const MacPlotData data = GappedData();
    // As a scan point holds them: in single precision.
    const auto mac = [](int i, double factor) { return static_cast<double>(static_cast<float>(9000.0 / (i * i) * factor)); };
    struct Case {
      int energy;
      double low, high;  // factors of the power law; 0 for none
    };
    const Case cases[] = {{1, 0.9, 1.08}, {3, 0.9, 1.08}, {4, 0.9, 1.05}, {6, 0, 0}, {9, 0.9, 1.05}, {10, 1.05, 1.05}};
    for (const Case& c : cases) {
      const std::optional<BandBounds> band = BandAt(data, static_cast<std::size_t>(c.energy - 1));
      QCOMPARE(band.has_value(), c.high > 0);
      if (!band) continue;
      QCOMPARE(band->low, mac(c.energy, c.low));
      QCOMPARE(band->high, mac(c.energy, c.high));
    }

    LaidOutChart c;
    c.chart->Show(data);
    const std::vector<QAreaSeries*>& band = c.chart->BandSeries();
    QCOMPARE(band.size(), std::size_t{2});
    using Span = QPair<double, double>;
    const QList<QPair<Span, Span>> spans = {{SeriesSpan(*band[0]->upperSeries()), SeriesSpan(*band[0]->lowerSeries())},
                                            {SeriesSpan(*band[1]->upperSeries()), SeriesSpan(*band[1]->lowerSeries())}};
    QCOMPARE(spans, (QList<QPair<Span, Span>>{{{1, 5}, {1, 5}}, {{7, 10}, {7, 10}}}));
    // Every point drawn lies on a bound.
    for (const QAreaSeries* area : band)
      for (const auto& [bound, upper] : {std::pair{area->upperSeries(), true}, std::pair{area->lowerSeries(), false}})
        for (const QPointF& point : bound->points()) {
          const std::optional<BandBounds> at = BandAt(data, static_cast<std::size_t>(point.x()) - 1);
          QCOMPARE(point.y(), upper ? at->high : at->low);
        }
    QCOMPARE(band[0]->pen().style(), Qt::NoPen);
    QVERIFY(band[0]->brush().color().alpha() < 100);  // translucent: the grid shows through
    // Under the curves: the chart draws its areas first.
    QCOMPARE(DrawingOrder(*c.chart), QStringList({"References' band", "McMaster", "MAC30: no value", "MACJTA",
                                                  "Chantler", "Elam", "Henke", "Recommended: no value"}));

    // Without any reference the band has no point, and its entry says so.
    MacPlotData none = GappedData();
    for (ScanPoint& point : none.scan.points)
      for (const MethodInfo& reference : kReferences) point.methods[reference.method].value.reset();
    c.chart->Show(none);
    QCOMPARE(c.chart->BandSeries().size(), std::size_t{1});
    QCOMPARE(c.chart->BandSeries()[0]->upperSeries()->count(), 0);
    QVERIFY(VisibleLegend(*c.chart).contains("References' band: no value"));
  }

  // A click on an entry hides every run of its curve, the entry staying,
  // greyed; a second click shows them again. The band's entry does the same.
  void aClickOnALegendEntryHidesOrShowsWhatItNames() {
    LaidOutChart c;
    c.chart->Show(GappedData());
    const QStringList legend = VisibleLegend(*c.chart);
    QCOMPARE(c.chart->CurveSeries(kElam).size(), std::size_t{2});
    QLegendMarker* elam = c.chart->CurveLegendEntry(kElam);
    const QColor shownText = elam->labelBrush().color();

    emit elam->clicked();
    QVERIFY(!c.chart->CurveShown(kElam));
    QCOMPARE(SeriesShown(*c.chart, kElam), 0);
    QCOMPARE(SeriesShown(*c.chart, kChantler), 1);
    QCOMPARE(VisibleLegend(*c.chart), legend);
    QCOMPARE(c.chart->CurveLegendEntry(kElam)->labelBrush().color(), QColor(150, 150, 150));
    QVERIFY(c.chart->CurveLegendEntry(kElam)->pen().color().alpha() < 100);
    // Hidden, it stays hidden through a new plot, its new runs too.
    c.chart->Show(GappedData());
    QCOMPARE(SeriesShown(*c.chart, kElam), 0);

    emit c.chart->CurveLegendEntry(kElam)->clicked();
    QCOMPARE(SeriesShown(*c.chart, kElam), 1);
    QCOMPARE(c.chart->CurveLegendEntry(kElam)->labelBrush().color(), shownText);
    QCOMPARE(VisibleLegend(*c.chart), legend);

    emit c.chart->BandLegendEntry()->clicked();
    QVERIFY(!c.chart->BandShown());
    for (const QAreaSeries* area : c.chart->BandSeries()) QVERIFY(!area->isVisible());
    QCOMPARE(c.chart->BandLegendEntry()->labelBrush().color(), QColor(150, 150, 150));
    emit c.chart->BandLegendEntry()->clicked();
    for (const QAreaSeries* area : c.chart->BandSeries()) QVERIFY(area->isVisible());
    QCOMPARE(VisibleLegend(*c.chart), legend);
  }

  // Narrowed, the chart moves its legend below the plot area; widened again,
  // back to the right with the margins and the plot area it had.
  void theLegendMovesBelowANarrowChartAndBack() {
    LaidOutChart c;
    c.chart->Show(MarkedData());
    const QRectF wideArea = c.chart->plotArea();
    QCOMPARE(c.chart->LegendPlace(), LegendSide::Right);
    c.chart->setGeometry(QRectF(0, 0, 480, 240));
    c.chart->layout()->activate();
    QCOMPARE(c.chart->LegendPlace(), LegendSide::Below);
    QVERIFY(!c.chart->legend()->isAttachedToChart());
    QVERIFY(c.chart->plotArea().width() >= 0.7 * 480);
    QVERIFY(c.chart->legend()->geometry().top() > c.chart->plotArea().bottom());
    QVERIFY(c.chart->margins().bottom() > 6 + c.chart->legend()->geometry().height());
    // Its entries still hide their curves.
    emit c.chart->CurveLegendEntry(kElam)->clicked();
    QVERIFY(!c.chart->CurveShown(kElam));
    c.chart->setGeometry(QRectF(0, 0, 1000, 640));
    c.chart->layout()->activate();
    QCOMPARE(c.chart->LegendPlace(), LegendSide::Right);
    QVERIFY(c.chart->legend()->isAttachedToChart());
    QCOMPARE(c.chart->margins(), QMargins(6, 6, 10, 6));
    QCOMPARE(c.chart->plotArea(), wideArea);
  }

  // At the line: a ring in its colour around each method outside the band,
  // labelled with its ratio to the references' median; a diamond at each
  // measured MAC labelled with its source. The MAC axis takes them in.
  void methodsOutsideTheBandAndMeasuredMacsAreMarkedAtTheLine() {
    LaidOutChart c;
    c.chart->Show(MarkedData());
    using Kind = MacChart::LineMacMark::Kind;
    const std::vector<MacChart::LineMacMark> marks = c.chart->LineMacMarks();
    QCOMPARE(marks.size(), std::size_t{3});
    const std::tuple<Kind, QString, QPointF> expected[] = {
        {Kind::OutsideBand, "MACJTA 2.2× median", QPointF(6.404f, 480)},
        {Kind::Measured, "our SX100", QPointF(6.404f, 300)},
        {Kind::Measured, "Smith, 1999", QPointF(6.404f, 50000)},
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
      QCOMPARE(marks[i].kind, std::get<0>(expected[i]));
      QCOMPARE(marks[i].label, std::get<1>(expected[i]));
      QCOMPARE(marks[i].value, std::get<2>(expected[i]));
      const QPointF at = c.chart->mapToPosition(marks[i].value, c.chart->CurveSeries(kMacJta).front());
      QVERIFY(std::abs(marks[i].position.x() - at.x()) < 0.5 && std::abs(marks[i].position.y() - at.y()) < 0.5);
    }
    QCOMPARE(marks[0].colour, c.chart->CurveSeries(kMacJta).front()->pen().color());
    QCOMPARE(marks[1].colour, marks[2].colour);
    QCOMPARE(qobject_cast<QLogValueAxis*>(c.chart->MacAxis())->max(), 100000.0);  // the curves reach 9900 alone

    // A hidden method loses its ring; the measured MACs stay.
    emit c.chart->CurveLegendEntry(kMacJta)->clicked();
    QCOMPARE(c.chart->LineMacMarks().size(), std::size_t{2});
    // Without a line, or with the line outside the limits, nothing is marked.
    MacPlotData away = MarkedData();
    away.line->energy = 11;
    c.chart->Show(away);
    QVERIFY(c.chart->LineMacMarks().empty());
    c.chart->Show(GappedData());
    QVERIFY(c.chart->LineMacMarks().empty());
  }

  // A scan has more points than the chart has pixels: the curves are drawn
  // with fewer, never further than a fraction of a pixel from any of them,
  // across an edge and on either scale.
  void theDrawnCurvesPassWithinAPixelOfEveryPoint() {
    // 600 log-spaced energies over a wavy power law with an edge at 7.112 keV
    // that multiplies the MAC by 8, and a point just below the edge and one at
    // it, as a scan has.
    const auto macAt = [](float e) { return 9000 * std::pow(e, -2.7) * (1 + 0.3 * std::sin(3 * e)) * (e >= 7.112f ? 8 : 1); };
    std::vector<float> energies = {7.112f * (1 - 1e-6f), 7.112f};
    for (int i = 0; i < 600; ++i) energies.push_back(static_cast<float>(std::pow(20.0, i / 599.0)));
    std::sort(energies.begin(), energies.end());
    MacPlotData data;
    data.fromKeV = 1;
    data.toKeV = 20;
    for (const float e : energies) data.scan.points.push_back(Point(e, {macAt(e), -1, -1, -1, -1, -1}));

    for (const AxisScale scale : {AxisScale::Log, AxisScale::Linear}) {
      LaidOutChart c;
      c.chart->SetScale(scale);
      c.chart->Show(data);
      const QList<QPointF> drawn = c.chart->CurveSeries(kMcMaster).front()->points();
      QVERIFY(drawn.size() < 200);
      double worst = 0;
      for (const float e : energies) worst = std::max(worst, PixelsOff(*c.chart, drawn, QPointF(e, macAt(e))));
      QVERIFY2(worst < 0.5, qPrintable(QString::number(worst)));
    }
  }

  // The methods bold, the references thinner; every curve in a colour, a
  // grey and a dash pattern of its own.
  void eachCurveHasItsColourAndLineStyle() {
    LaidOutChart c;
    c.chart->Show(GappedData());
    QList<Qt::PenStyle> styles;
    QSet<QRgb> colours;
    std::vector<int> greys;
    std::set<std::vector<qreal>> dashes;
    for (int curve = 0; curve < kCurveCount; ++curve) {
      const QPen pen = c.chart->CurveSeries(curve).front()->pen();
      styles << pen.style();
      colours << pen.color().rgb();
      greys.push_back(qGray(pen.color().rgb()));
      const QList<qreal> pattern = pen.dashPattern();
      dashes.insert(std::vector<qreal>(pattern.begin(), pattern.end()));
      QVERIFY(kMethods[curve].kind != MethodKind::kReference ? pen.widthF() >= 2 : pen.widthF() < 1.5);
    }
    QCOMPARE(styles, QList<Qt::PenStyle>({Qt::SolidLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                                          Qt::CustomDashLine, Qt::CustomDashLine, Qt::CustomDashLine}));
    QCOMPARE(colours.size(), kCurveCount);
    QCOMPARE(dashes.size(), std::size_t{kCurveCount});
    // In grey print the curves are 8 levels of 256 apart at least.
    std::sort(greys.begin(), greys.end());
    for (std::size_t i = 1; i < greys.size(); ++i) QVERIFY2(greys[i] - greys[i - 1] >= 8, qPrintable(QString::number(greys[i])));
  }

  void edgesAndTheLineAreLabelledWithinTheLimits() {
    LaidOutChart c;
    MacPlotData data = GappedData();
    c.chart->Show(data);
    QCOMPARE(c.chart->EdgeLabels(), QStringList({"Fe K"}));  // O K lies below 1 keV
    QCOMPARE(c.chart->LineLabel(), "Fe ka 6.404 keV");

    data.fromKeV = 0.5f;
    data.line->energy = 11;  // beyond 10 keV
    c.chart->Show(data);
    QCOMPARE(c.chart->EdgeLabels(), QStringList({"O K", "Fe K"}));
    QCOMPARE(c.chart->LineLabel(), QString());
  }

  void logAndLinearAxes() {
    LaidOutChart c;
    c.chart->Show(GappedData());  // MACs from 90 to 9900 cm²/g
    QVERIFY(qobject_cast<QLogValueAxis*>(c.chart->EnergyAxis()));
    auto* logMac = qobject_cast<QLogValueAxis*>(c.chart->MacAxis());
    QVERIFY(logMac);
    QCOMPARE(logMac->min(), 10.0);
    QCOMPARE(logMac->max(), 10000.0);
    // Every digit is labelled where there is room, 1-2-5 where there is less.
    QCOMPARE(c.chart->EnergyTickLabels(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    LaidOutChart narrow(QSizeF(300, 300));
    narrow.chart->Show(GappedData());
    QCOMPARE(narrow.chart->EnergyTickLabels(), QStringList({"1", "2", "5", "10"}));
    // The MAC axis in the same words: plain numbers to 9000, then powers of ten.
    QCOMPARE(c.chart->MacTickLabels(), QStringList({"10", "20", "50", "100", "200", "500", "1000", "2000", "5000",
                                                    "10\u2074"}));
    LaidOutChart low(QSizeF(700, 170));  // wide enough for the legend at the right: the plot area is low
    low.chart->Show(GappedData());
    QCOMPARE(low.chart->MacTickLabels(), QStringList({"10", "100", "1000", "10\u2074"}));

    c.chart->SetScale(AxisScale::Linear);
    auto* energy = qobject_cast<QValueAxis*>(c.chart->EnergyAxis());
    auto* mac = qobject_cast<QValueAxis*>(c.chart->MacAxis());
    QVERIFY(energy && mac);
    QCOMPARE(energy->min(), 1.0);
    QCOMPARE(energy->max(), 10.0);
    QCOMPARE(mac->min(), 0.0);
    QCOMPARE(mac->max(), 12000.0);  // above the highest MAC in steps of 2000
    QCOMPARE(mac->labelFormat(), "%.0f");  // "12000", never "1.2e+04"
    QCOMPARE(energy->labelFormat(), "%.0f");  // steps of 1 keV
    QVERIFY(c.chart->MacTickLabels().isEmpty());
    QVERIFY(c.chart->EnergyTickLabels().isEmpty());
    for (QAbstractSeries* series : c.chart->series()) QCOMPARE(series->attachedAxes().size(), 2);
    QCOMPARE(c.chart->EdgeLabels(), QStringList({"Fe K"}));

    c.chart->SetScale(AxisScale::Log);
    QVERIFY(qobject_cast<QLogValueAxis*>(c.chart->MacAxis()));
    QCOMPARE(c.chart->EnergyTickLabels().size(), 10);
  }

  void writesPngAndSvgFilesWholeOrNotAtAll() {
    ScratchFolder folder;
    const MacPlotData data = GappedData();
    std::string error;
    const std::string png = folder.ProgramPath() + "fe2o3.PNG";
    QVERIFY(WritePlotFile(data, AxisScale::Log, png, QSize(600, 400), error));
    const QImage image(QString::fromStdString(png), "PNG");
    QCOMPARE(image.size(), QSize(600, 400));
    QSet<QRgb> colours;
    for (const int y : {image.height() / 3, image.height() / 2, 2 * image.height() / 3})
      for (int x = 0; x < image.width(); x += 3) colours << image.pixel(x, y);
    QVERIFY(colours.size() > 5);  // drawn, not a blank page

    const std::string svg = folder.ProgramPath() + "fe2o3.svg";
    QVERIFY(WritePlotFile(data, AxisScale::Linear, svg, QSize(600, 400), error));
    const std::string text = ReadFile(svg);
    QVERIFY(text.find("<title>MACs of Fe2O3</title>") != std::string::npos);
    QVERIFY(text.find("<desc>Mass absorption coefficients by McMaster, MAC30 and MACJTA against the references of "
                      "Chantler, Elam and Henke</desc>") != std::string::npos);
    for (const char* label : {">Fe K</text>", ">Fe ka 6.404 keV</text>", ">McMaster</text>", ">Elam</text>",
                              ">References' band</text>"})
      QVERIFY2(text.find(label) != std::string::npos, label);
    QVERIFY(text.find("xraylib") == std::string::npos);

    const std::string pdf = folder.ProgramPath() + "fe2o3.pdf";
    QVERIFY(!WritePlotFile(data, AxisScale::Log, pdf, QSize(600, 400), error));
    QCOMPARE(Q(error), Q("Cannot write " + pdf + ": the file name must end in .png or .svg"));
    const std::string nowhere = folder.ProgramPath() + "missing/fe2o3.png";
    QVERIFY(!WritePlotFile(data, AxisScale::Log, nowhere, QSize(600, 400), error));
    QVERIFY2(error.starts_with("Cannot write " + nowhere + ": "), error.c_str());
    QCOMPARE(EntryNames(folder.path()), std::vector<std::string>({"fe2o3.PNG", "fe2o3.svg"}));
  }

  void csvHasAColumnPerCurveAndEmptyFieldsForNoValue() {
    MacPlotData data;
    data.scan.points = {Point(1, {9000.5, -1, 9100, 9000.123456789, 8800, -1}),
                        Point(6.4f, {70.31, 71.2, 69.87, -1, 70.5, 70.25}), Point(7.1119924f, {-1, -1, -1, 300, -1, -1})};
    QCOMPARE(Q(PlotCsv(data)),
             "energy_keV,mcmaster_cm2g,mac30_cm2g,macjta_cm2g,chantler_cm2g,elam_cm2g,henke_cm2g,recommended_cm2g\n"
             "1,9000.5,,9100,9000.123,8800,,\n"
             "6.4,70.31,71.2,69.87,,70.5,70.25,\n"
             "7.1119924,,,,300,,,\n");
  }

  void numbersForPeopleHaveFourSignificantDigits() {
    const std::pair<double, const char*> cases[] = {
        {12345.6, "12346"}, {1234.4, "1234"},       {70.314, "70.31"},       {6.4039, "6.404"},
        {0.52491, "0.5249"}, {0.012345, "0.01235"}, {0.0001234, "1.234e-04"}, {0, "0"},
    };
    for (const auto& [value, expected] : cases) QCOMPARE(Q(ReadableNumber(value)), expected);
    QCOMPARE(Q(LineMarkText({"Fe ka", 6.4039f})), "Fe ka 6.404 keV");
    QCOMPARE(Q(ReadoutText(6.4, {70.31, std::nullopt, 69.87, 70.08, 71.5, std::nullopt, 70.2})),
             "6.400 keV   McMaster 70.31   MAC30 no value   MACJTA 69.87   Chantler 70.08   Elam 71.50   Henke no value   "
             "Recommended 70.20  (cm\u00b2/g)");
    const std::pair<double, const char*> ratios[] = {{2.2436, "MACJTA 2.2\u00d7 median"}, {0.4512, "MACJTA 0.45\u00d7 median"},
                                                     {14.4, "MACJTA 14\u00d7 median"}};
    for (const auto& [ratio, expected] : ratios) QCOMPARE(Q(OutsideBandText(kMacJta, ratio)), QString::fromUtf8(expected));
    QCOMPARE(Q(RatioToMedianText(1.0249)), QString::fromUtf8("1.02 \u00d7 median"));
  }
};

QTEST_MAIN(PlotChartTest)
#include "plot_chart_test.moc"
