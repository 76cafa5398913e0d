// The panel beside the plot: at the line of the last calculation in the
// plotted absorber, each method's and reference's MAC, the references' median
// and each method's ratio to it (a method outside the references' band
// highlighted), the methods' spread, the absorber's nearest edge, the measured
// MACs of the pair with their sources, and the library's notes.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "calc/comparison.h"
#include "mac_plot_data.h"

class QLabel;

namespace vexal::plot {

class ComparisonView : public QWidget {
  Q_OBJECT

 public:
  explicit ComparisonView(QWidget* parent = nullptr);

  // Shows the comparison of `lineName` ("Fe ka") in `absorber`, with the
  // measured MACs of the pair.
  void Show(const std::string& lineName, const std::string& absorber, const MethodComparison& comparison,
            const std::vector<MeasuredMac>& measured);
  // Nothing to compare yet, or no longer: says so.
  void ShowNothing(const std::string& why);

 private:
  std::vector<QLabel*> Values() const;

  QLabel* line_;
  QLabel* absorber_;
  QLabel* macs_[kMethodCount];
  QLabel* median_;
  QLabel* spread_;
  QLabel* edge_;
  QLabel* measured_;
  QLabel* notes_;
};

}  // namespace vexal::plot
