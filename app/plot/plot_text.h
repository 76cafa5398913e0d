// The numbers the plot window shows to people, written with the library's
// locale-free formatting ("." is the decimal point whatever the locale).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "mac_plot_data.h"

namespace vexal::plot {

// Four significant digits, without exponent from 0.001 up: 12345, 1234, 70.29,
// 6.404, 0.5249, 0.01234; 1.234e-04 below that; "0" for zero.
std::string ReadableNumber(double value);

// A MAC for a label: ReadableNumber, or "no value".
std::string MacText(const std::optional<double>& mac);

// "Fe ka 6.404 keV": the line's name and energy, as marked on the chart.
std::string LineMarkText(const LineMark& line);

// Which curves are shown, by MacMethodNumber.
using CurveShownMask = std::array<bool, kCurveCount>;
inline constexpr CurveShownMask kEveryCurve = [] {
  CurveShownMask all{};
  all.fill(true);
  return all;
}();

// The readout under the pointer: the energy and each shown curve's MAC there,
// "6.400 keV   McMaster 70.31   MAC30 71.02   MACJTA 69.87   Chantler 70.08 ...  (cm²/g)".
std::string ReadoutText(double energyKeV, const CurveMacs& macs, const CurveShownMask& shown = kEveryCurve);

// A method's MAC over the references' median for the comparison panel, to
// two decimals: "1.02 × median".
std::string RatioToMedianText(double ratio);

// The label of a method marked outside the references' band at the line, its
// ratio in two significant digits (whole from 10 up) as the comparison's
// notes give it: "MACJTA 2.2× median", "MAC30 0.45× median", "MAC30 14× median".
std::string OutsideBandText(int curve, double ratio);

}  // namespace vexal::plot
