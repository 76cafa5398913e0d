// The MAC-versus-energy chart (Qt Charts): a curve per row of the method
// table, the three methods and the thinner modern references, each in a colour
// and line style of its own and split where it has no value (never drawn as 0
// on a log axis); the references' band shaded under them; one legend entry per
// curve and one for the band, a click on an entry hiding or showing what it
// names, the legend right of the plot area or, on a narrow chart, below it. Every absorption edge of the absorber is a labelled vertical marker
// and the emitter line a marker with its energy; at the line, each method
// outside the references' band is ringed and labelled with its ratio to their
// median, and each measured MAC of the pair is a diamond labelled with its
// source. Log-log or linear axes; zoom, pan and a crosshair for exploring it.
// The same chart is drawn in the plot window and rendered without a display
// to PNG or SVG (plot_export.h).
#pragma once

#include <QChart>
#include <QBrush>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSize>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "legend_side.h"
#include "mac_plot_data.h"
#include "view_range.h"

class QAbstractAxis;
class QAbstractGraphicsShapeItem;
class QAreaSeries;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLegendMarker;
class QLineSeries;

namespace vexal::plot {

enum class AxisScale { Log, Linear };

class MacChart : public QChart {
  Q_OBJECT

 public:
  explicit MacChart(QGraphicsItem* parent = nullptr);
  ~MacChart() override;

  // Shows `data`: the curves redrawn (their series reused), the axes fitted
  // to the limits and the values, the markers placed.
  void Show(const MacPlotData& data);
  void SetScale(AxisScale scale);
  AxisScale Scale() const { return scale_; }
  const MacPlotData& Data() const { return data_; }

  // The part in view: the energy axis within the plotted limits, the MAC
  // axis fitted to the values (or the typed limits) until zoomed or panned.
  AxisSpan EnergyView() const;
  AxisSpan MacView() const;
  bool Zoomed() const;
  // Zooms both axes by `factor` (below 1 in) about the chart position
  // `position`, whose values stay under it; to a box drawn on the chart;
  // pans by `pixels` dragged. A change that would leave the limits or make a
  // span too small to show is refused.
  void ZoomAbout(QPointF position, double factor);
  void ZoomToBox(const QRectF& box);
  void PanBy(QPointF pixels);
  // Back to the whole plotted range and the fitted (or typed) MAC span.
  void ResetView();
  // The MAC axis's typed limits (low < high, both above 0 on a log axis), or
  // none for a span fitted to the values.
  void SetMacLimits(std::optional<AxisSpan> limits);
  // The crosshair through a chart position inside the plot area; none hides it.
  void ShowCrosshair(std::optional<QPointF> position);
  bool CrosshairShown() const;

  // The series that draw curve `curve` (a MacMethodNumber): one per run of
  // points with a value; one without points when the curve has no value at
  // all. A series holds the first and last point of its run and those between
  // that it takes to pass within a fifth of a pixel of every point of the run.
  const std::vector<QLineSeries*>& CurveSeries(int curve) const { return series_[static_cast<std::size_t>(curve)]; }
  // The areas that shade the references' band: one per run of points where a
  // reference has a value, its upper and lower series drawn as the curves
  // are; one without points when no reference has a value.
  const std::vector<QAreaSeries*>& BandSeries() const { return band_; }
  // The legend's entry of a curve, and of the band.
  QLegendMarker* CurveLegendEntry(int curve) const;
  QLegendMarker* BandLegendEntry() const;
  // Whether a curve, or the band, is shown (a click on its entry hides it),
  // and the same switch from elsewhere (the keyboard): curve -1 is the band.
  bool CurveShown(int curve) const { return curveShown_[static_cast<std::size_t>(curve)]; }
  bool BandShown() const { return bandShown_; }
  void ToggleCurve(int curve);
  // What a click on the entry of a curve (or the band, -1) does, shown while the pointer is over it.
  QString EntryToolTip(int curve) const;
  // Where the legend is: right of the plot area on a wide chart, below it
  // in rows on a narrow one (ChooseLegendSide).
  LegendSide LegendPlace() const { return legendSide_; }
  // Lays the chart out at `rect`, the legend at the side for its width.
  void setGeometry(const QRectF& rect) override;

 signals:
  // The part in view has changed (zoom, pan, reset, typed limits).
  void viewChanged();
  // A curve, or the band (-1), was hidden or shown.
  void curveToggled(int curve, bool shown);

 public:

  // A mark drawn at the line: a ring around a method outside the references'
  // band, or a measured MAC's diamond.
  struct LineMacMark {
    enum class Kind { OutsideBand, Measured } kind;
    QString label;  // "MACJTA 2.2× median"; the measured MAC's source
    QPointF value;  // the line's energy, the MAC
    QColor colour;
    QPointF position;  // where it is drawn in the chart
  };
  // The marks shown, the methods in the table's order, then the measured MACs
  // in the order of their file.
  std::vector<LineMacMark> LineMacMarks() const;
  QAbstractAxis* EnergyAxis() const { return axisX_; }
  QAbstractAxis* MacAxis() const { return axisY_; }
  // The labels of the edge markers in energy order, and of the line marker
  // (empty without a line), as drawn.
  QStringList EdgeLabels() const;
  QString LineLabel() const;
  // The labels drawn under a log energy axis and left of a log MAC axis, in
  // increasing order (the axes' own are not shown).
  QStringList EnergyTickLabels() const;
  QStringList MacTickLabels() const;

 private:
  struct Marker {
    QGraphicsLineItem* line;
    QGraphicsRectItem* box;  // the label's background
    QGraphicsSimpleTextItem* label;
  };
  struct MacMark {
    LineMacMark::Kind kind;
    int curve;  // the method ringed; -1 for a measured MAC
    double mac;
    QAbstractGraphicsShapeItem* shape;
    QGraphicsRectItem* box;
    QGraphicsSimpleTextItem* label;
  };
  struct BandRun {
    QList<QPointF> upper, lower;
  };

  static std::vector<BandRun> BandRuns(const MacPlotData& data);
  QLineSeries* AddSeries(int curve);
  QAreaSeries* AddBandSeries();
  void Attach(QAbstractSeries* series);
  void ConnectEntry(QAbstractSeries* series, int curve);
  void Restack();
  void UpdateLegend();
  void SetLegendSide(double chartWidth);
  void PlaceLegend();
  double LegendRowsHeight() const;
  void MakeAxes();
  void FitAxes();
  void ApplyView();
  void SetView(const AxisSpan& energy, const AxisSpan& mac);
  void DrawCurves();
  void DrawBand();
  QList<QPointF> Simplified(const QList<QPointF>& run) const;
  void OnPlotAreaChanged(const QRectF& area);
  void PlaceOverlay();
  void PlaceMacMarks();
  void PlaceTickLabels();
  Marker MakeMarker(const QPen& pen, const QColor& textColour);
  void SetMarkerCount(std::size_t count);
  void MakeMacMarks();
  void ClearMacMarks();
  double ValueX(double energy);

  MacPlotData data_;
  AxisScale scale_ = AxisScale::Log;
  std::array<std::vector<QList<QPointF>>, kCurveCount> runs_;  // every point with a value, by run
  std::array<std::vector<QLineSeries*>, kCurveCount> series_;   // what is drawn of each run
  std::vector<BandRun> bandRuns_;                                // the band's bounds at every point, by run
  std::vector<QAreaSeries*> band_;                               // what is drawn of each run, under the curves
  QAreaSeries* bandEntry_ = nullptr;                             // the band's legend entry, after the curves'
  std::array<bool, kCurveCount> curveShown_;
  bool bandShown_ = true;
  LegendSide legendSide_ = LegendSide::Right;
  QMarginsF legendMargins_;                                      // the legend's own at the right
  QSizeF drawnSize_;                                             // the plot area the series were drawn for
  QAbstractAxis* axisX_ = nullptr;
  QAbstractAxis* axisY_ = nullptr;
  double xLow_ = 1, xHigh_ = 10;  // the energies in view, keV
  double yLow_ = 1, yHigh_ = 10;  // the MACs in view, cm²/g
  bool zoomed_ = false;
  std::optional<AxisSpan> macLimits_;
  std::array<QGraphicsLineItem*, 2> crosshair_{};  // vertical, horizontal
  std::vector<Marker> edgeMarkers_;
  Marker lineMarker_{};
  std::vector<MacMark> macMarks_;
  std::vector<QGraphicsSimpleTextItem*> energyTicks_, macTicks_;
};

}  // namespace vexal::plot
