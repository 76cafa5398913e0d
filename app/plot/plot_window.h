// The MAC plot window: an absorber (element, formula or mass fractions) and
// energy limits, the chart of the three methods and the modern references
// with the references' band and the absorber's edges, the readout under the
// pointer, the comparison and the measured MACs at the line of the main
// window's last calculation, and export to PNG, SVG, CSV and the clipboard. It follows the main window: after "Calculate MAC" it shows that
// absorber around that line.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/absorb/compound.h"
#include "mac_chart.h"
#include "place_window.h"
#include "plot_link.h"

class QChartView;
class QAction;
class QCheckBox;
class QKeyEvent;
class QRubberBand;
class QSplitter;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vexal::plot {

class ComparisonView;
struct ExportKind;

class PlotWindow : public QWidget, public gui::PlotWindowLink {
  Q_OBJECT

 public:
  PlotWindow(Program& p, QWidget* parent = nullptr);
  ~PlotWindow() override;

  void Show() override;
  void FollowCalculation(const gui::CalculatedLine& calculation) override;
  void OnHelp(std::function<void(int16_t context)> openHelp) override;
  int HelpContext() const { return helpContext_; }

  MacChart& Chart() const { return *chart_; }
  // Redraws from the boxes: the absorber parsed, the limits checked, the
  // scan made and shown, the comparison brought up to date.
  void Replot();
  // The readout for the pointer at `energyKeV`.
  void ShowReadoutAt(double energyKeV);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // Splits the width between the chart and the panel as the window opens.
  void ShareWidth();
  std::optional<float> ReadLimit(QLineEdit& box, const char* name);
  void UpdateComparison(const MacPlotData& plot);
  void ApplyMacLimits();
  QPointF ChartPosition(const QPoint& viewportPosition) const;
  bool ChartMouse(QEvent& event);
  bool ChartKey(const QKeyEvent& key);
  void Export(const ExportKind& kind);
  void CopyToClipboard();
  void ShowStatus(const std::string& text);
  void ShowLimitsError(const QString& text);

  Program& p_;
  QLineEdit* absorberText_ = nullptr;
  QLabel* absorberError_ = nullptr;
  QLabel* composition_ = nullptr;  // what the absorber was read as, and the parser's notes
  QLineEdit* fromText_ = nullptr;
  QLineEdit* toText_ = nullptr;
  QLabel* limitsError_ = nullptr;
  QLineEdit* macLowText_ = nullptr;  // the MAC axis's limits; empty: fitted
  QLineEdit* macHighText_ = nullptr;
  QRubberBand* rubberBand_ = nullptr;  // the box being drawn to zoom to
  enum class Drag { None, Pan, Box } drag_ = Drag::None;
  QPoint dragFrom_;
  std::vector<QAction*> curveActions_;  // the band's, then each curve's
  QCheckBox* logAxes_ = nullptr;
  QCheckBox* follow_ = nullptr;  // "Follow Calculate MAC"
  QTimer* typingPause_ = nullptr;
  QSplitter* splitter_ = nullptr;  // between the chart and the panel
  bool widthShared_ = false;       // the split has been set at the first show
  QChartView* view_ = nullptr;
  MacChart* chart_ = nullptr;
  ComparisonView* comparison_ = nullptr;
  QLabel* readout_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<QPushButton*> exportButtons_;
  std::optional<Compound> absorber_;             // the plotted absorber
  std::optional<gui::CalculatedLine> followed_;  // the main window's last calculation
  std::optional<LineMark> line_;                 // its line, marked on the chart
  bool plotted_ = false;
  gui::PlacesByScreen places_;  // where the user left the window, on each screen
  int helpContext_ = 1;
  std::function<void(int16_t)> openHelp_;
};

}  // namespace vexal::plot
