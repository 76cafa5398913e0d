#include "mac_chart.h"

#include <QAreaSeries>
#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "axis_ticks.h"
#include "core/misc/format.h"
#include "core/misc/shown_text.h"
#include "label_layout.h"
#include "legend_side.h"
#include "plot_text.h"

namespace vexal::plot {
namespace {

// How each curve is drawn: a colour and a line style of its own, so that the
// curves stay apart in grey print too (the dashes differ, and so do the greys
// the colours print as). The methods and the recommended value are drawn
// bold; the references thinner, each dashed in its own pattern (in pen
// widths; empty for the line's style).
struct CurveStyle {
  QColor colour;
  Qt::PenStyle line;
  qreal width;
  QList<qreal> dashes;
};
const CurveStyle kCurveStyles[kCurveCount] = {
    {QColor(31, 95, 191), Qt::SolidLine, 2.0, {}},             // McMaster
    {QColor(217, 95, 2), Qt::DotLine, 2.4, {}},                // MAC30
    {QColor(27, 158, 119), Qt::DashDotLine, 2.0, {}},          // MACJTA
    {QColor(80, 40, 140), Qt::DashDotDotLine, 1.3, {}},        // Chantler
    {QColor(230, 60, 160), Qt::CustomDashLine, 1.3, {9, 4}},   // Elam
    {QColor(185, 160, 40), Qt::CustomDashLine, 1.3, {3, 2.5}},  // Henke
    {QColor(40, 40, 40), Qt::CustomDashLine, 2.6, {10, 2, 2, 2}},  // Recommended: bold, near black
};

// The references' band: light and translucent, so that the curves and the
// grid show through it on white.
const QColor kBandColour(100, 120, 170, 64);
// Its legend entry: the band's look on white, opaque, so that the small box shows.
const QColor kBandEntryColour(188, 198, 222);
constexpr char kBandName[] = "References' band";
// A hidden curve's legend entry, greyed.
constexpr qreal kHiddenAlpha = 0.3;
const QColor kHiddenTextColour(150, 150, 150);

// The marks at the line: a ring around a method outside the band, a filled
// diamond at a measured MAC; sizes in pixels.
constexpr qreal kRingRadius = 7;
constexpr qreal kDiamondRadius = 5.5;
const QColor kMeasuredColour(20, 20, 20);

const QColor kEdgeColour(128, 128, 128);
const QColor kEdgeTextColour(60, 60, 60);
const QColor kLineColour(192, 0, 0);
const QColor kCrosshairColour(90, 90, 90);
// The chart keeps its light theme on a dark desktop: its labels are dark.
const QColor kAxisLabelColour(Qt::black);
const QColor kLabelBackground(255, 255, 255, 215);

// Above the grid and the axes, below the curves; the labels above the curves
// (the chart draws its grid at 2, its axes at 3, its series at 4).
constexpr qreal kMarkerLineZ = 3.5;
constexpr qreal kMarkerLabelZ = 4.5;
constexpr qreal kLabelPadding = 2;
// Between the chart's edge and what it draws; a legend below the plot area adds its rows to the bottom.
const QMargins kChartMargins(6, 6, 10, 6);
// What a legend entry takes beside its label's text (its marker and the
// spaces around both), in heights of the legend's font.
constexpr qreal kLegendEntryExtra = 2.5;
// Between the energy axis's title and a legend below it.
constexpr int kLegendGap = 4;
// How far, in pixels, a drawn curve may pass from a point of its scan.
constexpr double kDrawTolerance = 0.2;

const char kEnergyTitle[] = "Energy (keV)";
const char kMacTitle[] = "MAC (cm\u00b2/g)";

QPen CurvePen(int curve) {
  const CurveStyle& style = kCurveStyles[curve];
  QPen pen(style.colour, style.width, style.line);
  if (!style.dashes.isEmpty()) pen.setDashPattern(style.dashes);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QColor Faded(QColor colour) {
  colour.setAlphaF(static_cast<float>(colour.alphaF() * kHiddenAlpha));
  return colour;
}

// The runs of consecutive scan points where curve `curve` has a value: each
// becomes one series, so that a point without a value is a gap, not a 0.
std::vector<QList<QPointF>> Runs(const MacPlotData& data, int curve) {
  std::vector<QList<QPointF>> runs;
  bool open = false;
  for (std::size_t i = 0; i < data.scan.points.size(); ++i) {
    const std::optional<double> mac = CurveValue(data, curve, i);
    if (!mac || !std::isfinite(*mac) || *mac <= 0) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    open = true;
    runs.back().append(QPointF(data.scan.points[i].energy, *mac));
  }
  return runs;
}

// Douglas-Peucker on pixel positions: the indices of the points that draw
// the polyline within `tolerance` pixels of every point, first and last kept.
std::vector<bool> KeptPoints(const std::vector<QPointF>& pixels, double tolerance) {
  std::vector<bool> kept(pixels.size(), false);
  if (pixels.empty()) return kept;
  kept.front() = kept.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, pixels.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    if (last <= first + 1) continue;
    const QPointF a = pixels[first], d = pixels[last] - a;
    const double length = std::hypot(d.x(), d.y());
    double farthest = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const QPointF v = pixels[i] - a;
      const double distance = length > 0 ? std::abs(d.x() * v.y() - d.y() * v.x()) / length : std::hypot(v.x(), v.y());
      if (distance > farthest) farthest = distance, at = i;
    }
    if (farthest <= tolerance) continue;
    kept[at] = true;
    spans.push_back({first, at});
    spans.push_back({at, last});
  }
  return kept;
}

// The smallest of 1, 2, 5 times a power of ten that is at least `value` (> 0).
double NiceStep(double value) {
  const double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (const double m : {1.0, 2.0, 5.0})
    if (m * decade >= value) return m * decade;
  return 10 * decade;
}

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

MacChart::MacChart(QGraphicsItem* parent) : QChart(parent) {
  setBackgroundRoundness(0);
  setMargins(kChartMargins);
  // At the right, one entry a line, on a wide chart; below the plot area, in
  // rows, on a narrow one (PlaceLegend).
  legend()->setAlignment(Qt::AlignRight);
  legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  // A size smaller, so that the eight entries fit beside a low chart.
  QFont legendFont = legend()->font();
  legendFont.setPointSizeF(legendFont.pointSizeF() * 0.9);
  legend()->setFont(legendFont);
  QFont titleFont = font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
  setTitleFont(titleFont);
  curveShown_.fill(true);
  // The band first, so that the curves are drawn over it.
  band_.push_back(AddBandSeries());
  for (int curve = 0; curve < kCurveCount; ++curve) series_[static_cast<std::size_t>(curve)].push_back(AddSeries(curve));
  bandEntry_ = AddBandSeries();
  bandEntry_->setName(QString::fromUtf8(kBandName));
  ConnectEntry(bandEntry_, -1);
  MakeAxes();
  lineMarker_ = MakeMarker(QPen(kLineColour, 1.5, Qt::SolidLine), kLineColour);
  for (QGraphicsLineItem*& hair : crosshair_) {
    hair = new QGraphicsLineItem(this);
    hair->setPen(QPen(kCrosshairColour, 1, Qt::DashLine));
    hair->setZValue(kMarkerLabelZ - 0.2);
    hair->setVisible(false);
  }
  connect(this, &QChart::plotAreaChanged, this, &MacChart::OnPlotAreaChanged);
  FitAxes();
  UpdateLegend();
}

MacChart::~MacChart() = default;

// The runs of consecutive scan points where a reference has a value: the
// band's upper and lower bounds at each.
std::vector<MacChart::BandRun> MacChart::BandRuns(const MacPlotData& data) {
  std::vector<BandRun> runs;
  bool open = false;
  for (std::size_t i = 0; i < data.scan.points.size(); ++i) {
    const std::optional<BandBounds> band = BandAt(data, i);
    if (!band || !std::isfinite(band->high) || band->low <= 0) {
      open = false;
      continue;
    }
    if (!open) runs.emplace_back();
    open = true;
    const double energy = data.scan.points[i].energy;
    runs.back().upper.append(QPointF(energy, band->high));
    runs.back().lower.append(QPointF(energy, band->low));
  }
  return runs;
}

QLineSeries* MacChart::AddSeries(int curve) {
  auto* series = new QLineSeries(this);
  series->setName(QString::fromUtf8(kMethods[curve].name.data(), static_cast<qsizetype>(kMethods[curve].name.size())));
  series->setPen(CurvePen(curve));
  series->setVisible(curveShown_[static_cast<std::size_t>(curve)]);
  Attach(series);
  ConnectEntry(series, curve);
  return series;
}

// An area of the band, drawn without an outline; its legend entry is bandEntry_'s.
QAreaSeries* MacChart::AddBandSeries() {
  auto* area = new QAreaSeries(this);
  area->setUpperSeries(new QLineSeries(area));
  area->setLowerSeries(new QLineSeries(area));
  area->setPen(Qt::NoPen);
  area->setBrush(kBandColour);
  area->setName(QString::fromUtf8(kBandName));
  area->setVisible(bandShown_);
  Attach(area);
  return area;
}

void MacChart::Attach(QAbstractSeries* series) {
  addSeries(series);
  if (axisX_ == nullptr) return;
  series->attachAxis(axisX_);
  series->attachAxis(axisY_);
}

// A click on a series' legend entry hides or shows its curve (every run), or
// the band for curve -1. The chart makes the entries anew when a series is
// added again.
// The pointer over an entry shows what a click does there.
void MacChart::ConnectEntry(QAbstractSeries* series, int curve) {
  for (QLegendMarker* marker : legend()->markers(series)) {
    connect(marker, &QLegendMarker::clicked, this, [this, curve] { ToggleCurve(curve); });
    connect(marker, &QLegendMarker::hovered, this,
            [this, curve](bool over) { legend()->setToolTip(over ? EntryToolTip(curve) : QString()); });
  }
}

QString MacChart::EntryToolTip(int curve) const {
  const bool shown = curve < 0 ? bandShown_ : CurveShown(curve);
  const QString name = curve < 0 ? QStringLiteral("the references' band")
                                 : QString::fromUtf8(kMethods[curve].name.data(),
                                                     static_cast<qsizetype>(kMethods[curve].name.size()));
  return (shown ? QStringLiteral("Click to hide ") : QStringLiteral("Click to show ")) + name +
         QStringLiteral(" (also from the Curves button)");
}

void MacChart::ToggleCurve(int curve) {
  if (curve < 0) {
    bandShown_ = !bandShown_;
    for (QAreaSeries* area : band_) area->setVisible(bandShown_);
  } else {
    const bool shown = !curveShown_[static_cast<std::size_t>(curve)];
    curveShown_[static_cast<std::size_t>(curve)] = shown;
    for (QLineSeries* series : series_[static_cast<std::size_t>(curve)]) series->setVisible(shown);
  }
  UpdateLegend();
  PlaceOverlay();
  emit curveToggled(curve, curve < 0 ? bandShown_ : CurveShown(curve));
}

// One entry per curve, that of its first run, and one for the band, each
// greyed while what it names is hidden (a hidden series' entry would go).
void MacChart::UpdateLegend() {
  const auto style = [](QLegendMarker* marker, bool shown, const QPen& pen, const QBrush& brush) {
    marker->setVisible(true);
    marker->setLabelBrush(shown ? QBrush(Qt::black) : QBrush(kHiddenTextColour));
    QPen faded = pen;
    if (!shown) faded.setColor(Faded(pen.color()));
    marker->setPen(faded);
    marker->setBrush(shown ? brush : QBrush(Faded(brush.color())));
  };
  for (int curve = 0; curve < kCurveCount; ++curve) {
    const std::vector<QLineSeries*>& series = series_[static_cast<std::size_t>(curve)];
    for (std::size_t run = 0; run < series.size(); ++run)
      for (QLegendMarker* marker : legend()->markers(series[run])) {
        style(marker, CurveShown(curve), CurvePen(curve), QBrush(CurvePen(curve).color()));
        marker->setVisible(run == 0);
      }
  }
  for (QAreaSeries* area : band_)
    for (QLegendMarker* marker : legend()->markers(area)) marker->setVisible(false);
  for (QLegendMarker* marker : legend()->markers(bandEntry_)) {
    marker->setShape(QLegend::MarkerShapeRectangle);
    style(marker, bandShown_, QPen(kBandEntryColour.darker(150), 1), QBrush(kBandEntryColour));
  }
  // The entries' texts may have changed.
  SetLegendSide(size().width());
  PlaceLegend();
}

// The side is chosen before the chart is laid out at its new size: a
// legend at the right asks a width and a height of the chart that one
// below does not (a narrow chart shown in a view is not clamped to them).
void MacChart::setGeometry(const QRectF& rect) {
  SetLegendSide(rect.width());
  QChart::setGeometry(rect);
  PlaceLegend();
}

// The legend at the side ChooseLegendSide gives for `chartWidth` and the
// entries' texts. Below the plot area it is taken out of the chart's layout.
void MacChart::SetLegendSide(double chartWidth) {
  const QFontMetricsF metrics(legend()->font());
  std::vector<double> widths;
  for (QLegendMarker* marker : legend()->markers())
    if (marker->isVisible()) widths.push_back(metrics.horizontalAdvance(marker->label()) + kLegendEntryExtra * metrics.height());
  legendSide_ = ChooseLegendSide(chartWidth, widths);
  if (legendSide_ == LegendSide::Right) {
    if (!legend()->isAttachedToChart()) {
      legend()->attachToChart();
      legend()->layout()->setContentsMargins(legendMargins_.left(), legendMargins_.top(), legendMargins_.right(),
                                             legendMargins_.bottom());
    }
    legend()->setAlignment(Qt::AlignRight);
    setMargins(kChartMargins);
    return;
  }
  if (!legend()->isAttachedToChart()) return;
  legend()->detachFromChart();
  // The rows start at the chart's left margin, right under the axis's title.
  qreal left = 0, top = 0, right = 0, bottom = 0;
  legend()->layout()->getContentsMargins(&left, &top, &right, &bottom);
  legendMargins_ = QMarginsF(left, top, right, bottom);
  legend()->layout()->setContentsMargins(0, 0, 0, 0);
  legend()->setAlignment(Qt::AlignTop);  // detached, the entries fill rows from the top of its box
  legend()->setBackgroundVisible(false);
}

// A legend below the plot area is laid out in rows across the chart's
// width, under the energy axis's title; the chart's bottom margin leaves it
// the rows' height.
void MacChart::PlaceLegend() {
  if (legendSide_ != LegendSide::Below || rect().isEmpty()) return;
  // Inside the chart's background, which its layout's margins set in from its edges.
  qreal inLeft = 0, inTop = 0, inRight = 0, inBottom = 0;
  layout()->getContentsMargins(&inLeft, &inTop, &inRight, &inBottom);
  const QRectF inside = rect().adjusted(inLeft + kChartMargins.left(), inTop + kChartMargins.top(),
                                        -inRight - kChartMargins.right(), -inBottom - kChartMargins.bottom());
  // Laid out first in a box as high as the chart, then given the height its rows take.
  legend()->setGeometry(inside);
  legend()->layout()->activate();
  const double height = std::ceil(LegendRowsHeight());
  legend()->setGeometry(QRectF(inside.left(), inside.bottom() - height, inside.width(), height));
  legend()->layout()->activate();
  QMargins margins = kChartMargins;
  margins.setBottom(kChartMargins.bottom() + static_cast<int>(height) + kLegendGap);
  setMargins(margins);
}

// The height from the legend's top to the foot of its lowest shown entry.
double MacChart::LegendRowsHeight() const {
  QRectF used;
  // The legend holds its entries in a group of their own.
  for (QGraphicsItem* group : legend()->childItems())
    for (QGraphicsItem* entry : group->childItems())
      if (entry->isVisible()) used |= entry->mapRectToItem(legend(), entry->boundingRect());
  return used.isNull() ? 0 : used.bottom();
}

// The curves and the band's entry added again after the band's areas, so
// that they stay drawn over the band and listed in the legend's order.
void MacChart::Restack() {
  std::vector<QAbstractSeries*> above;
  for (const std::vector<QLineSeries*>& curve : series_) above.insert(above.end(), curve.begin(), curve.end());
  above.push_back(bandEntry_);
  for (QAbstractSeries* series : above) removeSeries(series);
  for (int curve = 0; curve < kCurveCount; ++curve)
    for (QLineSeries* series : series_[static_cast<std::size_t>(curve)]) {
      Attach(series);
      ConnectEntry(series, curve);
    }
  Attach(bandEntry_);
  ConnectEntry(bandEntry_, -1);
}

QLegendMarker* MacChart::CurveLegendEntry(int curve) const {
  const QList<QLegendMarker*> markers = legend()->markers(series_[static_cast<std::size_t>(curve)].front());
  return markers.isEmpty() ? nullptr : markers.front();
}

QLegendMarker* MacChart::BandLegendEntry() const {
  const QList<QLegendMarker*> markers = legend()->markers(bandEntry_);
  return markers.isEmpty() ? nullptr : markers.front();
}

void MacChart::Show(const MacPlotData& data) {
  data_ = data;
  zoomed_ = false;
  setTitle(data_.absorber.empty() ? QString() : QStringLiteral("MACs of ") + ToQString(data_.absorber));
  const auto named = [this](QString name, bool none) {
    return none && !data_.scan.points.empty() ? name + QStringLiteral(": no value") : name;
  };
  for (int curve = 0; curve < kCurveCount; ++curve) {
    runs_[static_cast<std::size_t>(curve)] = Runs(data_, curve);
    const std::string_view name = kMethods[curve].name;
    series_[static_cast<std::size_t>(curve)].front()->setName(
        named(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
              runs_[static_cast<std::size_t>(curve)].empty()));
  }
  bandRuns_ = BandRuns(data_);
  bandEntry_->setName(named(QString::fromUtf8(kBandName), bandRuns_.empty()));
  MakeMacMarks();
  FitAxes();
  DrawCurves();
  PlaceOverlay();
}

// The points of `run` that draw it to a fraction of a pixel at the chart's
// present size: a scan has several points a pixel, and the chart redraws only
// what shows.
QList<QPointF> MacChart::Simplified(const QList<QPointF>& run) const {
  const bool log = scale_ == AxisScale::Log;
  const auto along = [log](double value, double low, double high, double pixels) {
    return log ? std::log(value / low) / std::log(high / low) * pixels : (value - low) / (high - low) * pixels;
  };
  const double xLow = xLow_, xHigh = xHigh_;
  std::vector<QPointF> pixels;
  pixels.reserve(static_cast<std::size_t>(run.size()));
  for (const QPointF& point : run)
    pixels.emplace_back(along(point.x(), xLow, xHigh, drawnSize_.width()),
                        along(point.y(), yLow_, yHigh_, drawnSize_.height()));
  const std::vector<bool> kept = KeptPoints(pixels, kDrawTolerance);
  QList<QPointF> drawn;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (kept[i]) drawn.append(run[static_cast<qsizetype>(i)]);
  return drawn;
}

// Each run of a curve into a series of its own, simplified, and the band.
void MacChart::DrawCurves() {
  const QRectF area = plotArea();
  drawnSize_ = area.isValid() ? area.size() : QSizeF(900, 500);
  DrawBand();
  for (int curve = 0; curve < kCurveCount; ++curve) {
    std::vector<QLineSeries*>& series = series_[static_cast<std::size_t>(curve)];
    const std::vector<QList<QPointF>>& runs = runs_[static_cast<std::size_t>(curve)];
    const std::size_t needed = std::max<std::size_t>(runs.size(), 1);
    while (series.size() < needed) series.push_back(AddSeries(curve));
    while (series.size() > needed) {
      removeSeries(series.back());
      delete series.back();
      series.pop_back();
    }
    for (std::size_t run = 0; run < series.size(); ++run)
      series[run]->replace(run < runs.size() ? Simplified(runs[run]) : QList<QPointF>());
  }
  UpdateLegend();  // for the series added
}

// Each run of the band into an area of its own, its bounds simplified as the
// curves are. An area added goes under the curves, which are added again.
void MacChart::DrawBand() {
  const std::size_t needed = std::max<std::size_t>(bandRuns_.size(), 1);
  const bool added = band_.size() < needed;
  while (band_.size() < needed) band_.push_back(AddBandSeries());
  if (added) Restack();
  while (band_.size() > needed) {
    removeSeries(band_.back());
    delete band_.back();
    band_.pop_back();
  }
  for (std::size_t run = 0; run < band_.size(); ++run) {
    const bool drawn = run < bandRuns_.size();
    band_[run]->upperSeries()->replace(drawn ? Simplified(bandRuns_[run].upper) : QList<QPointF>());
    band_[run]->lowerSeries()->replace(drawn ? Simplified(bandRuns_[run].lower) : QList<QPointF>());
  }
}

// A new plot area: the markers follow it, and the curves are drawn again
// when the size has changed enough to matter.
void MacChart::OnPlotAreaChanged(const QRectF& area) {
  const auto changed = [](double now, double then) { return std::abs(now - then) > 0.1 * then; };
  if (changed(area.width(), drawnSize_.width()) || changed(area.height(), drawnSize_.height())) DrawCurves();
  PlaceOverlay();
}

void MacChart::SetScale(AxisScale scale) {
  if (scale == scale_) return;
  scale_ = scale;
  zoomed_ = false;
  MakeAxes();
  FitAxes();
  DrawCurves();
  PlaceOverlay();
}

// New axes of the current scale, attached to every series.
void MacChart::MakeAxes() {
  for (QAbstractAxis* old : {axisX_, axisY_}) {
    if (old == nullptr) continue;
    removeAxis(old);
    delete old;
  }
  const auto make = [this](const char* title) -> QAbstractAxis* {
    QAbstractAxis* axis = nullptr;
    if (scale_ == AxisScale::Log) {
      auto* log = new QLogValueAxis(this);
      log->setBase(10);
      log->setLabelFormat(QStringLiteral("%g"));
      log->setMinorTickCount(-1);  // 2 to 9 times each power of ten
      axis = log;
    } else {
      auto* linear = new QValueAxis(this);
      linear->setLabelFormat(QStringLiteral("%g"));
      linear->setTickType(QValueAxis::TicksDynamic);
      linear->setTickAnchor(0);
      axis = linear;
    }
    axis->setTitleText(QString::fromUtf8(title));
    axis->setMinorGridLineColor(QColor(235, 235, 235));
    return axis;
  };
  axisX_ = make(kEnergyTitle);
  axisY_ = make(kMacTitle);
  // Log axes write "1e+06" beside "100000": their labels are kept for their
  // room but not shown, and PlaceTickLabels writes the labels instead.
  if (scale_ == AxisScale::Log) {
    for (QAbstractAxis* axis : {axisX_, axisY_}) axis->setLabelsColor(Qt::transparent);
  }
  addAxis(axisX_, Qt::AlignBottom);
  addAxis(axisY_, Qt::AlignLeft);
  std::vector<QAbstractSeries*> all(band_.begin(), band_.end());
  for (const std::vector<QLineSeries*>& curve : series_) all.insert(all.end(), curve.begin(), curve.end());
  all.push_back(bandEntry_);
  for (QAbstractSeries* series : all) {
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
  }
}

// The energy axis spans the limits; the MAC axis the values drawn and the
// MACs marked at the line, to whole decades on a log axis, from 0 on a
// linear one.
void MacChart::FitAxes() {
  double low = HUGE_VAL, high = 0;
  const auto take = [&](double mac) {
    if (!std::isfinite(mac) || mac <= 0) return;
    low = std::min(low, mac);
    high = std::max(high, mac);
  };
  for (const std::vector<QList<QPointF>>& curve : runs_)
    for (const QList<QPointF>& run : curve)
      for (const QPointF& point : run) take(point.y());
  for (const MacMark& mark : macMarks_) take(mark.mac);
  const bool empty = high <= 0;
  if (scale_ == AxisScale::Log) {
    yLow_ = empty ? 1 : std::pow(10.0, std::floor(std::log10(low)));
    yHigh_ = empty ? 1e4 : std::pow(10.0, std::ceil(std::log10(high)));
    if (yHigh_ <= yLow_) yHigh_ = yLow_ * 10;
  } else {
    const double step = NiceStep((empty ? 1.0 : high) / 6);
    yLow_ = 0;
    yHigh_ = std::ceil((empty ? 1.0 : high) * 1.02 / step) * step;
  }
  // Typed limits replace the fitted span where the scale can show them.
  if (macLimits_ && (scale_ == AxisScale::Linear || macLimits_->low > 0)) {
    yLow_ = macLimits_->low;
    yHigh_ = macLimits_->high;
  }
  xLow_ = data_.fromKeV;
  xHigh_ = data_.toKeV;
  ApplyView();
}

// The axes set to the part in view; a linear axis ticked in steps of 1, 2 or
// 5 times a power of ten, its labels with the decimals of its step.
void MacChart::ApplyView() {
  if (scale_ == AxisScale::Linear) {
    const double macStep = NiceStep((yHigh_ - yLow_) / 6), energyStep = NiceStep((xHigh_ - xLow_) / 8);
    for (const auto& [axis, interval] : {std::pair{axisY_, macStep}, std::pair{axisX_, energyStep}}) {
      auto* linear = static_cast<QValueAxis*>(axis);
      linear->setTickInterval(interval);
      linear->setLabelFormat(QStringLiteral("%.%1f").arg(LinearDecimals(interval)));
    }
  }
  axisX_->setRange(xLow_, xHigh_);
  axisY_->setRange(yLow_, yHigh_);
}

AxisSpan MacChart::EnergyView() const { return {xLow_, xHigh_}; }
AxisSpan MacChart::MacView() const { return {yLow_, yHigh_}; }

bool MacChart::Zoomed() const { return zoomed_; }

void MacChart::SetView(const AxisSpan& energy, const AxisSpan& mac) {
  const bool log = scale_ == AxisScale::Log;
  const AxisSpan limits{data_.fromKeV, data_.toKeV};
  const AxisSpan x = ClampedTo(energy, limits, log);
  // A span too small to tell apart, or not positive on a log axis, is refused.
  const auto usable = [log](const AxisSpan& span) {
    return std::isfinite(span.low) && std::isfinite(span.high) && span.high > span.low * (1 + 1e-9) + (log ? 0 : 1e-12) &&
           (!log || span.low > 0);
  };
  if (!usable(x) || !usable(mac)) return;
  xLow_ = x.low;
  xHigh_ = x.high;
  yLow_ = mac.low;
  yHigh_ = mac.high;
  zoomed_ = true;
  ApplyView();
  DrawCurves();
  PlaceOverlay();
  emit viewChanged();
}

void MacChart::ZoomAbout(QPointF position, double factor) {
  const QRectF area = plotArea();
  if (!area.isValid()) return;
  const QPointF at = mapToValue(position, series_[0].front());
  const bool log = scale_ == AxisScale::Log;
  SetView(ZoomedAbout(EnergyView(), at.x(), factor, log), ZoomedAbout(MacView(), at.y(), factor, log));
  // New axis labels may take another width and move the plot area: the
  // values that were under the pointer are brought back under it.
  const QPointF drift = position - mapToPosition(at, series_[0].front());
  if (std::abs(drift.x()) >= 0.5 || std::abs(drift.y()) >= 0.5) PanBy(drift);
}

void MacChart::ZoomToBox(const QRectF& box) {
  const QRectF area = plotArea();
  if (!area.isValid() || box.width() < 3 || box.height() < 3) return;
  const bool log = scale_ == AxisScale::Log;
  // Fractions up the MAC axis from the foot of the area.
  SetView(Between(EnergyView(), (box.left() - area.left()) / area.width(), (box.right() - area.left()) / area.width(), log),
          Between(MacView(), (area.bottom() - box.bottom()) / area.height(), (area.bottom() - box.top()) / area.height(),
                  log));
}

void MacChart::PanBy(QPointF pixels) {
  const QRectF area = plotArea();
  if (!area.isValid()) return;
  const bool log = scale_ == AxisScale::Log;
  // Dragged right, the curves follow the pointer: the view goes to lower energies.
  SetView(PannedBy(EnergyView(), -pixels.x() / area.width(), log), PannedBy(MacView(), pixels.y() / area.height(), log));
}

void MacChart::ResetView() {
  const bool was = zoomed_;
  zoomed_ = false;
  FitAxes();
  DrawCurves();
  PlaceOverlay();
  if (was) emit viewChanged();
}

void MacChart::SetMacLimits(std::optional<AxisSpan> limits) {
  macLimits_ = limits;
  zoomed_ = false;
  FitAxes();
  DrawCurves();
  PlaceOverlay();
  emit viewChanged();
}

bool MacChart::CrosshairShown() const { return crosshair_[0]->isVisible(); }

void MacChart::ShowCrosshair(std::optional<QPointF> position) {
  const QRectF area = plotArea();
  const bool shown = position && area.contains(*position);
  for (QGraphicsLineItem* hair : {crosshair_[0], crosshair_[1]}) hair->setVisible(shown);
  if (!shown) return;
  crosshair_[0]->setLine(position->x(), area.top(), position->x(), area.bottom());
  crosshair_[1]->setLine(area.left(), position->y(), area.right(), position->y());
}

double MacChart::ValueX(double energy) {
  return mapToPosition(QPointF(energy, yLow_), series_[0].front()).x();
}

MacChart::Marker MacChart::MakeMarker(const QPen& pen, const QColor& textColour) {
  Marker marker{new QGraphicsLineItem(this), new QGraphicsRectItem(this), new QGraphicsSimpleTextItem(this)};
  marker.line->setPen(pen);
  marker.line->setZValue(kMarkerLineZ);
  marker.box->setPen(Qt::NoPen);
  marker.box->setBrush(kLabelBackground);
  marker.box->setZValue(kMarkerLabelZ);
  marker.label->setBrush(textColour);
  marker.label->setZValue(kMarkerLabelZ + 0.1);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  marker.label->setFont(small);
  return marker;
}

void MacChart::SetMarkerCount(std::size_t count) {
  while (edgeMarkers_.size() < count) edgeMarkers_.push_back(MakeMarker(QPen(kEdgeColour, 1), kEdgeTextColour));
  while (edgeMarkers_.size() > count) {
    delete edgeMarkers_.back().line;
    delete edgeMarkers_.back().box;
    delete edgeMarkers_.back().label;
    edgeMarkers_.pop_back();
  }
}

// The markers across the plot area: the edges labelled along its top, each
// label in the first row where it overlaps no other; the line labelled at its
// foot.
void MacChart::PlaceOverlay() {
  const QRectF area = plotArea();
  const auto place = [&](Marker& marker, double energy, const QString& text, double labelTop, bool besideLeft) {
    const bool inside = energy >= xLow_ && energy <= xHigh_ && area.isValid();
    marker.line->setVisible(inside);
    marker.box->setVisible(inside);
    marker.label->setVisible(inside);
    marker.label->setText(text);
    if (!inside) return;
    const double x = ValueX(energy);
    marker.line->setLine(x, area.top(), x, area.bottom());
    const QRectF textBox = marker.label->boundingRect();
    double left = besideLeft ? x - kLabelPadding - textBox.width() - 1 : x + kLabelPadding + 1;
    left = std::clamp(left, area.left() + 1, std::max(area.left() + 1, area.right() - textBox.width() - 1));
    marker.label->setPos(left, labelTop);
    marker.box->setRect(left - kLabelPadding, labelTop, textBox.width() + 2 * kLabelPadding, textBox.height());
  };

  const std::vector<AbsorptionEdge>& edges = data_.scan.edges;
  SetMarkerCount(edges.size());
  const QFontMetricsF metrics(lineMarker_.label->font());
  const double rowHeight = metrics.height() + 1;
  std::vector<double> lefts, widths;
  for (const AbsorptionEdge& edge : edges) {
    lefts.push_back(area.isValid() ? ValueX(edge.energy) : 0);
    widths.push_back(metrics.horizontalAdvance(ToQString(edge.label)) + 2 * kLabelPadding);
  }
  const std::vector<int> rows = RowsAlongTop(lefts, widths, 4);
  for (std::size_t i = 0; i < edges.size(); ++i)
    place(edgeMarkers_[i], edges[i].energy, ToQString(edges[i].label), area.top() + 2 + rows[i] * rowHeight, false);

  if (data_.line) {
    const double x = area.isValid() ? ValueX(data_.line->energy) : 0;
    place(lineMarker_, data_.line->energy, ToQString(LineMarkText(*data_.line)), area.bottom() - rowHeight - 2,
          x > area.center().x());
  } else {
    place(lineMarker_, -1, QString(), 0, false);
  }
  PlaceMacMarks();
  PlaceTickLabels();
}

void MacChart::ClearMacMarks() {
  for (const MacMark& mark : macMarks_) {
    delete mark.shape;
    delete mark.box;
    delete mark.label;
  }
  macMarks_.clear();
}

// The marks at the line of `data_`: a ring for each method outside the
// references' band there, a diamond for each measured MAC.
void MacChart::MakeMacMarks() {
  ClearMacMarks();
  if (!data_.line) return;
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  const auto add = [&](LineMacMark::Kind kind, int curve, double mac, QAbstractGraphicsShapeItem* shape,
                       const QString& text, const QColor& textColour) {
    shape->setZValue(kMarkerLabelZ);
    MacMark mark{kind, curve, mac, shape, new QGraphicsRectItem(this), new QGraphicsSimpleTextItem(text, this)};
    mark.box->setPen(Qt::NoPen);
    mark.box->setBrush(kLabelBackground);
    mark.box->setZValue(kMarkerLabelZ);
    mark.label->setBrush(textColour);
    mark.label->setFont(small);
    mark.label->setZValue(kMarkerLabelZ + 0.1);
    macMarks_.push_back(mark);
  };
  if (const std::optional<MethodComparison>& at = data_.atLine) {
    for (const MethodInfo& method : kCalculatorMethods) {
      const auto i = Index(method.method);
      if (!at->outsideBand[i] || !at->ratioToMedian[i] || !at->methods[i].value) continue;
      const QColor colour = CurvePen(static_cast<int>(Index(method.method))).color();
      auto* ring = new QGraphicsEllipseItem(-kRingRadius, -kRingRadius, 2 * kRingRadius, 2 * kRingRadius, this);
      ring->setPen(QPen(colour, 2));
      ring->setBrush(Qt::NoBrush);
      add(LineMacMark::Kind::OutsideBand, static_cast<int>(Index(method.method)), at->methods[i].value->total, ring,
          ToQString(OutsideBandText(static_cast<int>(Index(method.method)), *at->ratioToMedian[i])), colour);
    }
  }
  for (const MeasuredMac& measured : data_.measured) {
    const qreal d = kDiamondRadius;
    auto* diamond = new QGraphicsPolygonItem(QPolygonF({{0, -d}, {d, 0}, {0, d}, {-d, 0}}), this);
    diamond->setBrush(kMeasuredColour);
    diamond->setPen(QPen(Qt::white, 1));
    add(LineMacMark::Kind::Measured, -1, measured.mac, diamond, ToQString(ShownText(measured.source)), kMeasuredColour);
  }
}

// Each mark at its MAC on the line; the labels beside the line inside the
// plot area (never over the legend), as LayOutBesideLine puts them.
void MacChart::PlaceMacMarks() {
  const QRectF area = plotArea();
  const bool inside = data_.line && area.isValid() && data_.line->energy >= xLow_ && data_.line->energy <= xHigh_;
  const double x = inside ? ValueX(data_.line->energy) : 0;
  std::vector<MacMark*> shown;
  std::vector<MarkLabel> labels;
  for (MacMark& mark : macMarks_) {
    const bool visible = inside && (mark.curve < 0 || CurveShown(mark.curve));
    mark.shape->setVisible(visible);
    mark.box->setVisible(visible);
    mark.label->setVisible(visible);
    if (!visible) continue;
    const QPointF at = mapToPosition(QPointF(data_.line->energy, mark.mac), series_[0].front());
    mark.shape->setPos(at);
    shown.push_back(&mark);
    labels.push_back({at.y(), mark.label->boundingRect().size()});
  }
  // Above the line's own label at the foot of the area.
  QRectF room = area;
  room.setBottom(area.bottom() - QFontMetricsF(lineMarker_.label->font()).height() - 3);
  const std::vector<QPointF> corners = LayOutBesideLine(x, kRingRadius + 3 + kLabelPadding, labels, room);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i]->label->setPos(corners[i]);
    shown[i]->box->setRect(corners[i].x() - kLabelPadding, corners[i].y(), labels[i].size.width() + 2 * kLabelPadding,
                           labels[i].size.height());
  }
}

std::vector<MacChart::LineMacMark> MacChart::LineMacMarks() const {
  std::vector<LineMacMark> marks;
  for (const MacMark& mark : macMarks_) {
    if (!mark.shape->isVisible()) continue;
    const QColor colour = mark.kind == LineMacMark::Kind::Measured ? mark.shape->brush().color() : mark.shape->pen().color();
    marks.push_back({mark.kind, mark.label->text(), QPointF(data_.line->energy, mark.mac), colour, mark.shape->pos()});
  }
  return marks;
}

// The labels of the log axes, drawn over the axes' own (kept for their room
// but not shown): LogTicks's choice and words, under the energy axis and
// left of the MAC axis.
void MacChart::PlaceTickLabels() {
  for (QGraphicsSimpleTextItem* tick : energyTicks_) delete tick;
  for (QGraphicsSimpleTextItem* tick : macTicks_) delete tick;
  energyTicks_.clear();
  macTicks_.clear();
  const QRectF area = plotArea();
  if (scale_ != AxisScale::Log || !area.isValid() || xLow_ <= 0 || xHigh_ <= xLow_) return;

  const QFont labelFont = axisX_->labelsFont();
  const QFontMetricsF metrics(labelFont);
  const auto textWidth = [&](const std::string& text) { return metrics.horizontalAdvance(ToQString(text)); };
  const auto add = [&](std::vector<QGraphicsSimpleTextItem*>& items, const std::string& text, QPointF at) {
    auto* tick = new QGraphicsSimpleTextItem(ToQString(text), this);
    tick->setFont(labelFont);
    tick->setBrush(kAxisLabelColour);
    tick->setPos(at);
    tick->setZValue(kMarkerLabelZ);
    items.push_back(tick);
  };
  // The axis's own labels sit below its tick marks, which reach 5 pixels down.
  const auto x = [this](double value) { return ValueX(value); };
  for (const AxisTick& tick : LogTicks(xLow_, xHigh_, x, textWidth, 6))
    add(energyTicks_, tick.label, QPointF(x(tick.value) - textWidth(tick.label) / 2, area.bottom() + 6));

  // Up the MAC axis, from its foot; a label is as tall as the font along it.
  const auto up = [&](double mac) { return area.bottom() - mapToPosition(QPointF(xLow_, mac), series_[0].front()).y(); };
  const auto height = [&](const std::string&) { return metrics.height(); };
  for (const AxisTick& tick : LogTicks(yLow_, yHigh_, up, height, 2))
    add(macTicks_, tick.label,
        QPointF(area.left() - 6 - textWidth(tick.label), area.bottom() - up(tick.value) - metrics.height() / 2));
}

QStringList MacChart::EdgeLabels() const {
  QStringList labels;
  for (const Marker& marker : edgeMarkers_)
    if (marker.label->isVisible()) labels << marker.label->text();
  return labels;
}

QString MacChart::LineLabel() const { return lineMarker_.label->isVisible() ? lineMarker_.label->text() : QString(); }

QStringList MacChart::EnergyTickLabels() const {
  QStringList labels;
  for (const QGraphicsSimpleTextItem* tick : energyTicks_) labels << tick->text();
  return labels;
}

QStringList MacChart::MacTickLabels() const {
  QStringList labels;
  for (const QGraphicsSimpleTextItem* tick : macTicks_) labels << tick->text();
  return labels;
}

}  // namespace vexal::plot
