// Heinrich's MAC30 as the calculator calls it: LINES2.DAT read into the
// calculator's tables, the checks, messages and log lines around the formula.
#include "absorb/mac30.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/absorb/mac30_lines2_dat.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "io/log.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kLoader = "AbsorbLoadLINES2DataFile";
constexpr std::string_view kProcedure = "AbsorbGetMAC30";
constexpr std::string_view kFileName = "LINES2.DAT";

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
    const Loaded<Mac30Tables> loaded = ReadLines2Dat(path);
    if (!loaded) throw InputError(loaded.error);
    emission = loaded.tables->emission;
    edges = loaded.tables->edges;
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

    // The last absorber's model is kept: a range asks for one absorber 201 times.
    std::optional<Mac30Absorber>& kept = p.calc.Mac30Model;
    const double atomicWeight = p.elements.AtomicWeights[absorber];
    if (!kept || !kept->IsFor(absorber, atomicWeight, edges[absorber]))
      kept.emplace(absorber, atomicWeight, edges[absorber]);
    const Mac30Absorber& model = *kept;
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

}  // namespace vexal
