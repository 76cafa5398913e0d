/*
 * Completes a sample in two passes over its channels. The first fills in missing operating
 * conditions and turns each symbol into a table index and its formula texts; the second uses the
 * saved indexes to copy atomic numbers and weights. The passes share only the local index array,
 * and p.ErrorFlag, tested after each call that may set it, ends the work early.
 */
#include "element/element_arrays.h"

#include <array>

#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "suite.h"

namespace vexal {
namespace {

// Formula symbol, then the cation count when above 1, then "O" and the oxygen
// count when above 1: Si 1 2 -> SiO2, Al 2 3 -> Al2O3, Fe 1 1 -> FeO.
std::string OxideFormula(const std::string& symbol, int16_t cations, int16_t oxygens) {
  std::string formula = symbol;
  if (cations > 1) formula += BareNumber(cations);
  // Without oxygen the text ends here, so Fe 2 0 gives Fe2. Counts of 0 or less for cations are
  // left out just as 1 is.
  if (oxygens <= 0) return formula;
  formula += "O";
  if (oxygens >= 2) formula += BareNumber(oxygens);
  return formula;
}

// A value of 0 means not set. The sample-wide values come first because the channel copies them:
// with a default of 15 kV and a sample at 20 kV, an unset channel gets 20.
void FillConditions(const Settings& settings, SampleRecord& sample, int channel) {
  if (sample.TakeoffAngle == 0.0f) sample.TakeoffAngle = settings.DefaultTakeoff;
  if (sample.SampleKiloVolts == 0.0f) sample.SampleKiloVolts = settings.DefaultKiloVolts;
  if (sample.ElementTakeoff[channel] == 0.0f) sample.ElementTakeoff[channel] = sample.TakeoffAngle;
  if (sample.ElementKiloVolts[channel] == 0.0f) sample.ElementKiloVolts[channel] = sample.SampleKiloVolts;
}

}  // namespace

int16_t ElementGetSymbols(Suite& p, std::string_view symbol, int16_t cations, int16_t oxygens,
                          std::string& formula, std::string& formulaSymbol) {
  // Cleared ahead of the lookup so that a refused symbol leaves no old text behind; `symbol` must
  // therefore not view either of these strings.
  formula.clear();
  formulaSymbol.clear();
  return RunProcedure(p, "ElementGetSymbols", int16_t{0}, [&]() -> int16_t {
    const int16_t index = IPOS1(kMaxElements, symbol, Symbols(p.elements.ElementSymbols));
    if (index == 0) {
      p.Warn("Element " + std::string(symbol) + " is not a legal element symbol", "ElementGetSymbols");
      return 0;
    }
    formulaSymbol = TrimBlanks(p.elements.ElementFormulaSymbols[index]);
    formula = OxideFormula(formulaSymbol, cations, oxygens);
    return index;
  });
}

void ElementLoadArrays(Suite& p, SampleRecord& sample) {
  RunProcedure(p, "ElementLoadArrays", [&] {
    if (p.settings.DebugMode) {
      IOWriteLog(p, "\r\nLoading element arrays...");
      if (p.ErrorFlag) return;
    }

    std::array<int16_t, kMaxChannels + 1> elementIndex{};  // by channel, 0 = none
    for (int i = 1; i <= kMaxChannels; ++i) {
      sample.OxideFormula[i].clear();
      sample.FormulaSymbol[i].clear();
      if (i > sample.ChannelCount) continue;

      FillConditions(p.settings, sample, i);
      std::string formula, formulaSymbol;
      const int16_t index = ElementGetSymbols(p, sample.ElementSymbol[i], sample.CationCount[i],
                                              sample.OxygenCount[i], formula, formulaSymbol);
      // Leaving here keeps the texts and conditions of the channels already done, but no atomic
      // number or weight has been touched yet, as those belong to the second pass.
      if (p.ErrorFlag) return;
      if (index <= 0) continue;
      elementIndex[static_cast<std::size_t>(i)] = index;
      sample.OxideFormula[i] = std::move(formula);
      sample.FormulaSymbol[i] = std::move(formulaSymbol);
    }

    for (int i = 1; i <= kMaxChannels; ++i) {
      sample.AtomicWeight[i] = 0.0f;
      sample.AtomicNumber[i] = 0;
      // Unused channels have just been zeroed, so values from an earlier, longer sample do not
      // linger.
      if (i > sample.ChannelCount) continue;
      const int16_t index = elementIndex[static_cast<std::size_t>(i)];
      sample.AtomicNumber[i] = p.elements.AtomicNumbers[index];
      sample.AtomicWeight[i] = p.elements.AtomicWeights[index];
    }
  });
}

}  // namespace vexal
