// The MAC-versus-energy chart (Qt Charts): the three methods and xraylib's
// total as four curves in colours and line styles of their own, each split
// where it has no value (never drawn as 0 on a log axis), one legend entry per
// curve; every absorption edge of the absorber as a labelled vertical marker
// and the emitter line as a marker with its energy. Log-log or linear axes.
// The same chart is drawn in the plot window and rendered without a display
// to PNG or SVG.
#pragma once

#include <QChart>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "mac_plot_data.h"

class QAbstractAxis;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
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

  // The series that draw curve `curve` (0..2 the methods, kReferenceCurve
  // xraylib's): one per run of points with a value; one without points when
  // the curve has no value at all. A series holds the first and last point of
  // its run and those between that it takes to pass within a fifth of a pixel
  // of every point of the run.
  const std::vector<QLineSeries*>& CurveSeries(int curve) const { return series_[static_cast<std::size_t>(curve)]; }
  QAbstractAxis* EnergyAxis() const { return axisX_; }
  QAbstractAxis* MacAxis() const { return axisY_; }
  // The labels of the edge markers in energy order, and of the line marker
  // (empty without a line), as drawn.
  QStringList EdgeLabels() const;
  QString LineLabel() const;
  // The energy labels drawn under a log energy axis (its own show decades only).
  QStringList EnergyTickLabels() const;

 private:
  struct Marker {
    QGraphicsLineItem* line;
    QGraphicsRectItem* box;  // the label's background
    QGraphicsSimpleTextItem* label;
  };

  QLineSeries* AddSeries(int curve);
  void MakeAxes();
  void FitAxes();
  void DrawCurves();
  void OnPlotAreaChanged(const QRectF& area);
  void PlaceOverlay();
  void PlaceEnergyTicks();
  Marker MakeMarker(const QPen& pen, const QColor& textColour);
  void SetMarkerCount(std::size_t count);
  double ValueX(double energy);

  MacPlotData data_;
  AxisScale scale_ = AxisScale::Log;
  std::array<std::vector<QList<QPointF>>, kCurveCount> runs_;  // every point with a value, by run
  std::array<std::vector<QLineSeries*>, kCurveCount> series_;   // what is drawn of each run
  QSizeF drawnSize_;                                             // the plot area the series were drawn for
  QAbstractAxis* axisX_ = nullptr;
  QAbstractAxis* axisY_ = nullptr;
  double yLow_ = 1, yHigh_ = 10;
  std::vector<Marker> edgeMarkers_;
  Marker lineMarker_{};
  std::vector<QGraphicsSimpleTextItem*> energyTicks_;
};

// The chart of `data` rendered without a window at `size` pixels, on white.
// Needs a QApplication (the offscreen platform will do).
QImage RenderPlotImage(const MacPlotData& data, AxisScale scale, QSize size);

// Writes the chart of `data` to `path`, a PNG or an SVG file by its
// extension (either case), whole or not at all. False with the reason in
// `error` (naming the file) when it cannot be written.
bool WritePlotFile(const MacPlotData& data, AxisScale scale, const std::string& path, QSize size, std::string& error);

// The size exports and the command line render at, in pixels.
inline constexpr QSize kPlotFileSize{1000, 640};

}  // namespace vexal::plot
