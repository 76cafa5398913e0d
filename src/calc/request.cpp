#include "calc/request.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "calc/comparison.h"
#include "calc/measured.h"
#include "calc/method_data.h"
#include "core/absorb/methods.h"
#include "core/absorb/no_value.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "element/element_arrays.h"
#include "element/element_check.h"
#include "element/xray_check.h"
#include "init/list_parsing.h"
#include "io/log.h"
#include "program.h"

namespace vexal {
namespace {

// Hydrogen and helium have no X-ray line data, so a request for them would be
// calculated at a stale or zero energy: refuse it instead.
bool EmitsNoXrays(int16_t atomicNumber) { return atomicNumber == 1 || atomicNumber == 2; }

const std::string kBlankCell(9, ' ');  // a cell of the grid fitted into nine characters, empty

std::string JoinRow(const std::array<std::string, kGridColumns>& row) {
  std::string line;
  for (const auto& cell : row) line += cell;
  return line;
}

// The checks a MAC request and a line-energy request share, on a sample whose
// channel 1 holds the emitter and its line (and channel 2 the absorber when
// `withAbsorber`): empty entries, legal symbols, the element arrays, and the
// line and its overvoltage.
void CheckEmitterSample(Program& p, SampleRecord& s, bool withAbsorber) {
  s.CationCount[1] = s.CationCount[2] = 1;
  s.OxygenCount[1] = s.OxygenCount[2] = 0;

  // Blanks are not empty here: they are refused later as an illegal symbol.
  if (s.ElementSymbol[1].empty()) return p.Warn("No emitting element was entered", "VexalCheckMAC");
  if (s.XraySymbol[1].empty()) return p.Warn("No emitting x-ray was entered", "VexalCheckMAC");
  if (withAbsorber && s.ElementSymbol[2].empty()) return p.Warn("No absorbing element was entered", "VexalCheckMAC");

  s.AnalyzedCount = 1;
  s.ChannelCount = withAbsorber ? 2 : 1;

  ElementCheckElement(p, s);
  if (p.ErrorFlag) return;
  ElementLoadArrays(p, s);
  if (p.ErrorFlag) return;
  if (EmitsNoXrays(s.AtomicNumber[1]))
    return p.Warn("No x-ray lines are available for emitting element " + s.ElementSymbol[1], "VexalCheckMAC");
  ElementCheckXray(p, 1, s);
}

// The other methods whose data and published range cover the absorber at the
// energy and whose value there agrees with the recommended one within its
// uncertainty (any, without a recommended value).
std::string Advice(Program& p, const MethodInfo& method, int16_t absorber, std::string_view symbol, float energyKeV,
                   const std::optional<Recommendation>& recommended) {
  std::vector<std::string_view> others;
  bool covered = false;
  for (const MethodInfo& other : kCalculatorMethods) {
    if (other.method == method.method || !AbsorberNotCovered(other, absorber, symbol).empty() ||
        !EnergyNotCovered(other, energyKeV).empty())
      continue;
    covered = true;
    if (recommended) {
      VexalLoadMethodData(p, other.method);
      if (p.ErrorFlag) return "";
      const std::optional<double> total =
          ElementMacAt(LoadedMethodTables(p), other.method, absorber, energyKeV).Total();
      if (!total || std::fabs(*total / recommended->mac - 1.0) * 100.0 > recommended->uncertaintyPercent) continue;
    }
    others.push_back(other.name);
  }
  if (others.empty())
    return covered ? "no other method agrees with the recommended value here" : "no other method covers it";
  std::string names(others.front());
  for (std::size_t i = 1; i < others.size(); ++i) names += (i + 1 == others.size() ? " or " : ", ") + std::string(others[i]);
  return "choose " + names + " in the Method menu";
}

}  // namespace

std::string NoValueNote(Program& p, const SampleRecord& request, float energyKeV,
                        const std::optional<Recommendation>& recommended) {
  const std::optional<MacMethod> method = MethodOfNumber(p.calc.MACMethod);
  if (!method) return "No MAC method " + std::to_string(p.calc.MACMethod);
  const MethodInfo& info = Row(*method);
  const int16_t absorber = request.AtomicNumber[2];
  const std::string_view symbol = TrimBlanks(p.elements.ElementFormulaSymbols[absorber]);
  // The core's reason; where its model has a value, the procedure gave none
  // by a rule of its own about the emitter's line.
  std::string reason = ElementMacAt(LoadedMethodTables(p), *method, absorber, energyKeV).noValue;
  if (reason.empty()) reason = std::string(info.name) + " gives no value here";
  // The line is named with its own energy, also for a range's energy beside it.
  const float lineEnergyKeV = request.LineEnergy[1] / 1000.0f;  // eV to keV
  const std::string energy(TrimBlanks(FormatNumber(lineEnergyKeV, Fixed8x4)));
  return reason + " (" + request.ElementSymbol[1] + " " + request.XraySymbol[1] + ", " + energy +
         " keV): " + Advice(p, info, absorber, symbol, energyKeV, recommended);
}

void LogRecommended(Program& p, const std::optional<Recommendation>& recommended, float total, bool offOnly) {
  if (!recommended) return;
  if (!offOnly) IOWriteLog(p, "Recommended: " + RecommendedText(*recommended));
  const std::optional<MacMethod> method = MethodOfNumber(p.calc.MACMethod);
  if (p.ErrorFlag || total == 0.0f || !method) return;
  if (const std::string off = OffRecommendedNote(Row(*method).name, total, *recommended); !off.empty())
    IOWriteLog(p, off);
}

void VexalCheckMAC(Program& p, const MacRequest& request) {
  RunProcedure(p, "VexalCheckMAC", [&] {
    SampleRecord& s = p.calc.MacSample[1];
    s.ElementSymbol[1] = request.element;
    s.XraySymbol[1] = request.xray;
    s.ElementSymbol[2] = request.absorber;

    const double kiloVolts = LeadingNumber(request.keV);
    if (std::fabs(kiloVolts) > std::numeric_limits<float>::max()) throw std::overflow_error("Overflow");
    p.settings.DefaultKiloVolts = static_cast<float>(kiloVolts);
    s.SampleKiloVolts = p.settings.DefaultKiloVolts;
    s.ElementKiloVolts[1] = p.settings.DefaultKiloVolts;
    s.TakeoffAngle = p.settings.DefaultTakeoff;
    s.ElementTakeoff[1] = p.settings.DefaultTakeoff;

    CheckEmitterSample(p, s, true);
  });
}

float VexalLineEnergy(Program& p, std::string_view element, std::string_view xray) {
  return RunProcedure(p, "VexalLineEnergy", 0.0f, [&] {
    SampleRecord s;
    s.ElementSymbol[1] = element;
    s.XraySymbol[1] = xray;
    s.SampleKiloVolts = s.ElementKiloVolts[1] = p.settings.DefaultKiloVolts;
    s.TakeoffAngle = s.ElementTakeoff[1] = p.settings.DefaultTakeoff;
    CheckEmitterSample(p, s, false);
    return p.ErrorFlag ? 0.0f : s.LineEnergy[1] / 1000.0f;  // eV to keV
  });
}

void VexalGetMAC(Program& p, float& energy, float& photo, float& coherent, float& incoherent, float& total) {
  RunProcedure(p, "VexalGetMAC", [&] {
    Calculator& c = p.calc;
    const SampleRecord& s = c.MacSample[1];
    const int16_t absorber = s.AtomicNumber[2];

    if (c.MACMethod == kMACMethodMcMaster) AbsorbGetMAC(p, absorber, energy, photo, coherent, incoherent, total);

    // McMaster's file is read by AbsorbGetMAC itself, only when a fit is used.
    if (c.MACMethod != kMACMethodMcMaster) {
      VexalLoadMethodData(p, *MethodOfNumber(c.MACMethod));
      if (p.ErrorFlag) return;
    }

    // The emitter and its line matter only when no energy is given.
    const int16_t emitter = energy == 0.0f ? s.AtomicNumber[1] : int16_t{0};
    const int16_t line = energy == 0.0f ? s.XrayLineNumber[1] : int16_t{0};

    if (c.MACMethod == kMACMethodMAC30)
      total = AbsorbGetMAC30(p, energy, absorber, emitter, line, c.Mac30Emission, c.Mac30Edges);
    if (c.MACMethod == kMACMethodMACJTA)
      total = AbsorbGetMACJTA(p, energy, absorber, emitter, line, c.JtaEmission, c.JtaEdges);
  });
}

void VexalCalculate(Program& p, const MacRequest& request) {
  RunProcedure(p, "VexalCalculate", [&] {
    VexalCheckMAC(p, request);
    if (p.ErrorFlag) return;

    const SampleRecord& s = p.calc.MacSample[1];
    float energy = s.LineEnergy[1] / 1000.0f;  // eV to keV
    float photo = 0.0f, coherent = 0.0f, incoherent = 0.0f, total = 0.0f;
    VexalGetMAC(p, energy, photo, coherent, incoherent, total);
    if (p.ErrorFlag) return;

    // A method gives no value as a total of 0, and only McMaster gives the
    // parts: cells without a value stay blank, never a 0 passed off as a MAC.
    const bool hasValue = total != 0.0f;
    const std::optional<MacMethod> method = MethodOfNumber(p.calc.MACMethod);
    const bool hasParts = hasValue && method && Row(*method).givesParts;
    const auto mac = [](bool shown, float value) { return shown ? FitNumber(value, Sci2, TextField9) : kBlankCell; };
    auto& result = p.calc.Grid1[1];
    result[0] = FormatText(s.ElementSymbol[1], TextField9);
    result[1] = FormatText(s.XraySymbol[1], TextField9);
    result[2] = FormatText(s.ElementSymbol[2], TextField9);
    result[3] = FitNumber(energy, Fixed8x4, TextField9);
    result[4] = mac(hasParts, photo);
    result[5] = mac(hasParts, coherent);
    result[6] = mac(hasParts, incoherent);
    result[7] = mac(hasValue, total);

    IOWriteLog(p, JoinRow(p.calc.Grid1[0]));
    if (p.ErrorFlag) return;
    IOWriteLog(p, JoinRow(result));
    if (p.ErrorFlag) return;
    // What the analyst or the literature measured for this pair, what Vexal
    // recommends, and whether the method is far from it.
    const Compound absorber{s.ElementSymbol[2], {{s.AtomicNumber[2], 1.0}}};
    std::size_t more = 0;
    const std::vector<MeasuredMac> measured =
        VexalMeasuredFor(p, s.ElementSymbol[1], s.XraySymbol[1], absorber, &more);
    const std::optional<Recommendation> recommended = VexalRecommendation(p, absorber, energy, measured);
    if (p.ErrorFlag) return;
    if (!hasValue) {
      const std::string note = NoValueNote(p, s, energy, recommended);
      if (p.ErrorFlag) return;
      IOWriteLog(p, note);
      if (p.ErrorFlag) return;
    }
    for (const MeasuredMac& m : measured) {
      IOWriteLog(p, "Measured: " + MeasuredText(m));
      if (p.ErrorFlag) return;
    }
    if (more > 0) IOWriteLog(p, MoreRecordsText(more));
    if (p.ErrorFlag) return;
    LogRecommended(p, recommended, total);
  });
}

}  // namespace vexal
