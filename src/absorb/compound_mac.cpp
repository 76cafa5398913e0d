/*
 * Gives a compound's MAC as the sum of its elements' MACs weighted by mass fraction, at one energy
 * or many. Prepare picks the chosen method's data for each constituent once; AtEach then evaluates
 * that data at each energy through AddParts, and At is the same path for one energy. Failures
 * travel as text: an empty reason means a value can still be computed, a filled one stops further
 * work. The prepared object keeps pointers into the reference tables, so those must outlive it.
 */
#include "absorb/compound_mac.h"

#include <cmath>
#include <exception>

#include "absorb/mac30_model.h"
#include "absorb/macjta_model.h"
#include "absorb/mcmaster_model.h"
#include "absorb/no_value.h"
#include "misc/strings.h"

namespace vexal {

// Returns the first refusal in constituent order, or an empty string when the method covers them
// all. An empty compound is refused here because its sums would otherwise come out as a plausible
// MAC of 0.
std::string CompoundNotCovered(const ElementTables& elements, const Compound& c, const MethodInfo& method) {
  if (c.constituents.empty()) return "No absorber";
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    std::string reason = AbsorberNotCovered(method, z, TrimBlanks(elements.ElementFormulaSymbols[z]));
    if (!reason.empty()) return reason;
  }
  return {};
}

// Does not report failure to its caller directly: the reason is stored in noValue_, and AtEach
// copies it to each valid energy. tables.elements must not be null.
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
  // Only the chosen method's own table matters; another method's missing table does not block this
  // one.
  const bool read = (method == kMcMaster && tables.mcmaster != nullptr) ||
                    (method == kMac30 && tables.mac30Edges != nullptr) ||
                    (method == kMacJta && tables.jtaEdges != nullptr) || referenceTable != nullptr;
  if (!read) {
    prepared.noValue_ = "The " + std::string(info->name) + " data file could not be read";
    return prepared;
  }
  // One entry is appended per part, in the order of parts_, so the same index i later selects both
  // the part and its data.
  for (const Part& part : prepared.parts_) {
    const int16_t z = part.atomicNumber;
    if (method == kMcMaster) prepared.mcmaster_.push_back((*tables.mcmaster)[z]);
    if (method == kMac30) prepared.mac30_.emplace_back(z, elements.AtomicWeights[z], (*tables.mac30Edges)[z]);
    if (method == kMacJta) prepared.jta_.emplace_back(z, (*tables.jtaEdges)[z]);
    if (referenceTable != nullptr) {
      const ReferenceElement& element = (*referenceTable)[z];
      if (element.curves.empty()) {
        prepared.noValue_ = std::string(info->name) + " has no data for " + part.symbol;
        // reference_ may be shorter than parts_ here. AtEach does not index past its end, because
        // noValue_ gives every energy a reason and AddParts skips those.
        return prepared;
      }
      prepared.reference_.push_back(&element);
    }
  }
  return prepared;
}

MethodMac CompoundMethod::At(float energyKeV) const { return AtEach({&energyKeV, 1}).front(); }

// Adds each part's share to the sums. With fractions 0.7 and 0.3 and totals of 100 and 20, sum[3]
// becomes 70 + 6 = 76. The fractions are not normalised here, so they must already sum to 1. The
// first part without a value sets the energy's reason, and later parts skip that energy.
template <class ElementMac>
void CompoundMethod::AddParts(std::vector<MethodMac>& macs, std::vector<std::array<double, 4>>& sums,
                              ElementMac mac) const {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const double w = parts_[i].massFraction;
    for (std::size_t j = 0; j < macs.size(); ++j) {
      std::string& reason = macs[j].noValue;
      if (!reason.empty()) continue;
      // Caught per part and energy, so an exception costs only this energy and the others go on.
      try {
        MacValue m;
        if (!mac(i, j, m)) {
          const MethodInfo& info = *FindMethod(method_);
          reason = method_ == kMac30 ? FallsBelowZero(info, parts_[i].symbol) : NotTabulated(info, parts_[i].symbol);
          continue;
        }
        std::array<double, 4>& sum = sums[j];
        sum[0] += w * m.photo;
        sum[1] += w * m.coherent;
        sum[2] += w * m.incoherent;
        sum[3] += w * m.total;
      } catch (const std::exception& e) {
        reason = std::string(FindMethod(method_)->name) + " fails for " + parts_[i].symbol + ": " + e.what();
      }
    }
  }
}

std::vector<MethodMac> CompoundMethod::AtEach(std::span<const float> energiesKeV) const {
  const std::size_t n = energiesKeV.size();
  // Each energy's reason for no value goes straight into its result; the sums
  // are kept in double precision until the end.
  std::vector<MethodMac> macs(n);
  const MethodInfo* info = FindMethod(method_);
  for (std::size_t j = 0; j < n; ++j) {
    const float e = energiesKeV[j];
    // The negated comparison also catches NaN, which a plain e <= 0 would let through.
    if (!(e > 0.0f) || !std::isfinite(e))
      macs[j].noValue = "No value at an energy that is not above 0";
    else if (!noValue_.empty() || info == nullptr)
      macs[j].noValue = noValue_;
    else
      macs[j].noValue = EnergyNotCovered(*info, e);
  }

  // What every element takes alike at an energy is worked out once per energy:
  // McMaster's log of the energy, MAC30's and MACJTA's wavelengths, the
  // references' log of the energy in double precision.
  std::vector<double> perEnergy(n);
  for (std::size_t j = 0; j < n; ++j) {
    // Must follow the checks above: it keeps zero and negative energies away from the logarithms
    // and wavelengths.
    if (!macs[j].noValue.empty()) continue;
    const float e = energiesKeV[j];
    if (method_ == kMcMaster) perEnergy[j] = McMasterLogEnergy(e);
    if (method_ == kMac30) perEnergy[j] = Mac30Wavelength(static_cast<double>(e) * 1000.0);
    if (method_ == kMacJta) perEnergy[j] = JtaWavelength(e);
    if (!reference_.empty()) perEnergy[j] = std::log(static_cast<double>(e));
  }

  // Value-initialised, so each sum starts at 0.
  std::vector<std::array<double, 4>> sums(n);
  if (method_ == kMcMaster)
    AddParts(macs, sums, [&](std::size_t i, std::size_t j, MacValue& m) {
      m = McMasterFits(mcmaster_[i], parts_[i].atomicNumber, energiesKeV[j], static_cast<float>(perEnergy[j]));
      return true;
    });
  if (method_ == kMac30)
    AddParts(macs, sums, [&](std::size_t i, std::size_t j, MacValue& m) {
      // eV, as AbsorbGetMAC30 takes it
      const std::optional<float> mac = mac30_[i].Mac(static_cast<double>(energiesKeV[j]) * 1000.0, perEnergy[j]);
      // The 0 is a mere filler: returning false makes AddParts record a reason instead of adding
      // it.
      m.total = mac.value_or(0.0f);
      return mac.has_value();
    });
  if (method_ == kMacJta)
    AddParts(macs, sums, [&](std::size_t i, std::size_t j, MacValue& m) {
      m.total = jta_[i].Mac(energiesKeV[j], perEnergy[j]);
      return true;
    });

  if (!reference_.empty())
    AddParts(macs, sums, [&](std::size_t i, std::size_t j, MacValue& m) {
      const std::optional<MacValue> mac = reference_[i]->At(perEnergy[j]);
      if (mac) m = *mac;
      return mac.has_value();
    });

  for (std::size_t j = 0; j < n; ++j) {
    // A sum left incomplete by a failing part is dropped here, so the result carries the reason
    // and no partial value.
    if (!macs[j].noValue.empty()) continue;
    const std::array<double, 4>& sum = sums[j];
    macs[j].value = MacValue{static_cast<float>(sum[0]), static_cast<float>(sum[1]), static_cast<float>(sum[2]),
                             static_cast<float>(sum[3])};
  }
  return macs;
}

}  // namespace vexal
