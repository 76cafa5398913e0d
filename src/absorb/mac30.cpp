// Heinrich's MAC30: the reader of LINES2.DAT and the MAC of one absorber at one energy.
// Edge and emission energies are in eV; the formula works in double precision.
#include "absorb/mac30.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "init/list_parsing.h"
#include "io/log.h"
#include "misc/file_system.h"
#include "misc/decimal_number.h"
#include "misc/format.h"
#include "misc/strings.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kLoader = "AbsorbLoadLINES2DataFile";
constexpr std::string_view kProcedure = "AbsorbGetMAC30";
constexpr std::string_view kFileName = "LINES2.DAT";
constexpr double kAngstromElectronVolts = 12397.0;  // λ (Å) = 12397 / energy (eV)

// ---------------------------------------------------------------- LINES2.DAT

// The lines of a text, each without its CR LF or LF.
std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    content.remove_prefix(end + 1);
  }
  return lines;
}

struct Mac30Tables {
  Mac30EmissionTable emission;
  Mac30EdgeTable edges;
};

// LINES2.DAT: two heading lines, 99 emission lines, two heading lines, 99
// edge lines; a data line is a label and 12 blank-separated numbers. Lines
// after these are not read. Every fault throws InputError naming the file and
// line: too few lines, a line with fewer than 12 numbers, a word that is not
// a number.
class Lines2Reader {
 public:
  Lines2Reader(Program& p, std::string path)
      : p_(p), path_(std::move(path)), content_(ReadWholeFile(path_)), lines_(SplitLines(content_)) {}

  Mac30Tables Read() {
    Mac30Tables tables;
    SkipLines(2);
    for (Mac30Row& row : tables.emission) ReadRow(row);
    SkipLines(2);
    for (Mac30Row& row : tables.edges) ReadRow(row);
    return tables;
  }

 private:
  std::string_view NextLine() {
    if (next_ >= lines_.size())
      throw InputError("Input past end of file " + path_ + " after line " + std::to_string(next_));
    return lines_[next_++];
  }

  void SkipLines(int count) {
    for (int i = 0; i < count; ++i) NextLine();
  }

  void ReadRow(Mac30Row& row) {
    std::string line(NextLine());
    std::string word;
    for (int column = 0; column <= kMac30Columns; ++column) {
      if (TrimBlanks(line).empty())
        throw InputError("Missing value in " + path_ + " on line " + std::to_string(next_) +
                         ": a label and 12 numbers expected");
      MiscParseStringToString(p_, line, word);
      if (p_.ErrorFlag) throw InputError("Unable to read " + path_ + " on line " + std::to_string(next_));
      if (column > 0) row[column] = Number(word);  // column 0 is the element's label
    }
  }

  double Number(const std::string& word) const {
    if (!IsDecimalNumber(word))
      throw InputError("Type mismatch: \"" + word + "\" is not a number in " + path_ + " on line " +
                       std::to_string(next_));
    const double value = LeadingNumber(word);
    if (!std::isfinite(value))
      throw InputError("Overflow: " + word + " is too large in " + path_ + " on line " + std::to_string(next_));
    return value;
  }

  Program& p_;
  std::string path_;
  std::string content_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;  // lines taken so far
};

// ---------------------------------------------------------------- parameters

// c0 + c1·Z + c2·Z² + ...
double Poly(double Z, std::initializer_list<double> coefficients) {
  double sum = 0.0;
  double power = 1.0;
  for (const double c : coefficients) {
    sum += c * power;
    power *= Z;
  }
  return sum;
}

double P5(double Z) { return Poly(Z, {-9.24e-5, 1.41478e-4, -5.24999e-6, 9.85296e-8, -9.07306e-10, 3.19245e-12}); }
double Q3(double Z) { return Poly(Z, {7.7708e-5, -7.83544e-6, 2.209365e-7, -1.29086e-9}); }
double R3(double Z) { return Poly(Z, {1.406, 0.0162, -6.561e-4, 4.865e-6}); }

Mac30Params AboveK(double Z) {
  if (Z < 6)
    return {Poly(Z, {-2.87536e-4, 0.001808599}), Poly(Z, {3.34745, 0.02652873, -0.01273815}), Poly(Z, {-103, 18.2}),
            Poly(Z, {24.4545, 155.6055, -14.15422})};
  return {Poly(Z, {0.005253, 0.00133257, -7.5937e-5, 1.69357e-6, -1.3975e-8}), Poly(Z, {3.112, -0.0121}), 0.0,
          Poly(Z, {0, 47, 6.52, -0.152624})};
}

Mac30Params LShell(double Z, double C) {
  return {C, Poly(Z, {2.7575, 0.001889, -4.982e-5}), 0.0, Poly(Z, {0, 17.8096, 0.067429, 0.01253775, -1.16286e-4})};
}

Mac30Params M1ToL3(double Z, double) {
  const double C = Z < 30 ? Poly(Z, {0.01889757, -0.0018517159, 6.9602789e-5, -1.1641145e-6, 7.2773258e-9})
                          : Poly(Z, {0.0030039, -0.000173663566, 4.0424792e-6, -4.0585911e-8, 1.497763e-10});
  const double c = Z < 61 ? Poly(Z, {0, 5.654, -0.536839169, 0.018972278, -0.0001683474})
                          : Poly(Z, {0, -1232.4022, 51.114164, -0.699473097, 0.0031779619});
  return {C, Poly(Z, {0.5385, 0.084597, -0.00108246, 4.4509e-6}), c,
          Poly(Z, {0, 10.2575657, -0.822863477, 0.0263199611, -0.00018641019})};
}

// The M2..M5 intervals; c scales with the M4 edge E8 (eV).
Mac30Params MShell(double Z, double E8, double C) {
  return {C, Poly(Z, {3, -0.004}), Poly(Z, {2.51, -0.052, 3.78e-4}) * E8, Poly(Z, {0, 4.62, -0.04})};
}

Mac30Params BelowM5(double Z, double) {
  return {1.08 * Poly(Z, {0.0043156, -1.4653e-4, 1.707073e-6, -6.69827e-9}), Poly(Z, {0.3736, 0.02401}),
          Poly(Z, {-113, 4.5}), Poly(Z, {0, 19.64, -0.61239, 0.00539309})};
}

using ParamsRule = Mac30Params (*)(double Z, double E8);

// E[lower] < a <= E[upper]; lower 0 means no lower bound (a <= E[upper]).
struct Interval {
  int upper;
  int lower;
  ParamsRule params;
};

// Every interval below the K edge, in the order tested (edges 1..10 are K,
// L1, L2, L3, M1..M5 and the edge next below M5).
constexpr Interval kIntervals[] = {
    {1, 2, [](double Z, double) { return LShell(Z, P5(Z)); }},
    {2, 3, [](double Z, double) { return LShell(Z, 0.858 * P5(Z)); }},
    {3, 4, [](double Z, double) { return LShell(Z, P5(Z) * Poly(Z, {0.8933, -0.00829, 6.38e-5})); }},
    {4, 5, M1ToL3},
    {5, 6, [](double Z, double E8) { return MShell(Z, E8, Q3(Z) * R3(Z) * Poly(Z, {0.584, 0.01955, -1.285e-4})); }},
    {6, 7, [](double Z, double E8) { return MShell(Z, E8, Q3(Z) * R3(Z) * Poly(Z, {1.082, 0.001366})); }},
    {7, 8, [](double Z, double E8) { return MShell(Z, E8, 0.95 * Q3(Z) * R3(Z)); }},
    {8, 9, [](double Z, double E8) { return MShell(Z, E8, Q3(Z) * R3(Z) * Poly(Z, {1.6442, -0.048, 4.0664e-4})); }},
    {9, 10, BelowM5},
    {10, 0, BelowM5},  // at or below the edge next below M5: the ramp formula
};

constexpr int kNoInterval = -1;
constexpr int kAboveK = 0;
constexpr int kChoiceCount = static_cast<int>(std::size(kIntervals)) + 2;  // none, above K, the intervals
static_assert(kChoiceCount == kMac30IntervalChoices);

// The interval that holds `a` eV: kNoInterval, kAboveK or 1 + its index in
// kIntervals. Each test that holds replaces what was chosen before; with the
// edges in descending order at most one holds. An energy equal to an edge
// lies in the interval below it.
int ChooseInterval(double a, const Mac30Row& E) {
  int chosen = kNoInterval;
  if (a > E[1] && E[1] > 0) chosen = kAboveK;
  for (int i = 0; i < static_cast<int>(std::size(kIntervals)); ++i) {
    const Interval& interval = kIntervals[i];
    const bool aboveLower = interval.lower == 0 || E[interval.lower] < a;
    if (aboveLower && a <= E[interval.upper]) chosen = i + 1;
  }
  return chosen;
}

// The parameters of a choice; with none, C and n are 0, and so are c and b.
Mac30Params ChoiceParameters(int choice, double Z, const Mac30Row& E) {
  if (choice == kNoInterval) return {};
  if (choice == kAboveK) return AboveK(Z);
  return kIntervals[choice - 1].params(Z, E[8]);
}

double Divide(double x, double y) {
  if (y == 0.0) throw std::domain_error("Division by zero");
  return x / y;
}

// C·Z⁴/A, the factor of the formula above the tenth edge.
double Scale(const Mac30Params& k, double Z, double A) { return Divide(k.C * (Z * Z * Z * Z), A); }

// The MAC (cm²/g) of `a` eV from the chosen parameters, their Scale (used
// above the tenth edge only) and λ^n; below zero far under the absorber's
// lowest edges.
double Mac30Formula(const Mac30Params& k, double scale, double Z, double A, double E10, double a, double lambdaN) {
  double mac = 0.0;
  if (a <= E10) {
    const double Z4 = Z * Z * Z * Z;
    const double v = (0.252 * Z - 31.1812) * Z + 1042.0;
    mac = Divide(1.02 * k.C * lambdaN * Z4, A) * (1.0 - std::exp(Divide(k.c - E10, k.b))) * Divide(a - v, E10 - v);
  } else {
    mac = scale * lambdaN * (1.0 - std::exp(Divide(k.c - a, k.b)));
  }
  if (std::isnan(mac)) throw std::domain_error("Invalid procedure call or argument");
  if (std::isinf(mac)) throw std::overflow_error("Overflow");
  return mac;
}

float ToSingle(double mac) {
  const auto result = static_cast<float>(mac);
  if (!std::isfinite(result)) throw std::overflow_error("Overflow");
  return result;
}

// Line number 1..6 (ka, kb, la, lb, ma, mb) to the emission table's column; 0 for none.
int LineColumn(int16_t xrayLine) {
  constexpr int kColumns[] = {1, 2, 3, 4, 10, 11};
  return xrayLine >= 1 && xrayLine <= 6 ? kColumns[xrayLine - 1] : 0;
}

std::string_view FormulaSymbol(const Program& p, int z) { return TrimBlanks(p.elements.ElementFormulaSymbols[z]); }

void LogNegativeMac(Program& p, double a, int16_t absorber) {
  if (!p.settings.DebugMode) return;
  IOWriteLog(p, "WARNING in AbsorbGetMAC30- energy " + FitNumber(a / 1000.0, Fixed8x3, TextField8) +
                    " is too low for " + FormatText(FormulaSymbol(p, absorber), TextField2) + " as absorber.");
}

}  // namespace

void AbsorbLoadLINES2DataFile(Program& p, Mac30EmissionTable& emission, Mac30EdgeTable& edges) {
  RunProcedure(p, kLoader, [&] {
    const std::string path = p.files.ProgramPath + std::string(kFileName);
    if (!FileExists(path)) {
      p.Warn("File " + path + " was not found", kLoader);
      return;
    }
    const auto tables = std::make_unique<Mac30Tables>(Lines2Reader(p, path).Read());
    emission = tables->emission;
    edges = tables->edges;
  });
}

double Pow(Program& p, double x, double y) {
  return RunProcedure(p, "Pow", 0.0, [&] {
    const double value = std::pow(x, y);
    if (std::isnan(value)) throw std::domain_error("Invalid procedure call or argument");
    if (std::isinf(value)) {
      if (x == 0.0) throw std::domain_error("Division by zero");
      throw std::overflow_error("Overflow");
    }
    return value;
  });
}

float AbsorbGetMAC30(Program& p, float energy, int16_t absorber, int16_t emitter, int16_t xrayLine,
                     const Mac30EmissionTable& emission, const Mac30EdgeTable& edges) {
  return RunProcedure(p, kProcedure, 0.0f, [&]() -> float {
    if (absorber > kMac30Elements || emitter > kMac30Elements) return 0.0f;

    const int column = LineColumn(xrayLine);
    if (energy == 0.0f && (emitter == 0 || column == 0)) {
      p.Warn("No emitting energy or line specified", kProcedure);
      return 0.0f;
    }

    // Only an emitter above 0 has an emission energy; a negative one leaves
    // the energy 0, which the wavelength below refuses (division by zero).
    double a = static_cast<double>(energy) * 1000.0;  // eV
    if (emitter > 0 && column != 0) {
      a = emission[emitter][column];
      if (a == 0.0) {
        IOWriteLog(p, "Warning in AbsorbGetMAC30- zero energy for emitting line specified (" +
                          std::string(FormulaSymbol(p, emitter)) + " " + p.elements.XrayLineSymbols[xrayLine] +
                          " in " + std::string(FormulaSymbol(p, absorber)) + ")");
        return 0.0f;
      }
    }

    const Mac30Absorber model(absorber, p.elements.AtomicWeights[absorber], edges[absorber]);
    const double lambdaN = Pow(p, Mac30Wavelength(a), model.ParamsAt(a).n);
    if (p.ErrorFlag) return 0.0f;
    const std::optional<float> mac = model.FromWavelengthPower(a, lambdaN);
    if (!mac) {
      LogNegativeMac(p, a, absorber);
      return 0.0f;
    }
    return *mac;
  });
}

double Mac30Wavelength(double a) { return Divide(kAngstromElectronVolts, a); }

Mac30Absorber::Mac30Absorber(int16_t absorber, double atomicWeight, const Mac30Row& edges)
    : Z_(absorber), A_(atomicWeight), E_(edges) {
  for (int choice = kNoInterval; choice < kChoiceCount - 1; ++choice) {
    const auto i = static_cast<std::size_t>(choice + 1);
    params_[i] = ChoiceParameters(choice, Z_, E_);
    scales_[i] = A_ == 0.0 ? 0.0 : Scale(params_[i], Z_, A_);  // with A 0 Mac throws first
  }

  // Every test of ChooseInterval is "a > edge" or "a <= edge", so its choice
  // is the same over each span (b[k-1], b[k]] between the sorted edges: take
  // it once per span, at the span's top (above the highest edge, beyond it).
  std::array<double, kMac30Columns> sorted{};
  std::copy(E_.begin(), E_.end(), sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + 10);
  breakpointCount_ = static_cast<int>(std::unique(sorted.begin(), sorted.begin() + 10) - sorted.begin());
  for (int k = 0; k < breakpointCount_; ++k) {
    breakpoints_[static_cast<std::size_t>(k)] = sorted[static_cast<std::size_t>(k)];
    choices_[static_cast<std::size_t>(k)] = static_cast<int8_t>(ChooseInterval(sorted[static_cast<std::size_t>(k)], E_));
  }
  const double aboveAll = 2.0 * std::fabs(sorted[static_cast<std::size_t>(breakpointCount_ - 1)]) + 1.0;
  choices_[static_cast<std::size_t>(breakpointCount_)] = static_cast<int8_t>(ChooseInterval(aboveAll, E_));
}

const Mac30Params& Mac30Absorber::ParamsAt(double a) const { return params_[ChoiceAt(a)]; }

std::size_t Mac30Absorber::ChoiceAt(double a) const {
  if (std::isnan(a)) return 0;  // no interval holds it
  int span = 0;
  while (span < breakpointCount_ && breakpoints_[static_cast<std::size_t>(span)] < a) ++span;
  return static_cast<std::size_t>(choices_[static_cast<std::size_t>(span)] + 1);
}

std::optional<float> Mac30Absorber::FromWavelengthPower(double a, double lambdaN) const {
  if (A_ == 0.0) throw std::domain_error("Division by zero");
  const std::size_t choice = ChoiceAt(a);
  const double mac = Mac30Formula(params_[choice], scales_[choice], Z_, A_, E_[10], a, lambdaN);
  if (mac < 0.0) return std::nullopt;
  return ToSingle(mac);
}

std::optional<float> Mac30Absorber::Mac(double a, double wavelength) const {
  const double lambdaN = std::pow(wavelength, ParamsAt(a).n);
  if (std::isnan(lambdaN)) throw std::domain_error("Invalid procedure call or argument");
  if (std::isinf(lambdaN)) throw std::overflow_error("Overflow");
  return FromWavelengthPower(a, lambdaN);
}

}  // namespace vexal
