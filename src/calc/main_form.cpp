/*
 * Supplies the values the main window's controls show and takes its menu choices back into the
 * program's state. VexalLoad copies the element and line symbols, so the element tables must be
 * filled before it runs. The choose and toggle procedures only change state; CurrentMenuMarks must
 * be called again for the menus to show it.
 */
#include "calc/main_form.h"

#include <stdexcept>

#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "program.h"

namespace vexal {

MainFormLists VexalLoad(Program& p) {
  return RunProcedure(p, "VexalLoad", MainFormLists{}, [&] {
    MainFormLists lists;
    const std::span<const std::string> symbols = Symbols(p.elements.ElementSymbols);
    const std::span<const std::string> lines = LineSymbols(p.elements);
    lists.elements.assign(symbols.begin(), symbols.end());
    lists.xrayLines.assign(lines.begin(), lines.end());
    lists.absorbers = lists.elements;
    lists.keV = PlainNumber(p.settings.DefaultKiloVolts);
    lists.headings = GridHeadings();
    // VexalCalculate logs this row above each result, so it must be filled before the first
    // calculation.
    p.calc.Grid1[0] = lists.headings;
    return lists;
  });
}

std::optional<std::string> VexalChange(Program& p, std::string_view elementText, std::string_view xrayText) {
  return RunProcedure(p, "VexalChange", std::optional<std::string>(), [&]() -> std::optional<std::string> {
    const int16_t element = IPOS1(kMaxElements, elementText, Symbols(p.elements.ElementSymbols));
    if (element == 0) return std::nullopt;

    const bool lastRequestElement = elementText == p.calc.MacSample[1].ElementSymbol[1];
    // An empty line box gets the default even for the last request's element; a line already
    // chosen for that element is kept.
    if (!xrayText.empty() && lastRequestElement) return std::nullopt;

    // The default line as the line list spells it.
    const std::string& defaultLine = p.elements.DefaultXrayLines[element];
    const int16_t line = IPOS1(kMaxXrayLines, defaultLine, LineSymbols(p.elements));
    // IPOS1 counts from 1 and gives 0 for no match; a default missing from the line list is then
    // returned as the element table spells it.
    return line == 0 ? defaultLine : p.elements.XrayLineSymbols[line];
  });
}

MenuMarks CurrentMenuMarks(const Program& p) {
  MenuMarks marks;
  if (p.startup.Done) {
    marks.mcMaster = p.calc.MACMethod == kMACMethodMcMaster;
    marks.mac30 = p.calc.MACMethod == kMACMethodMAC30;
    marks.macJta = p.calc.MACMethod == kMACMethodMACJTA;
  }
  marks.debugMode = p.settings.DebugMode;
  marks.extendedFormat = p.settings.ExtendedFormat;
  marks.saveToDiskLog = p.log.DiskLogOpen;
  return marks;
}

void ChooseMethod(Program& p, int16_t method) {
  // VexalGetMAC dereferences the method looked up from this number without a test, so a bad number
  // must not be stored.
  if (method < 0 || method >= kCalculatorMethodCount)
    throw std::out_of_range("No MAC method " + std::to_string(method));
  p.calc.MACMethod = method;
}

void ToggleDebugMode(Program& p) { p.settings.DebugMode = !p.settings.DebugMode; }

void ToggleExtendedFormat(Program& p) { p.settings.ExtendedFormat = !p.settings.ExtendedFormat; }

}  // namespace vexal
