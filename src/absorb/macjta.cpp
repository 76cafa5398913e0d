// Armstrong's MACJTA as the calculator calls it: LINES.DAT read into the
// calculator's tables, the checks and log lines around the formula.
#include "absorb/macjta.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/absorb/macjta_lines_dat.h"
#include "core/misc/file_system.h"
#include "io/log.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kLoader = "AbsorbLoadLINESDataFile";
constexpr std::string_view kProcedure = "AbsorbGetMACJTA";
constexpr std::string_view kFileName = "LINES.DAT";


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
}  // namespace

void AbsorbLoadLINESDataFile(Program& p, JtaEmissionTable& emission, JtaEdgeTable& edges) {
  RunProcedure(p, kLoader, [&] {
    const std::string path = p.files.ProgramPath + std::string(kFileName);
    if (!FileExists(path)) {
      p.Warn("File " + path + " was not found", kLoader);
      return;
    }
    const Loaded<JtaTables> loaded = ReadLinesDat(path);
    if (!loaded) throw InputError(loaded.error);
    emission = loaded.tables->emission;
    edges = loaded.tables->edges;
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

    // The last absorber's model is kept: a range asks for one absorber 201 times.
    std::optional<JtaAbsorber>& kept = p.calc.JtaModel;
    if (!kept || !kept->IsFor(absorber, edges[absorber])) kept.emplace(absorber, edges[absorber]);
    return kept->Mac(energy, JtaWavelength(energy));
  });
}

}  // namespace vexal
