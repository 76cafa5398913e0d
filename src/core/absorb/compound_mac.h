// The MAC of a compound: the mass-fraction-weighted sum of its elements'
// MACs by one method. Energies in keV, results in cm²/g.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/absorb/compound.h"
#include "core/absorb/mac_model.h"
#include "core/absorb/mac_value.h"
#include "core/absorb/method_tables.h"
#include "core/absorb/methods.h"
#include "core/absorb/model_compound.h"

namespace vexal {

// One method's or reference's MACs of one compound at many energies: the
// ranges checked and each element's coefficients worked out once. Each
// element's MAC is what its model gives (mac_model.h): what the method's own
// procedure gives (AbsorbGetMAC, AbsorbGetMAC30, AbsorbGetMACJTA), bit for
// bit, or the reference's curves. Written once for every model: each
// energy's point is worked out once for all the elements. The weighted sums
// are taken in double precision in order of atomic number, then rounded to single; the McMaster
// total is the weighted sum of the elements' totals. "No value", with its
// reason, never a 0 passed off as a MAC, when any constituent has none:
//   - an energy outside the range the method's publication covers (its row
//     of kMethods: "McMaster has no value below 1 keV", "MAC30 has no value
//     above 30 keV");
//   - McMaster for an UnfitAbsorbers member ("McMaster has no fit for Po");
//   - MAC30 beyond kMac30Elements, MACJTA beyond kJtaElements, a reference
//     beyond its last element or without that element's curves ("MAC30 has
//     no data for Fm"), all known before any energy;
//   - a reference outside an element's tabulated energies ("Elam has no
//     value for Fe at this energy");
//   - MAC30 where its formula falls below zero, where AbsorbGetMAC30 gives 0
//     ("MAC30 falls below zero for U at this energy");
//   - an energy not above 0, or arithmetic that fails ("MAC30 fails for U:
//     Overflow"), which AbsorbGetMAC30 and the others report in a box;
//   - the method's tables missing ("The MAC30 data file could not be read").
// Pure: it reads no file, logs, shows and sets nothing, and one prepared
// compound may be used from many threads at once.
class CompoundMethod {
 public:
  // A call takes its energies in pieces of at most kPiece, each through
  // every element before the next piece, so that a piece's sums stay in
  // the processor's caches. From kSpreadFrom energies up the pieces are
  // spread over the cores (below, starting the other threads costs more than
  // they save).
  static constexpr std::size_t kPiece = 2048;
  static constexpr std::size_t kSpreadFrom = 32768;

  // The compound by `method` over `tables`, whose element tables must be set.
  static CompoundMethod Prepare(const MethodTables& tables, const Compound& c, MacMethod method);

  // The MAC at `energyKeV`; never logs, shows or sets anything. An energy not
  // above 0 has no value; so has a point where a method's arithmetic fails
  // (the reason names the element and the failure).
  MethodMac At(float energyKeV) const;

  // The MACs at each of `energiesKeV`, each what At gives. Each element's MACs
  // are taken over all the energies of a piece before the next element's.
  std::vector<MethodMac> AtEach(std::span<const float> energiesKeV) const;

  // The totals alone at each of `energiesKeV` into `totals` (of the same
  // size), each what AtEach gives, NaN where there is no value: no reason
  // is handed out, for callers that take arrays of numbers.
  void TotalsAt(std::span<const float> energiesKeV, std::span<float> totals) const;

  // Why each of `energiesKeV` has no value, as AtEach words it, without a
  // text per energy: `of[j]` indexes `texts`, -1 where there is a value.
  struct NoValues {
    std::vector<int16_t> of;
    std::vector<std::string> texts;
  };
  NoValues NoValuesAt(std::span<const float> energiesKeV) const;

  MacMethod Method() const { return method_; }

 private:
  template <class Variant>
  struct CompoundsOf;
  template <class... Models>
  struct CompoundsOf<std::variant<Models...>> {
    using type = std::variant<std::monostate, ModelCompound<Models>...>;
  };
  // The compound prepared by the method's model; none where it has no value at any energy.
  using AnyCompound = CompoundsOf<AnyModel>::type;

  explicit CompoundMethod(MacMethod method) : method_(method) {}

  // The sums (`what` of them) at `energiesKeV`, a piece at a time handed to `use` with the
  // index of its first energy: in the calling thread, or from kSpreadFrom
  // energies up over the shared WorkPool, `use` called from its threads.
  void Evaluate(std::span<const float> energiesKeV, CompoundSums::Sums what,
                const std::function<void(std::size_t, const CompoundSums&)>& use) const;
  CompoundSums EvaluatePiece(std::span<const float> energiesKeV, CompoundSums::Sums what) const;

  MacMethod method_;
  std::string noValue_;  // set when no energy has a value
  AnyCompound compound_;
};

// Why `method` has no value for the compound at any energy: no constituent,
// or the first, in order of atomic number, that the method's data do not
// cover; empty when there is none.
std::string CompoundNotCovered(const ElementTables& elements, const Compound& c, const MethodInfo& method);

}  // namespace vexal
