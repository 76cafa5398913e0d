/*
 * Checks a sample in a fixed order: element symbols first, then whether anything is measured at
 * all, then the line symbols. The first finding raises one warning and ends the check. Each
 * warning names the sample by a label built beforehand, and since building it can itself fail,
 * p.ErrorFlag is tested before the label is used.
 */
#include "element/element_check.h"

#include <string>

#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "suite.h"

namespace vexal {
namespace {

constexpr std::string_view kTitle = "ElementCheckElement";

// True when every entered element symbol is known; warns about the first one that is not.
bool ElementSymbolsAreLegal(Suite& p, const SampleRecord& sample) {
  for (int i = 1; i <= kMaxChannels; ++i) {
    const std::string& symbol = sample.ElementSymbol[i];
    // A blank channel counts as not entered and is passed over instead of being looked up.
    if (TrimBlanks(symbol).empty()) continue;
    if (IPOS1(kMaxElements, symbol, Symbols(p.elements.ElementSymbols)) > 0) continue;
    const std::string label = TypeLoadString(p, sample);
    if (p.ErrorFlag) return false;
    p.Warn("Element " + symbol + " is not a legal element on channel " + PlainNumber(i) + " for sample " + label,
           kTitle);
    return false;
  }
  return true;
}

// True when every analysed channel carries ka..mb; warns about the first one that does not.
bool LineSymbolsAreLegal(Suite& p, const SampleRecord& sample) {
  // Unlike element symbols, a blank line symbol is not skipped: each analysed channel has to match
  // one of the table's lines.
  for (int j = 1; j <= sample.AnalyzedCount; ++j) {
    const std::string& line = sample.XraySymbol[j];
    if (IPOS1(kMaxXrayLines, line, LineSymbols(p.elements)) > 0) continue;
    const std::string label = TypeLoadString(p, sample);
    if (p.ErrorFlag) return false;
    p.Warn("X-ray " + line + " is not a legal xray line on channel " + PlainNumber(j) + " for sample " + label,
           kTitle);
    return false;
  }
  return true;
}

}  // namespace

void ElementCheckElement(Suite& p, const SampleRecord& sample) {
  RunProcedure(p, kTitle, [&] {
    if (!ElementSymbolsAreLegal(p, sample)) return;

    const int16_t edsCount = ElementGetEDSElements(p, sample);
    if (p.ErrorFlag) return;
    // The result can be dropped because the warning has been given inside. With EDS channels only,
    // AnalyzedCount is 0, the loop there runs no times and the sample passes.
    if (edsCount > 0 || sample.AnalyzedCount > 0) {
      LineSymbolsAreLegal(p, sample);
      return;
    }

    const std::string label = TypeLoadString(p, sample);
    if (p.ErrorFlag) return;
    p.Warn("No analyzed elements have been entered for sample " + label, kTitle);
  });
}

int16_t ElementGetEDSElements(Suite& p, const SampleRecord& sample) {
  return RunProcedure(p, "ElementGetEDSElements", int16_t{0}, [&] {
    int16_t count = 0;
    // With 3 analysed channels of 5, only the flags of channels 4 and 5 are looked at; any nonzero
    // flag counts.
    for (int i = sample.AnalyzedCount + 1; i <= sample.ChannelCount; ++i)
      if (sample.EdsFlags[i] != 0) ++count;
    return count;
  });
}

std::string TypeLoadString(Suite& p, const SampleRecord& sample) {
  return RunProcedure(p, "TypeLoadString", std::string(), [&]() -> std::string {
    const std::string number = FormatText(sample.SampleNumber, TextField4);
    // Tested before the type, so a sample without a set is labelled "St" even if its type is 2 or
    // 3.
    if (sample.SetNumber <= 0) return "St " + number + " " + sample.SampleName;
    switch (sample.SampleType) {
      case 1:
        return "St " + number + " Set " + FormatText(sample.SetNumber, TextField3) + " " + sample.SampleName;
      case 2:
        return "Un " + number + " " + sample.SampleName;
      case 3:
        return "Wa " + number + " " + sample.SampleName;
      // With a set number but another type the label is empty, and the name is left out too.
      default:
        return {};
    }
  });
}

}  // namespace vexal
