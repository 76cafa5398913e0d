/*
 * Turns energies, MACs and ratios into display text. Energies and MACs go through ReadableNumber,
 * which picks a pattern by magnitude; ratios have formats of their own.
 */
#include "plot_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/absorb/method_comparison.h"
#include "core/misc/format.h"

namespace vexal::plot {
namespace {

// Number patterns by size: four significant digits in each band.
struct Band {
  double from;  // the band's smallest value
  std::string_view pattern;
};
// Largest first, since the first band the value reaches is taken: 70.29 passes 1000 and 100, stops
// at 10 and gets two decimals.
constexpr Band kBands[] = {
    {1000, "#0"}, {100, "#0.0"}, {10, "#0.00"}, {1, "0.000"}, {0.1, "0.0000"}, {0.01, "0.00000"}, {0.001, "0.000000"},
};
constexpr std::string_view kSmallPattern = "0.000e+00";

}  // namespace

std::string ReadableNumber(double value) {
  if (value == 0) return "0";
  const double size = std::fabs(value);
  for (const Band& band : kBands)
    if (size >= band.from) return FormatNumber(value, band.pattern);
  // Sizes below 0.001 end here, and so does NaN, which fails every comparison above.
  return FormatNumber(value, kSmallPattern);
}

std::string MacText(const std::optional<double>& mac) { return mac ? ReadableNumber(*mac) : "no value"; }

std::string LineMarkText(const LineMark& line) {
  return line.name + " " + ReadableNumber(line.energy) + " keV";
}

std::string ReadoutText(double energyKeV, const CurveMacs& macs, const CurveShownMask& shown) {
  std::string text = ReadableNumber(energyKeV) + " keV";
  // A hidden curve is left out altogether; a shown one without a MAC reads "no value".
  for (const MethodInfo& method : kMethods)
    if (shown[Index(method.method)]) text += "   " + std::string(method.name) + " " + MacText(macs[Index(method.method)]);
  return text + "  (cm\u00b2/g)";
}

std::string RatioToMedianText(double ratio) { return FormatNumber(ratio, "0.00") + " \u00d7 median"; }

std::string OutsideBandText(int curve, double ratio) {
  return std::string(kMethods[curve].name) + " " + RatioText(ratio) + "\u00d7 median";
}

}  // namespace vexal::plot
