// The panel beside the plot: the three methods' MACs and xraylib's at the
// line of the last calculation in the plotted absorber, their spread and the
// absorber's nearest edge, a large spread or a near edge highlighted with the
// library's short explanation.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "calc/comparison.h"
#include "mac_plot_data.h"

class QLabel;

namespace vexal::plot {

class ComparisonView : public QWidget {
  Q_OBJECT

 public:
  explicit ComparisonView(QWidget* parent = nullptr);

  // Shows the comparison of `lineName` ("Fe ka") in `absorber` with
  // xraylib's total at the line.
  void Show(const std::string& lineName, const std::string& absorber, const MethodComparison& comparison,
            std::optional<double> reference);
  // Nothing to compare yet, or no longer: says so.
  void ShowNothing(const std::string& why);

 private:
  QLabel* line_;
  QLabel* absorber_;
  QLabel* macs_[kCurveCount];
  QLabel* spread_;
  QLabel* edge_;
  QLabel* notes_;
};

}  // namespace vexal::plot
