// The MAC chart on hand-made data: runs without a value become gaps, one
// legend entry per curve, the curves' pens, the edge and line markers, the
// two axis scales, the files it renders and the CSV of its curves.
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

#include "calc/calculator.h"
#include "mac_chart.h"
#include "plot_csv.h"
#include "plot_text.h"
#include "test_paths.h"

using namespace vexal;
using namespace vexal::plot;
using namespace vexal::testing;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// One scan point; a negative MAC means no value for that curve.
ScanPoint Point(float energy, double mcmaster, double mac30, double macjta) {
  ScanPoint point;
  point.energy = energy;
  const double macs[] = {mcmaster, mac30, macjta};
  for (int m = 0; m < kMethodCount; ++m) {
    if (macs[m] < 0) {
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
// MAC30 without any, MACJTA and xraylib everywhere.
MacPlotData GappedData() {
  MacPlotData data;
  data.absorber = "Fe2O3";
  data.fromKeV = 1;
  data.toKeV = 10;
  for (int i = 1; i <= 10; ++i) {
    const double mac = 9000.0 / (i * i);
    data.scan.points.push_back(Point(static_cast<float>(i), i == 4 || i == 5 ? -1 : mac, -1, mac * 1.1));
    data.reference.push_back(mac * 1.05);
  }
  data.scan.edges.push_back({8, 1, 0.5317f, "O K"});  // outside the limits
  data.scan.edges.push_back({26, 1, 7.112f, "Fe K"});
  data.line = LineMark{"Fe ka", 6.404f};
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

// The energies each series of a curve starts and ends at; (0, 0) for an empty one.
QList<QPair<double, double>> RunSpans(const MacChart& chart, int curve) {
  QList<QPair<double, double>> spans;
  for (const QLineSeries* series : chart.CurveSeries(curve))
    spans << (series->count() == 0 ? qMakePair(0.0, 0.0)
                                   : qMakePair(series->at(0).x(), series->at(series->count() - 1).x()));
  return spans;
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
    QCOMPARE(RunSpans(*c.chart, kReferenceCurve), Spans({{1, 10}}));
    QCOMPARE(c.chart->CurveSeries(kMcMaster)[1]->at(0), QPointF(6, 250));
    for (const QAbstractSeries* series : c.chart->series())
      for (const QPointF& point : static_cast<const QLineSeries*>(series)->points()) QVERIFY(point.y() > 0);
    QCOMPARE(VisibleLegend(*c.chart), QStringList({"McMaster", "MAC30: no value", "MACJTA", "xraylib CS_Total"}));

    // Redrawn without the gap: the second run's series goes, the legend stays one entry a curve.
    MacPlotData whole = GappedData();
    whole.scan.points[3] = Point(4, 562.5, 600, 600);
    whole.scan.points[4] = Point(5, 360, 380, 380);
    c.chart->Show(whole);
    QCOMPARE(RunSpans(*c.chart, kMcMaster), Spans({{1, 10}}));
    QCOMPARE(RunSpans(*c.chart, kMac30), Spans({{4, 5}}));
    QCOMPARE(VisibleLegend(*c.chart), QStringList({"McMaster", "MAC30", "MACJTA", "xraylib CS_Total"}));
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
    for (const float e : energies) data.scan.points.push_back(Point(e, macAt(e), -1, -1));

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

  void eachCurveHasItsColourAndLineStyleTheReferenceDashed() {
    LaidOutChart c;
    c.chart->Show(GappedData());
    QList<Qt::PenStyle> styles;
    QSet<QRgb> colours;
    for (int curve = 0; curve < kCurveCount; ++curve) {
      styles << c.chart->CurveSeries(curve).front()->pen().style();
      colours << c.chart->CurveSeries(curve).front()->pen().color().rgb();
    }
    QCOMPARE(styles, QList<Qt::PenStyle>({Qt::SolidLine, Qt::DotLine, Qt::DashDotLine, Qt::DashLine}));
    QCOMPARE(colours.size(), kCurveCount);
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

    c.chart->SetScale(AxisScale::Linear);
    auto* energy = qobject_cast<QValueAxis*>(c.chart->EnergyAxis());
    auto* mac = qobject_cast<QValueAxis*>(c.chart->MacAxis());
    QVERIFY(energy && mac);
    QCOMPARE(energy->min(), 1.0);
    QCOMPARE(energy->max(), 10.0);
    QCOMPARE(mac->min(), 0.0);
    QCOMPARE(mac->max(), 12000.0);  // above the highest MAC in steps of 2000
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
    for (int x = 0; x < image.width(); x += 3) colours << image.pixel(x, image.height() / 2);
    QVERIFY(colours.size() > 5);  // drawn, not a blank page

    const std::string svg = folder.ProgramPath() + "fe2o3.svg";
    QVERIFY(WritePlotFile(data, AxisScale::Linear, svg, QSize(600, 400), error));
    const std::string text = ReadFile(svg);
    QVERIFY(text.find("<title>MACs of Fe2O3</title>") != std::string::npos);
    for (const char* label : {">Fe K</text>", ">Fe ka 6.404 keV</text>", ">McMaster</text>", ">xraylib CS_Total</text>"})
      QVERIFY2(text.find(label) != std::string::npos, label);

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
    data.scan.points = {Point(1, 9000.5, -1, 9100), Point(6.4f, 70.31, 71.2, 69.87), Point(7.1119924f, -1, -1, -1)};
    data.reference = {9000.123456789, std::nullopt, 300};
    QCOMPARE(Q(PlotCsv(data)),
             "energy_keV,mcmaster_cm2g,mac30_cm2g,macjta_cm2g,xraylib_cm2g\n"
             "1,9000.5,,9100,9000.123456789\n"
             "6.4,70.31,71.2,69.87,\n"
             "7.1119924,,,,300\n");
  }

  void numbersForPeopleHaveFourSignificantDigits() {
    const std::pair<double, const char*> cases[] = {
        {12345.6, "12346"}, {1234.4, "1234"},       {70.314, "70.31"},       {6.4039, "6.404"},
        {0.52491, "0.5249"}, {0.012345, "0.01235"}, {0.0001234, "1.234e-04"}, {0, "0"},
    };
    for (const auto& [value, expected] : cases) QCOMPARE(Q(ReadableNumber(value)), expected);
    QCOMPARE(Q(LineMarkText({"Fe ka", 6.4039f})), "Fe ka 6.404 keV");
    QCOMPARE(Q(ReadoutText(6.4, {70.31, std::nullopt, 69.87, 70.08})),
             "6.400 keV   McMaster 70.31   MAC30 no value   MACJTA 69.87   xraylib CS_Total 70.08  (cm\u00b2/g)");
  }
};

QTEST_MAIN(PlotChartTest)
#include "plot_chart_test.moc"
