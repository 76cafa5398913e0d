#include "core/absorb/compound_mac.h"

#include <cmath>
#include <exception>
#include <limits>

#include "core/absorb/mac30_model.h"
#include "core/absorb/macjta_model.h"
#include "core/absorb/mcmaster_model.h"
#include "core/absorb/no_value.h"
#include "core/misc/strings.h"

namespace vexal {

std::string CompoundNotCovered(const ElementTables& elements, const Compound& c, const MethodInfo& method) {
  if (c.constituents.empty()) return "No absorber";
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    std::string reason = AbsorberNotCovered(method, z, TrimBlanks(elements.ElementFormulaSymbols[z]));
    if (!reason.empty()) return reason;
  }
  return {};
}

CompoundMethod CompoundMethod::Prepare(const MethodTables& tables, const Compound& c, int16_t method) {
  const ElementTables& elements = *tables.elements;
  std::vector<Part> parts;
  for (const Constituent& part : c.constituents)
    parts.push_back({part.atomicNumber, part.massFraction,
                     std::string(TrimBlanks(elements.ElementFormulaSymbols[part.atomicNumber]))});
  CompoundMethod prepared(method, std::move(parts));

  const MethodInfo* info = FindMethod(method);
  if (info == nullptr) {
    prepared.noValue_ = "No MAC method " + std::to_string(method);
    return prepared;
  }
  prepared.noValue_ = CompoundNotCovered(elements, c, *info);
  if (!prepared.noValue_.empty()) return prepared;

  const int reference = ReferenceIndex(method);
  const ReferenceTable* referenceTable =
      reference < 0 ? nullptr : tables.references[static_cast<std::size_t>(reference)];
  const bool read = (method == kMcMaster && tables.mcmaster != nullptr) ||
                    (method == kMac30 && tables.mac30Edges != nullptr) ||
                    (method == kMacJta && tables.jtaEdges != nullptr) || referenceTable != nullptr;
  if (!read) {
    prepared.noValue_ = "The " + std::string(info->name) + " data file could not be read";
    return prepared;
  }
  for (const Part& part : prepared.parts_) {
    const int16_t z = part.atomicNumber;
    if (method == kMcMaster) prepared.mcmaster_.push_back((*tables.mcmaster)[z]);
    if (method == kMac30) prepared.mac30_.emplace_back(z, elements.AtomicWeights[z], (*tables.mac30Edges)[z]);
    if (method == kMacJta) prepared.jta_.emplace_back(z, (*tables.jtaEdges)[z]);
    if (referenceTable != nullptr) {
      const ReferenceElement& element = (*referenceTable)[z];
      if (element.curves.empty()) {
        prepared.noValue_ = std::string(info->name) + " has no data for " + part.symbol;
        return prepared;
      }
      prepared.reference_.push_back(&element);
    }
  }
  return prepared;
}

MethodMac CompoundMethod::At(float energyKeV) const { return AtEach({&energyKeV, 1}).front(); }

// The reasons met so far, each once: energies point into it by index.
int16_t CompoundMethod::Evaluation::Reason(std::string text) {
  for (std::size_t k = 0; k < reasons.size(); ++k)
    if (reasons[k] == text) return static_cast<int16_t>(k);
  reasons.push_back(std::move(text));
  return static_cast<int16_t>(reasons.size() - 1);
}

template <class ElementMac>
void CompoundMethod::AddParts(Evaluation& ev, ElementMac mac) const {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const double w = parts_[i].massFraction;
    for (std::size_t j = 0; j < ev.sums.size(); ++j) {
      if (ev.reasonOf[j] != kHasValue) continue;
      try {
        MacValue m;
        if (!mac(i, j, m)) {
          const MethodInfo& info = *FindMethod(method_);
          ev.reasonOf[j] = ev.Reason(method_ == kMac30 ? FallsBelowZero(info, parts_[i].symbol)
                                                        : NotTabulated(info, parts_[i].symbol));
          continue;
        }
        std::array<double, 4>& sum = ev.sums[j];
        sum[0] += w * m.photo;
        sum[1] += w * m.coherent;
        sum[2] += w * m.incoherent;
        sum[3] += w * m.total;
      } catch (const std::exception& e) {
        ev.reasonOf[j] =
            ev.Reason(std::string(FindMethod(method_)->name) + " fails for " + parts_[i].symbol + ": " + e.what());
      }
    }
  }
}

CompoundMethod::Evaluation CompoundMethod::Evaluate(std::span<const float> energiesKeV) const {
  const std::size_t n = energiesKeV.size();
  // The sums are kept in double precision until the end; an energy without a
  // value holds the index of its reason.
  Evaluation ev;
  ev.sums.assign(n, {});
  ev.reasonOf.assign(n, kHasValue);
  const MethodInfo* info = FindMethod(method_);
  const bool covered = noValue_.empty() && info != nullptr;
  for (std::size_t j = 0; j < n; ++j) {
    const float e = energiesKeV[j];
    if (!(e > 0.0f) || !std::isfinite(e))
      ev.reasonOf[j] = ev.Reason("No value at an energy that is not above 0");
    else if (!covered)
      ev.reasonOf[j] = ev.Reason(noValue_);
    else if (e < info->lowestKeV || e > info->highestKeV)
      ev.reasonOf[j] = ev.Reason(EnergyNotCovered(*info, e));
  }

  // What every element takes alike at an energy is worked out once per energy:
  // McMaster's log of the energy, MAC30's and MACJTA's wavelengths, the
  // references' log of the energy in double precision.
  std::vector<double> perEnergy(n);
  for (std::size_t j = 0; j < n; ++j) {
    if (ev.reasonOf[j] != kHasValue) continue;
    const float e = energiesKeV[j];
    if (method_ == kMcMaster) perEnergy[j] = McMasterLogEnergy(e);
    if (method_ == kMac30) perEnergy[j] = Mac30Wavelength(static_cast<double>(e) * 1000.0);
    if (method_ == kMacJta) perEnergy[j] = JtaWavelength(e);
    if (!reference_.empty()) perEnergy[j] = std::log(static_cast<double>(e));
  }

  if (method_ == kMcMaster)
    AddParts(ev, [&](std::size_t i, std::size_t j, MacValue& m) {
      m = McMasterFits(mcmaster_[i], parts_[i].atomicNumber, energiesKeV[j], static_cast<float>(perEnergy[j]));
      return true;
    });
  if (method_ == kMac30)
    AddParts(ev, [&](std::size_t i, std::size_t j, MacValue& m) {
      // eV, as AbsorbGetMAC30 takes it
      const std::optional<float> mac = mac30_[i].Mac(static_cast<double>(energiesKeV[j]) * 1000.0, perEnergy[j]);
      m.total = mac.value_or(0.0f);
      return mac.has_value();
    });
  if (method_ == kMacJta)
    AddParts(ev, [&](std::size_t i, std::size_t j, MacValue& m) {
      m.total = jta_[i].Mac(energiesKeV[j], perEnergy[j]);
      return true;
    });
  if (!reference_.empty())
    AddParts(ev, [&](std::size_t i, std::size_t j, MacValue& m) {
      const std::optional<MacValue> mac = reference_[i]->At(perEnergy[j]);
      if (mac) m = *mac;
      return mac.has_value();
    });
  return ev;
}

std::vector<MethodMac> CompoundMethod::AtEach(std::span<const float> energiesKeV) const {
  const Evaluation ev = Evaluate(energiesKeV);
  std::vector<MethodMac> macs(energiesKeV.size());
  for (std::size_t j = 0; j < macs.size(); ++j) {
    if (ev.reasonOf[j] != kHasValue) {
      macs[j].noValue = ev.reasons[static_cast<std::size_t>(ev.reasonOf[j])];
      continue;
    }
    const std::array<double, 4>& sum = ev.sums[j];
    macs[j].value = MacValue{static_cast<float>(sum[0]), static_cast<float>(sum[1]), static_cast<float>(sum[2]),
                             static_cast<float>(sum[3])};
  }
  return macs;
}

void CompoundMethod::TotalsAt(std::span<const float> energiesKeV, std::span<float> totals) const {
  const Evaluation ev = Evaluate(energiesKeV);
  for (std::size_t j = 0; j < totals.size() && j < energiesKeV.size(); ++j)
    totals[j] = ev.reasonOf[j] == kHasValue ? static_cast<float>(ev.sums[j][3]) : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace vexal
