/*
 * Works out a compound's MACs as weighted sums over its elements. Prepare settles once whether the
 * method can serve the compound at all and keeps either a model's compound or the reason there is
 * none. Evaluate then cuts the energies into pieces and hands the sums of each to a callback; At,
 * AtEach, TotalsAt and NoValuesAt differ only in what their callback takes from a piece. A point
 * without a value keeps an index into its piece's reasons, which has to be checked before its sums
 * are used.
 */
#include "core/absorb/compound_mac.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "core/absorb/no_value.h"
#include "core/misc/batch_math.h"
#include "core/misc/work_pool.h"
#include "core/misc/strings.h"

namespace vexal {

// The atomic numbers index the symbol table directly, so they must already be valid.
std::string CompoundNotCovered(const ElementTables& elements, const Compound& c, const MethodInfo& method) {
  if (c.constituents.empty()) return "No absorber";
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    std::string reason = AbsorberNotCovered(method, z, TrimBlanks(elements.ElementFormulaSymbols[z]));
    if (!reason.empty()) return reason;
  }
  return {};
}

std::vector<CompoundPart> CompoundParts(const ElementTables& elements, const Compound& c) {
  std::vector<CompoundPart> parts;
  for (const Constituent& part : c.constituents)
    parts.push_back({part.atomicNumber, part.massFraction,
                     std::string(TrimBlanks(elements.ElementFormulaSymbols[part.atomicNumber]))});
  return parts;
}

namespace {

// Whether every energy lies within the row's range, above 0 and finite: most
// calls' energies do, and that takes one pass of vector compares.
bool AllCovered(const MethodInfo& row, std::span<const float> energiesKeV) {
  // The smallest positive float as lower bound refuses 0 even for a row whose range starts at 0;
  // the largest finite one as upper bound refuses infinity.
  return AllWithin(energiesKeV, std::max(row.lowestKeV, std::numeric_limits<float>::denorm_min()),
                   std::min(row.highestKeV, std::numeric_limits<float>::max()));
}

}  // namespace

// With kTotals only the total's array is allocated and the other arrays stay empty, so later steps
// must not touch them.
CompoundSums CompoundSums::Start(const MethodInfo& row, const std::string& noValue, std::span<const float> energiesKeV,
                                 Sums what) {
  const std::size_t n = energiesKeV.size();
  CompoundSums s;
  s.what = what;
  for (std::size_t part = 0; part < s.sums.size(); ++part)
    if (part == kTotal || what == Sums::kParts) s.sums[part].assign(n, 0.0);
  s.reasonOf.assign(n, kHasValue);
  // A reason that holds for the whole compound must reach every point, so it rules out this
  // shortcut even when all energies are in range.
  if (noValue.empty() && AllCovered(row, energiesKeV)) return s;
  // Each reason is worded once, at its first energy: a point without a value
  // costs no more than one with a value.
  int16_t notAboveZero = kHasValue, none = kHasValue, below = kHasValue, above = kHasValue;
  const auto once = [&s](int16_t& index, auto text) {
    if (index == kHasValue) index = s.Reason(text());
    return index;
  };
  for (std::size_t j = 0; j < n; ++j) {
    const float e = energiesKeV[j];
    // The negated comparison also catches NaN. This test comes first, so such an energy gets its
    // own reason even where the whole compound has none to offer.
    if (!(e > 0.0f) || !std::isfinite(e))
      s.reasonOf[j] = once(notAboveZero, [] { return std::string("No value at an energy that is not above 0"); });
    else if (!noValue.empty())
      s.reasonOf[j] = once(none, [&] { return noValue; });
    else if (e < row.lowestKeV)
      s.reasonOf[j] = once(below, [&] { return EnergyNotCovered(row, e); });
    else if (e > row.highestKeV)
      s.reasonOf[j] = once(above, [&] { return EnergyNotCovered(row, e); });
  }
  return s;
}

// The reasons met so far, each once: energies point into it by index.
int16_t CompoundSums::Reason(std::string text) {
  for (std::size_t k = 0; k < reasons.size(); ++k)
    if (reasons[k] == text) return static_cast<int16_t>(k);
  reasons.push_back(std::move(text));
  return static_cast<int16_t>(reasons.size() - 1);
}

// Adds one element's MACs, weighted by w, to the points from `from` on; from + macs.size() must
// not exceed Size(). Weights 0.7 and 0.3 with totals 100 and 10 leave 73.
void CompoundSums::Add(std::size_t from, double w, std::span<const MacValue> macs) {
  double* total = sums[kTotal].data() + from;
  for (std::size_t k = 0; k < macs.size(); ++k) total[k] += w * macs[k].total;
  // In a totals-only run the arrays below are empty, so the pointers must not be formed.
  if (TotalsOnly()) return;
  double* photo = sums[kPhoto].data() + from;
  double* coherent = sums[kCoherent].data() + from;
  double* incoherent = sums[kIncoherent].data() + from;
  for (std::size_t k = 0; k < macs.size(); ++k) {
    photo[k] += w * macs[k].photo;
    coherent[k] += w * macs[k].coherent;
    incoherent[k] += w * macs[k].incoherent;
  }
}

// Needs sums started with kParts, since it reads all four arrays.
void CompoundSums::Macs(std::span<MethodMac> macs) const {
  for (std::size_t j = 0; j < macs.size() && j < Size(); ++j) {
    if (!HasValue(j)) {
      macs[j].noValue = reasons[static_cast<std::size_t>(reasonOf[j])];
      continue;
    }
    macs[j].value = MacValue{static_cast<float>(sums[kPhoto][j]), static_cast<float>(sums[kCoherent][j]),
                             static_cast<float>(sums[kIncoherent][j]), static_cast<float>(sums[kTotal][j])};
  }
}

void CompoundSums::Totals(std::span<float> totals) const {
  const std::size_t n = std::min(totals.size(), Size());
  const double* total = sums[kTotal].data();
  for (std::size_t j = 0; j < n; ++j)
    totals[j] = reasonOf[j] == kHasValue ? static_cast<float>(total[j]) : std::numeric_limits<float>::quiet_NaN();
}

// On return either compound_ holds a model's compound and noValue_ is empty, or compound_ is still
// the monostate and noValue_ says why. EvaluatePiece relies on this pairing. Coverage is checked
// before the tables, so an uncovered element is reported even when the tables are missing too.
CompoundMethod CompoundMethod::Prepare(const MethodTables& tables, const Compound& c, MacMethod method) {
  CompoundMethod prepared(method);
  const MethodInfo& row = Row(method);
  prepared.noValue_ = CompoundNotCovered(*tables.elements, c, row);
  if (!prepared.noValue_.empty()) return prepared;

  const std::optional<AnyModel> model = ModelFor(tables, method);
  if (!model) {
    prepared.noValue_ = TablesNotRead(row);
    return prepared;
  }
  std::visit(
      [&]<MacModel M>(const M& m) {
        auto [compound, reason] = ModelCompound<M>::Prepare(m, row, CompoundParts(*tables.elements, c));
        if (compound)
          prepared.compound_.emplace<ModelCompound<M>>(std::move(*compound));
        else
          prepared.noValue_ = std::move(reason);
      },
      *model);
  return prepared;
}

// 5000 energies make (5000 + 2047) / 2048 = 3 pieces, starting at 0, 2048 and 4096, the last of
// 904. No energies make no pieces, and `use` is not called.
void CompoundMethod::Evaluate(std::span<const float> energiesKeV, CompoundSums::Sums what,
                              const std::function<void(std::size_t, const CompoundSums&)>& use) const {
  const std::size_t n = energiesKeV.size();
  const auto piece = [&](std::size_t k) {
    const std::size_t from = k * kPiece;
    use(from, EvaluatePiece(energiesKeV.subspan(from, std::min(kPiece, n - from)), what));
  };
  const std::size_t pieces = (n + kPiece - 1) / kPiece;
  WorkPool& pool = WorkPool::Shared();
  if (n < kSpreadFrom || pool.Threads() < 2) {
    for (std::size_t k = 0; k < pieces; ++k) piece(k);
    return;
  }
  // Pieces may finish in any order and at the same time, so a `use` callback may write only to its
  // own piece's slots or must lock.
  pool.Run(pieces, piece);
}

CompoundSums CompoundMethod::EvaluatePiece(std::span<const float> energiesKeV, CompoundSums::Sums what) const {
  return std::visit(
      [&]<class C>(const C& compound) {
        // With no prepared compound noValue_ is set, so Start alone gives every energy a reason
        // and there is nothing to add.
        if constexpr (std::is_same_v<C, std::monostate>)
          return CompoundSums::Start(Row(method_), noValue_, energiesKeV, what);
        else
          return compound.Evaluate(energiesKeV, what);
      },
      compound_);
}

MethodMac CompoundMethod::At(float energyKeV) const { return AtEach({&energyKeV, 1}).front(); }

std::vector<MethodMac> CompoundMethod::AtEach(std::span<const float> energiesKeV) const {
  std::vector<MethodMac> macs(energiesKeV.size());
  Evaluate(energiesKeV, CompoundSums::Sums::kParts, [&](std::size_t from, const CompoundSums& piece) {
    // The vector has its full size beforehand and pieces cover separate ranges, so no lock is
    // needed.
    piece.Macs(std::span(macs).subspan(from, piece.Size()));
  });
  return macs;
}

void CompoundMethod::TotalsAt(std::span<const float> energiesKeV, std::span<float> totals) const {
  Evaluate(energiesKeV, CompoundSums::Sums::kTotals, [&](std::size_t from, const CompoundSums& piece) {
    // Guards against a shorter `totals`: with room for 3000, the piece at 2048 writes 952 values
    // and later pieces are skipped, as a subspan starting past the end would be invalid.
    if (from < totals.size()) piece.Totals(totals.subspan(from, std::min(piece.Size(), totals.size() - from)));
  });
}

CompoundMethod::NoValues CompoundMethod::NoValuesAt(std::span<const float> energiesKeV) const {
  NoValues none;
  none.of.resize(energiesKeV.size());
  std::mutex textsMutex;  // the pieces' reasons go into one list of texts
  Evaluate(energiesKeV, CompoundSums::Sums::kTotals, [&](std::size_t from, const CompoundSums& piece) {
    // Maps the piece's own reason indices to those of the shared list. If the piece has reasons A,
    // B and the list holds only B, A is appended at 1 and the map is {1, 0}.
    std::vector<int16_t> indexOf;
    {
      std::lock_guard lock(textsMutex);
      for (const std::string& text : piece.reasons) {
        const auto found = std::find(none.texts.begin(), none.texts.end(), text);
        // Taken before the push_back, which may invalidate `found`. For a new text, end minus
        // begin is just the index it is about to get.
        indexOf.push_back(static_cast<int16_t>(found - none.texts.begin()));
        if (found == none.texts.end()) none.texts.push_back(text);
      }
    }
    for (std::size_t j = 0; j < piece.reasonOf.size(); ++j) {
      const int16_t r = piece.reasonOf[j];
      // Written outside the lock because each piece has its own slots; kHasValue is passed
      // through, as it is no index.
      none.of[from + j] = r == CompoundSums::kHasValue ? CompoundSums::kHasValue : indexOf[static_cast<std::size_t>(r)];
    }
  });
  return none;
}

}  // namespace vexal
