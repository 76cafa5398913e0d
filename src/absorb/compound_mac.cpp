#include "absorb/compound_mac.h"

#include <cmath>
#include <exception>

#include "calc/calculator.h"
#include "calc/method_data.h"
#include "misc/strings.h"
#include "program.h"

namespace vexal {
namespace {

MethodMac NoValue(std::string reason) { return {std::nullopt, std::move(reason)}; }

MethodMac Total(double total) { return {MacValue{0, 0, 0, static_cast<float>(total)}, {}}; }

// The first constituent, in order of atomic number, that the method cannot
// take at any energy; empty when there is none.
std::string Unavailable(const Program& p, const Compound& c, int16_t method) {
  if (c.constituents.empty()) return "No absorber";
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    const std::string symbol(TrimBlanks(p.elements.ElementFormulaSymbols[z]));
    if (method == kMcMaster && IsUnfitAbsorber(z)) return "McMaster has no fit for " + symbol;
    if (method == kMac30 && z > kMac30Elements) return "MAC30 has no data for " + symbol;
    if (method == kMacJta && z > kJtaElements) return "MACJTA has no data for " + symbol;
  }
  return {};
}

}  // namespace

std::optional<CompoundMethod> CompoundMethod::Prepare(Program& p, const Compound& c, int16_t method) {
  std::vector<Part> parts;
  for (const Constituent& part : c.constituents)
    parts.push_back({part.atomicNumber, part.massFraction,
                     std::string(TrimBlanks(p.elements.ElementFormulaSymbols[part.atomicNumber]))});
  CompoundMethod prepared(method, std::move(parts));

  if (MethodName(method) == nullptr) {
    prepared.noValue_ = "No MAC method " + std::to_string(method);
    return prepared;
  }
  prepared.noValue_ = Unavailable(p, c, method);
  if (!prepared.noValue_.empty()) return prepared;

  VexalLoadMethodData(p, method);
  if (p.ErrorFlag) return std::nullopt;

  const Calculator& calc = p.calc;
  for (const Part& part : prepared.parts_) {
    const int16_t z = part.atomicNumber;
    if (method == kMcMaster) prepared.mcmaster_.push_back(p.mcmaster.elements[z]);
    if (method == kMac30) prepared.mac30_.emplace_back(z, p.elements.AtomicWeights[z], calc.Mac30Edges[z]);
    if (method == kMacJta) prepared.jta_.emplace_back(z, calc.JtaEdges[z]);
  }
  return prepared;
}

MethodMac CompoundMethod::At(float energyKeV) const {
  if (!(energyKeV > 0.0f) || !std::isfinite(energyKeV)) return NoValue("No value at an energy that is not above 0");
  if (!noValue_.empty()) return NoValue(noValue_);
  switch (method_) {
    case kMcMaster: return McMasterAt(energyKeV);
    case kMac30: return Mac30At(energyKeV);
    default: return JtaAt(energyKeV);
  }
}

template <class Each>
std::string CompoundMethod::EachPart(Each each) const {
  std::size_t i = 0;
  try {
    for (; i < parts_.size(); ++i)
      if (std::string reason = each(i); !reason.empty()) return reason;
  } catch (const std::exception& e) {
    return std::string(MethodName(method_)) + " fails for " + parts_[i].symbol + ": " + e.what();
  }
  return {};
}

MethodMac CompoundMethod::McMasterAt(float energyKeV) const {
  if (energyKeV < kMcMasterLowestEnergy) return NoValue("McMaster has no value below 1 keV");
  const float x = McMasterLogEnergy(energyKeV);
  double photo = 0, coherent = 0, incoherent = 0, total = 0;
  std::string reason = EachPart([&](std::size_t i) {
    const McMasterMac mac = McMasterFits(mcmaster_[i], parts_[i].atomicNumber, energyKeV, x);
    const double w = parts_[i].massFraction;
    photo += w * mac.photo;
    coherent += w * mac.coherent;
    incoherent += w * mac.incoherent;
    total += w * mac.total;
    return std::string();
  });
  if (!reason.empty()) return NoValue(std::move(reason));
  return {MacValue{static_cast<float>(photo), static_cast<float>(coherent), static_cast<float>(incoherent),
                   static_cast<float>(total)},
          {}};
}

MethodMac CompoundMethod::Mac30At(float energyKeV) const {
  const double a = static_cast<double>(energyKeV) * 1000.0;  // eV, as AbsorbGetMAC30 takes it
  double total = 0;
  std::string reason = EachPart([&](std::size_t i) {
    const std::optional<float> mac = mac30_[i].Mac(a);
    if (!mac) return "MAC30 falls below zero for " + parts_[i].symbol + " at this energy";
    total += parts_[i].massFraction * *mac;
    return std::string();
  });
  if (!reason.empty()) return NoValue(std::move(reason));
  return Total(total);
}

MethodMac CompoundMethod::JtaAt(float energyKeV) const {
  double total = 0;
  std::string reason = EachPart([&](std::size_t i) {
    total += parts_[i].massFraction * jta_[i].Mac(energyKeV);
    return std::string();
  });
  if (!reason.empty()) return NoValue(std::move(reason));
  return Total(total);
}

MethodMac CompoundGetMAC(Program& p, const Compound& c, int16_t method, float energyKeV) {
  return RunProcedure(p, "CompoundGetMAC", NoValue("The MAC could not be calculated"), [&] {
    const std::optional<CompoundMethod> prepared = CompoundMethod::Prepare(p, c, method);
    if (!prepared) return NoValue("The " + std::string(MethodName(method)) + " data file could not be read");
    return prepared->At(energyKeV);
  });
}

}  // namespace vexal
