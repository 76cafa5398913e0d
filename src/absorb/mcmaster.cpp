// McMaster's method as the calculator calls it: ABSORB.DAT read on first
// use, the checks and log lines around the fits.
#include "absorb/mcmaster.h"

#include <string>
#include <string_view>

#include "core/absorb/mcmaster_absorb_dat.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "io/log.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kProcedure = "AbsorbGetMAC";

// Reads the whole table before taking it: a failed read leaves the table and
// McMasterLoaded as they were, so the next call tries again. The failure is
// told by the calling procedure.
void LoadMcMasterTable(Program& p) {
  const Loaded<McMasterElements> loaded = ReadAbsorbDat(p.files.AbsorbFile);
  if (!loaded) throw InputError(loaded.error);
  p.mcmaster.elements = *loaded.tables;
  p.mcmaster.McMasterLoaded = true;
}

}  // namespace

void AbsorbLoadABSORBDataFile(Program& p) {
  RunProcedure(p, "AbsorbLoadABSORBDataFile", [&] {
    if (!p.mcmaster.McMasterLoaded) LoadMcMasterTable(p);
  });
}

void AbsorbGetMAC(Program& p, int16_t absorber, float energy, float& photo, float& coherent, float& incoherent,
                  float& total) {
  RunProcedure(p, kProcedure, [&] {
    photo = coherent = incoherent = total = 0.0f;

    if (energy < kMcMasterLowestEnergy) {
      if (p.settings.DebugMode)
        IOWriteLog(p, "WARNING in AbsorbGetMAC- energy " + FitNumber(energy, Fixed8x3, TextField8) + " is too low.");
      return;
    }
    if (IsUnfitAbsorber(absorber)) {
      if (p.settings.DebugMode)
        IOWriteLog(p, "WARNING in AbsorbGetMAC- unable to fit " +
                          FormatText(TrimBlanks(p.elements.ElementFormulaSymbols[absorber]), TextField2) +
                          " as absorber.");
      return;
    }
    if (!p.mcmaster.McMasterLoaded) LoadMcMasterTable(p);

    const MacValue mac =
        McMasterFits(p.mcmaster.elements[absorber], absorber, energy, McMasterLogEnergy(energy));
    photo = mac.photo;
    coherent = mac.coherent;
    incoherent = mac.incoherent;
    total = mac.total;
  });
}

}  // namespace vexal
