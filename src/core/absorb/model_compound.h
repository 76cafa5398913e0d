// The MAC of a compound by one model, written once for every model: the
// mass-fraction-weighted sum of its elements' MACs. Each energy's point is
// worked out once for all the elements; each element's MACs are taken over
// all the energies before the next element's. The sums are kept in double
// precision, in order of atomic number, and rounded to single at the end.
// Energies in keV, MACs in cm²/g.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/absorb/compound.h"
#include "core/absorb/mac_model.h"
#include "core/absorb/mac_value.h"
#include "core/absorb/methods.h"
#include "core/absorb/no_value.h"

namespace vexal {

// An element of a compound as the sums take it.
struct CompoundPart {
  int16_t atomicNumber;
  double massFraction;
  std::string symbol;  // as written in formulas
};

// The compound's elements, in order of atomic number.
std::vector<CompoundPart> CompoundParts(const ElementTables& elements, const Compound& c);

// The weighted sums at each energy, part by part (photo, coherent,
// incoherent, total), or the index of its reason among `reasons`, each
// reason held once. The sums of an energy without a value mean nothing.
struct CompoundSums {
  static constexpr int16_t kHasValue = -1;
  enum Part : uint8_t { kPhoto, kCoherent, kIncoherent, kTotal };
  // What a caller takes: the four parts, or the totals alone (the parts'
  // sums are then left empty, and not added up).
  enum class Sums : uint8_t { kParts, kTotals };

  std::array<std::vector<double>, 4> sums;  // by Part, each over the energies
  std::vector<int16_t> reasonOf;            // kHasValue, or an index into reasons
  std::vector<std::string> reasons;
  Sums what = Sums::kParts;

  // The sums at `energiesKeV` before any element is added: an energy not
  // above 0 (or not finite) has no value; every energy has `noValue` where it
  // is set; an energy outside the row's range has that reason.
  static CompoundSums Start(const MethodInfo& row, const std::string& noValue, std::span<const float> energiesKeV,
                            Sums what = Sums::kParts);

  std::size_t Size() const { return reasonOf.size(); }
  bool TotalsOnly() const { return what == Sums::kTotals; }
  // The index of `text` among the reasons, added when new.
  int16_t Reason(std::string text);
  bool HasValue(std::size_t j) const { return reasonOf[j] == kHasValue; }
  // Adds w times each MAC of `macs` to the energies from `from` on.
  void Add(std::size_t from, double w, std::span<const MacValue> macs);

  // Each energy's MAC, rounded to single precision, or its reason, into
  // `macs` (of the same size); the sums must hold the parts.
  void Macs(std::span<MethodMac> macs) const;
  // The totals alone, NaN where there is no value.
  void Totals(std::span<float> totals) const;
};

template <MacModel M>
class ModelCompound {
 public:
  // The compound's parts prepared by `model`, the method's `row` giving its
  // name and range; none, with the reason "MAC30 has no data for Fm", when
  // the model does not cover one of them.
  static std::pair<std::optional<ModelCompound>, std::string> Prepare(const M& model, const MethodInfo& row,
                                                                      std::vector<CompoundPart> parts) {
    std::vector<typename M::Absorber> absorbers;
    absorbers.reserve(parts.size());
    for (const CompoundPart& part : parts) {
      std::optional<typename M::Absorber> absorber = model.Prepare(part.atomicNumber);
      if (!absorber) return {std::nullopt, NoDataFor(row, part.symbol)};
      absorbers.push_back(std::move(*absorber));
    }
    return {ModelCompound(row, std::move(parts), std::move(absorbers)), {}};
  }

  // The sums at `energiesKeV`: the parts, or the totals alone.
  CompoundSums Evaluate(std::span<const float> energiesKeV, CompoundSums::Sums what = CompoundSums::Sums::kParts) const {
    CompoundSums s = CompoundSums::Start(*row_, {}, energiesKeV, what);
    // PointsAt writes every point: none is set first.
    const std::size_t n = energiesKeV.size();
    const auto storage = std::make_unique_for_overwrite<typename M::Point[]>(n);
    const std::span<typename M::Point> points(storage.get(), n);
    PointsAt<M>(energiesKeV, points, [&](std::size_t j) { return !s.HasValue(j); });
    for (std::size_t i = 0; i < parts_.size(); ++i) AddPart(s, parts_[i], absorbers_[i], points);
    return s;
  }

 private:
  ModelCompound(const MethodInfo& row, std::vector<CompoundPart> parts, std::vector<typename M::Absorber> absorbers)
      : row_(&row), parts_(std::move(parts)), absorbers_(std::move(absorbers)) {}

  // Adds one part's weighted MACs to the energies that still have a value;
  // gives the others their reason where the part has none or its arithmetic fails.
  void AddPart(CompoundSums& s, const CompoundPart& part, const typename M::Absorber& absorber,
               std::span<const typename M::Point> points) const {
    const double w = part.massFraction;
    auto&& walker = WalkerOf(absorber);
    int16_t notCovered = CompoundSums::kHasValue;  // the part's reason, worded at its first point
    EachMac(
        walker, points, [&](std::size_t j) { return !s.HasValue(j); },
        [&](std::size_t from, std::span<const MacValue> macs) { s.Add(from, w, macs); },
        [&](std::size_t j, const std::optional<MacValue>& m) {
          if (m) {
            s.Add(j, w, {&*m, 1});
            return;
          }
          if (notCovered == CompoundSums::kHasValue)
            notCovered = s.Reason(PointNotCovered(*row_, M::kPointNoValue, part.symbol));
          s.reasonOf[j] = notCovered;
        },
        [&](std::size_t j, const std::exception& e) { s.reasonOf[j] = s.Reason(FailsFor(*row_, part.symbol, e)); });
  }

  const MethodInfo* row_;
  std::vector<CompoundPart> parts_;
  std::vector<typename M::Absorber> absorbers_;
};

}  // namespace vexal
