// Armstrong's MACJTA: the reader of LINES.DAT and the MAC of one absorber at one energy.
// Energies in keV, single precision.
#include "absorb/macjta.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "absorb/edge_interval.h"
#include "io/log.h"
#include "misc/delimited_reader.h"
#include "misc/file_system.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kLoader = "AbsorbLoadLINESDataFile";
constexpr std::string_view kProcedure = "AbsorbGetMACJTA";
constexpr std::string_view kFileName = "LINES.DAT";
constexpr int kEdgeCount = kNineEdges;
constexpr double kAngstromKeV = 12.398;  // λ (Å) = 12.398 / energy (keV)

// ---------------------------------------------------------------- LINES.DAT

struct JtaTables {
  JtaEmissionTable emission;
  JtaEdgeTable edges;
};

// Skips a heading record of two fields.
void SkipHeading(DelimitedReader& in) {
  in.ReadText();
  in.ReadText();
}

// 95 records of an atomic number (not used: records are in order) and the values.
template <class Row>
void ReadRecords(DelimitedReader& in, OneBased<Row, kJtaElements>& table) {
  for (Row& row : table) {
    in.ReadInteger();
    for (float& value : row) value = in.ReadSingle();
  }
}

// LINES.DAT, delimited fields: two headings, the emission records, a
// heading, the edge records. Throws InputError on any fault.
JtaTables ReadLinesFile(std::string_view path) {
  JtaTables tables;
  DelimitedReader in = DelimitedReader::Open(path);
  SkipHeading(in);
  SkipHeading(in);
  ReadRecords(in, tables.emission);
  SkipHeading(in);
  ReadRecords(in, tables.edges);
  return tables;
}

// ---------------------------------------------------------------- the formula

// Coefficients of the fit in B = ln Z, one set per shell, single precision.
struct Shell {
  float alpha;
  float beta;
  float gamma;
};

constexpr Shell kShells[4] = {
    {-0.232229f, 4.070005f, -6.22075f},  // 1: at or above K
    {-0.254471f, 4.76924f, -10.3788f},   // 2: L intervals
    {0.256216f, 1.15119f, -5.68485f},    // 3: M intervals
    {1.35916f, -9.49212f, 18.6408f},     // 4: below M5
};

// Interval k (1..10): 1 at or above K, k from edge k up to edge k-1, 10 below
// M5; its shell and its edge-jump divisor J.
struct JtaInterval {
  int shell;
  float J;
};

constexpr JtaInterval kIntervals[kEdgeCount + 1] = {
    {1, 1.0f},    // at or above K
    {2, 1.0f},    // L1 up to K
    {2, 1.17f},   // L2 up to L1
    {2, 1.63f},   // L3 up to L2
    {3, 1.0f},    // M1 up to L3
    {3, 1.16f},   // M2 up to M1
    {3, 1.4f},    // M3 up to M2
    {3, 1.621f},  // M4 up to M3
    {3, 1.783f},  // M5 up to M4
    {4, 1.0f},    // below M5
};

float ExpOfQuadratic(float B, float c2, float c1, float c0) {
  const double b = B;
  return static_cast<float>(std::exp(c2 * b * b + c1 * b + c0));
}

// The wavelength exponent n of a shell.
float WavelengthExponent(int shell, int16_t absorber, float B) {
  constexpr int16_t kLastFixedLExponent = 41;  // niobium; heavier absorbers use the fit in B
  switch (shell) {
    case 1: return ExpOfQuadratic(B, -0.0045522f, -0.0068535f, 1.07018f);
    case 2: return absorber > kLastFixedLExponent ? ExpOfQuadratic(B, -0.113159f, 0.836883f, -0.545969f) : 2.73f;
    case 3: return 2.6f;
    default: return 2.22f;
  }
}

// Emission column of an alpha line: ka 1, la 2, ma 3; 0 for any other line.
int AlphaColumn(int16_t xrayLine) {
  switch (xrayLine) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    default: return 0;
  }
}

bool IsBetaLine(int16_t xrayLine) { return xrayLine == 2 || xrayLine == 4 || xrayLine == 6; }

float LogAtomicNumber(int16_t absorber) { return static_cast<float>(std::log(static_cast<double>(absorber))); }

// The energy-independent part of interval k (1..10) of an absorber: the
// factor before the wavelength term and the wavelength exponent.
struct JtaCoefficients {
  float factor;
  double n;
};

JtaCoefficients IntervalCoefficients(int16_t absorber, float B, int k) {
  const JtaInterval& interval = kIntervals[k - 1];
  const Shell& shell = kShells[interval.shell - 1];
  const auto factor = static_cast<float>(
      std::exp(shell.alpha * static_cast<double>(B) * B + shell.beta * static_cast<double>(B) + shell.gamma) /
      interval.J);
  return {factor, WavelengthExponent(interval.shell, absorber, B)};
}

float JtaMac(const JtaCoefficients& c, double wavelength) {
  const auto mac = static_cast<float>(c.factor * std::pow(wavelength, c.n));
  if (std::isnan(mac)) throw std::domain_error("Invalid procedure call or argument");
  if (std::isinf(mac) || std::isinf(c.factor)) throw std::overflow_error("Overflow");
  return mac;
}

}  // namespace

void AbsorbLoadLINESDataFile(Program& p, JtaEmissionTable& emission, JtaEdgeTable& edges) {
  RunProcedure(p, kLoader, [&] {
    const std::string path = p.files.ProgramPath + std::string(kFileName);
    if (!FileExists(path)) {
      p.Warn("File " + path + " was not found", kLoader);
      return;
    }
    const auto tables = std::make_unique<JtaTables>(ReadLinesFile(path));
    emission = tables->emission;
    edges = tables->edges;
  });
}

float AbsorbGetMACJTA(Program& p, float& energy, int16_t absorber, int16_t emitter, int16_t xrayLine,
                      const JtaEmissionTable& emission, const JtaEdgeTable& edges) {
  return RunProcedure(p, kProcedure, 0.0f, [&]() -> float {
    if (absorber > kJtaElements || emitter > kJtaElements) return 0.0f;
    if (IsBetaLine(xrayLine)) return 0.0f;

    if (energy == 0.0f) {
      // A line other than ka, la or ma has no column: the out-of-range index is reported.
      const float lineEnergy = emission[emitter][AlphaColumn(xrayLine)];
      if (lineEnergy == 0.0f) {
        if (p.settings.DebugMode)
          IOWriteLog(p, "WARNING in AbsorbGetMACJTA- missing emission energy for " + p.elements.ElementSymbols[emitter] +
                            " " + p.elements.XrayLineSymbols[xrayLine]);
        return 0.0f;
      }
      energy = lineEnergy;
    }

    return JtaAbsorber(absorber, edges[absorber]).Mac(energy, JtaWavelength(energy));
  });
}

JtaAbsorber::JtaAbsorber(int16_t absorber, const OneBased<float, 9>& edges) : edges_(edges) {
  const float B = LogAtomicNumber(absorber);
  for (int k = 1; k <= kEdgeCount + 1; ++k) {
    const JtaCoefficients c = IntervalCoefficients(absorber, B, k);
    factors_[static_cast<std::size_t>(k - 1)] = c.factor;
    exponents_[static_cast<std::size_t>(k - 1)] = c.n;
  }
}

double JtaWavelength(float energy) { return kAngstromKeV / static_cast<double>(energy); }

float JtaAbsorber::Mac(float energy, double wavelength) const {
  const auto i = static_cast<std::size_t>(EdgeInterval(edges_.begin(), energy) - 1);
  return JtaMac({factors_[i], exponents_[i]}, wavelength);
}

}  // namespace vexal
