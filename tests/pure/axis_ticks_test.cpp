// The log and linear axes' labels: one readable format, and on a log axis
// the densest set of labels that do not touch.
#include "axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vexal::plot {
namespace {

TEST(AxisTicks, LogLabelsArePlainFrom0001To9000AndPowersOfTenBeyond) {
  struct Case {
    int m, exponent;
    const char* label;
  };
  const Case cases[] = {
      {1, 0, "1"},       {1, 1, "10"},       {1, 2, "100"},    {1, 3, "1000"},    {5, 3, "5000"},
      {1, 4, "10⁴"},     {1, 6, "10⁶"},      {2, 4, "2×10⁴"},  {1, 12, "10¹²"},   {1, -1, "0.1"},
      {5, -4 + 1, "0.005"}, {1, -3, "0.001"}, {1, -4, "10⁻⁴"},  {5, -4, "5×10⁻⁴"}, {3, -1, "0.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogTickLabel(c.m, c.exponent), c.label) << c.m << "e" << c.exponent;
}

TEST(AxisTicks, LinearLabelsHaveTheDecimalsOfTheirStep) {
  struct Case {
    double step;
    int decimals;
    double value;
    const char* label;
  };
  const Case cases[] = {
      {1000, 0, 12000, "12000"}, {1, 0, 3, "3"},           {0.5, 1, 1.5, "1.5"},  {0.5, 1, 2, "2.0"},
      {0.25, 2, 0.75, "0.75"},   {0.005, 3, 0.01, "0.010"}, {0.1, 1, 0.3, "0.3"}, {0.1, 1, -1e-17, "0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinearDecimals(c.step), c.decimals) << c.step;
    EXPECT_EQ(LinearTickLabel(c.value, c.decimals), c.label) << c.value;
  }
}

// Positions on a log axis of `pixels` pixels from `low` to `high`; every label 20 pixels wide.
std::vector<std::string> Labels(double low, double high, double pixels) {
  const auto position = [&](double v) { return std::log10(v / low) / std::log10(high / low) * pixels; };
  const auto width = [](const std::string&) { return 20.0; };
  std::vector<std::string> labels;
  for (const AxisTick& tick : LogTicks(low, high, position, width, 6)) labels.push_back(tick.label);
  return labels;
}

TEST(AxisTicks, ALogAxisLabelsTheDensestSetThatFits) {
  using Labels_ = std::vector<std::string>;
  // Wide: every digit of the decade.
  EXPECT_EQ(Labels(1, 10, 1000), (Labels_{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  // Narrower: 1, 2 and 5.
  EXPECT_EQ(Labels(1, 10, 200), (Labels_{"1", "2", "5", "10"}));
  // From 1 to 20 keV at the plot window's smallest width: more than the ends.
  EXPECT_EQ(Labels(1, 20, 180), (Labels_{"1", "2", "5", "10", "20"}));
  // Decades only, then every second one where even they would touch.
  EXPECT_EQ(Labels(1, 1e6, 200), (Labels_{"1", "10", "100", "1000", "10⁴", "10⁵", "10⁶"}));
  EXPECT_EQ(Labels(1e-6, 1e6, 200), (Labels_{"10⁻⁶", "10⁻⁴", "0.01", "1", "100", "10⁴", "10⁶"}));
  // Limits typed as 0.26 and 1.1: the values between them.
  EXPECT_EQ(Labels(0.26, 1.1, 400), (Labels_{"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}));
  EXPECT_TRUE(Labels(2, 1, 100).empty());
}

}  // namespace
}  // namespace vexal::plot
