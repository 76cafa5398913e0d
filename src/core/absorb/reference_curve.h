// A modern reference's tabulation of one element: curves of the MAC against
// energy, evaluated as their authors evaluate them. Energies in keV, MACs in
// cm²/g.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/absorb/mac_model.h"
#include "core/absorb/mac_value.h"
#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

enum class MacPart : uint8_t { kTotal, kPhoto, kCoherent, kIncoherent };

// One tabulated curve. Between two rows the logarithm of the MAC is
// interpolated in the logarithm of the energy: linearly, or, where the
// authors give the spline's second derivatives, by their cubic spline. An
// absorption edge is a repeated energy: the first row holds the value just
// below it, the second the value at and above it.
struct ReferenceCurve {
  MacPart part = MacPart::kTotal;
  std::vector<double> logEnergy;  // ln(keV), ascending
  std::vector<double> logMac;     // ln(cm²/g)
  std::vector<double> second;     // d² ln MAC / d(ln E)² at each row; empty for linear interpolation

  // ln MAC at `logEnergy`; none outside the tabulated energies.
  std::optional<double> LogMacAt(double logEnergy) const;

  // The row above `logEnergy` (the second of a repeated energy, the last row
  // at the last energy); none outside the tabulated energies.
  std::optional<std::size_t> RowAbove(double logEnergy) const;
  // The same row, looked for first at `near` and the row after it (a row
  // RowAbove gave for an energy just below, as when energies are walked in
  // ascending order), then searched for.
  std::optional<std::size_t> RowAbove(double logEnergy, std::size_t near) const;
  // ln MAC at `logEnergy` between row `above` (as RowAbove gives it) and the one before.
  double LogMacBelow(double logEnergy, std::size_t above) const;
};

// An element's curves: a total, or parts whose sum is the total. Empty where
// the reference does not tabulate the element.
struct ReferenceElement {
  std::vector<ReferenceCurve> curves;
  // Whether each curve has the energies of the one before (Elam's coherent
  // and incoherent scattering do), so that one search of the rows serves both.
  std::vector<bool> sameRowsAsBefore;

  // The MAC at `energyKeV`, whose natural logarithm is `logEnergy`, with the
  // parts where the curves give them; none outside the tabulated energies of
  // any curve. A part or total that a float does not hold as a normal number
  // above 0 throws std::overflow_error, std::underflow_error or, for NaN,
  // std::domain_error: every value given is finite and above 0.
  std::optional<MacValue> At(double logEnergy) const;

  // At over many energies: keeps each curve's last row, so that energies in
  // ascending order find their rows without a search. Gives what At gives.
  class Walk {
   public:
    explicit Walk(const ReferenceElement& element) : element_(&element), rows_(element.curves.size(), 0) {}
    std::optional<MacValue> At(double logEnergy);
    // At over a block of energies (at most kMacBlock), as mac_model.h describes.
    void AtBlock(std::span<const double> logEnergies, std::span<MacValue> macs, std::span<BlockMac> got);

   private:
    // The rows of `logEnergy`, looked for near the last ones (kept).
    auto Rows(double logEnergy);

    const ReferenceElement* element_;
    std::vector<std::size_t> rows_;  // each curve's last row; 0 before the first
  };

 private:
  static constexpr std::size_t kMostCurves = 4;  // one of each part: the reader takes no more

  // The value at `logEnergy`, each curve's row found by `rowAbove(c, curve)`.
  template <class RowAbove>
  std::optional<MacValue> AtRows(double logEnergy, RowAbove rowAbove) const;
  // ln MAC of each curve at `logEnergy` into logMacs, up to the first curve
  // without a row there; the number of curves done.
  template <class RowAbove>
  std::size_t LogMacs(double logEnergy, RowAbove rowAbove, double* logMacs) const;
  // The value from the MACs of the first `count` curves: none where a curve
  // had no row (count short of all); throws as At does.
  std::optional<MacValue> FromMacs(const double* macs, std::size_t count) const;
};

using ReferenceTable = OneBased<ReferenceElement, kMaxElements>;

}  // namespace vexal
