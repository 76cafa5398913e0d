#include "axis_ticks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/misc/format.h"

namespace vexal::plot {
namespace {

// m × 10^exponent, exact where the decimal is (0.3, not 0.30000000000000004).
double DecimalValue(int m, int exponent) {
  return exponent >= 0 ? m * std::pow(10.0, exponent) : m / std::pow(10.0, -exponent);
}

std::string Superscript(int exponent) {
  static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string digits;
  for (int rest = std::abs(exponent); rest > 0 || digits.empty(); rest /= 10) digits = kDigits[rest % 10] + digits;
  return (exponent < 0 ? "⁻" : "") + digits;
}

// Plain numbers from 0.001 to 9000: the range where a reader takes them in at a glance.
constexpr int kLowestPlainExponent = -3;
constexpr int kHighestPlainExponent = 3;

}  // namespace

std::string LogTickLabel(int m, int exponent) {
  if (exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent)
    return ShortestNumber(DecimalValue(m, exponent));
  const std::string power = "10" + Superscript(exponent);
  return m == 1 ? power : std::to_string(m) + "×" + power;
}

int LinearDecimals(double step) {
  if (!(step > 0) || step >= 1) return 0;
  int decimals = 0;
  // The step's own decimals: 0.25 needs 2, 0.5 needs 1.
  for (double scaled = step; decimals < 12 && std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled);
       scaled *= 10)
    ++decimals;
  return decimals;
}

std::string LinearTickLabel(double value, int decimals) {
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::vector<AxisTick> LogTicks(double low, double high, const std::function<double(double)>& position,
                               const std::function<double(const std::string&)>& width, double spacing) {
  if (!(low > 0) || !(high > low)) return {};
  const int firstDecade = static_cast<int>(std::floor(std::log10(low)));
  const int lastDecade = static_cast<int>(std::ceil(std::log10(high)));
  // The candidate sets, densest first: multiples of each decade, then every nth decade.
  struct Set {
    std::vector<int> multiples;
    int everyNthDecade;
  };
  std::vector<Set> sets = {{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 1}, {{1, 2, 5}, 1}};
  for (int n = 1; n <= lastDecade - firstDecade + 1; ++n) sets.push_back({{1}, n});

  std::vector<AxisTick> ticks;
  for (const Set& set : sets) {
    ticks.clear();
    double lastEnd = -HUGE_VAL;
    bool fits = true;
    for (int decade = firstDecade; decade <= lastDecade; ++decade) {
      if ((decade - firstDecade) % set.everyNthDecade != 0) continue;
      for (const int m : set.multiples) {
        const double value = DecimalValue(m, decade);
        // A hair of tolerance, so that limits typed as 1 or 20 get their label.
        if (value < low * (1 - 1e-6) || value > high * (1 + 1e-6)) continue;
        AxisTick tick{value, LogTickLabel(m, decade)};
        const double at = position(value), half = width(tick.label) / 2;
        if (at - half < lastEnd + spacing) fits = false;
        lastEnd = at + half;
        ticks.push_back(std::move(tick));
      }
    }
    if (fits) break;
  }
  return ticks;
}

}  // namespace vexal::plot
