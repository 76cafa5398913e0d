// The numbers the plot window shows to people, written with the library's
// locale-free formatting ("." is the decimal point whatever the locale).
#pragma once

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

// The readout under the pointer: the energy and each curve's MAC there,
// "6.4 keV   McMaster 70.31   MAC30 71.02   MACJTA 69.87   xraylib CS_Total 70.08  (cm²/g)".
std::string ReadoutText(double energyKeV, const CurveMacs& macs);

}  // namespace vexal::plot
