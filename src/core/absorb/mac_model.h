// The one shape of every MAC method and reference: a model.
//
// A model is a value that holds (views of) its tables. It
//   - prepares one absorber (an element, by atomic number) once:
//     Prepare(z) gives the absorber's coefficients, worked out once for any
//     number of energies; none where its data do not cover z;
//   - turns an energy into a point, PointAt(keV): the energy with what every
//     absorber takes alike at it (its logarithm, its wavelength) computed
//     once, in the precision and units the model takes them;
//   - evaluates a prepared absorber at a point, absorber.At(point): the MAC
//     with its parts where the model gives them, or none where the model has
//     no value there (kPointNoValue says why). Arithmetic that fails throws
//     std::overflow_error, std::underflow_error or std::domain_error;
//   - lists the energies where it steps for an absorber (AddSteps), for the
//     scan's points at the edges;
//   - may give a walker for many points, absorber.Walker(), whose At(point)
//     gives what absorber.At gives but keeps what it found for the next
//     point (a reference's rows, for energies in ascending order);
//   - may evaluate a block of points at once, AtBlock(points, macs, got) on
//     the absorber or its walker, and turn a block of energies into points,
//     M::PointsAt(energies, points): with the exp and log of the whole block
//     taken by vector instructions (batch_math.h). A block gives each point
//     a value, no value, or leaves it to At (BlockMac::kAt) where its
//     arithmetic fails or comes near failing, so that At alone words the
//     failure; a value from a block lies within a unit in the last place of
//     what At gives, and is almost always the same.
// Its facts (ModelFacts) are the method table's columns. Compounds, scans and
// comparisons are written once over this concept (compound_mac.h); adding a
// model is a file that models it plus a row of the method table.
//
// Energies in keV, MACs in cm²/g.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/absorb/mac_value.h"
#include "core/absorb/step_edge.h"

namespace vexal {

// Why a model gives no value at a point of a prepared absorber.
enum class PointNoValue : uint8_t {
  kFallsBelowZero,  // a formula that falls below zero there
  kNotTabulated,    // outside the tables' energies
};

template <class M>
concept MacModel = requires(const M& model, const typename M::Absorber& absorber, const typename M::Point& point,
                            int16_t z, float keV, std::vector<StepEdge>& steps) {
  { M::PointAt(keV) } -> std::same_as<typename M::Point>;
  { model.Prepare(z) } -> std::same_as<std::optional<typename M::Absorber>>;
  { absorber.At(point) } -> std::same_as<std::optional<MacValue>>;
  { model.AddSteps(z, steps) } -> std::same_as<void>;
  { M::kPointNoValue } -> std::convertible_to<PointNoValue>;
};

// What a block evaluation leaves at a point.
enum class BlockMac : uint8_t { kValue, kNoValue, kAt };

// The most points one AtBlock takes.
inline constexpr std::size_t kMacBlock = 256;

// What evaluates a prepared absorber at many points one after another: its
// walker where the model gives one, else the absorber itself.
template <class Absorber>
decltype(auto) WalkerOf(const Absorber& absorber) {
  if constexpr (requires { absorber.Walker(); })
    return absorber.Walker();
  else
    return (absorber);
}

// The points of `energies` (keV) into `points` (of the same size), a block
// at a time where the model turns blocks into points (which takes any
// energy); else one at a time, with a value-initialized point where skip(j)
// holds. Every point is written.
template <MacModel M, class Skip>
void PointsAt(std::span<const float> energies, std::span<typename M::Point> points, Skip skip) {
  if constexpr (requires { M::PointsAt(energies, points); }) {
    for (std::size_t from = 0; from < energies.size(); from += kMacBlock) {
      const std::size_t n = std::min(kMacBlock, energies.size() - from);
      M::PointsAt(energies.subspan(from, n), points.subspan(from, n));
    }
  } else {
    for (std::size_t j = 0; j < energies.size(); ++j) points[j] = skip(j) ? typename M::Point{} : M::PointAt(energies[j]);
  }
}

// Each point's MAC in turn by `walker` (WalkerOf an absorber): use(j, mac)
// with an optional<MacValue>, or fail(j, e) inside the handler of the
// exception e that its arithmetic threw. Where the walker takes blocks and
// every point of a block from `from` on has a value and is not skipped,
// useValues(from, macs) takes the block's values at once instead. Points
// where skip(j) holds may be evaluated in a block but are given to none.
template <class Walker, class Point, class Skip, class UseValues, class Use, class Fail>
void EachMac(Walker& walker, std::span<const Point> points, Skip skip, UseValues useValues, Use use, Fail fail) {
  const auto one = [&](std::size_t j) {
    try {
      use(j, walker.At(points[j]));
    } catch (const std::exception& e) {
      fail(j, e);
    }
  };
  if constexpr (requires(std::span<MacValue> macs, std::span<BlockMac> got) { walker.AtBlock(points, macs, got); }) {
    std::array<MacValue, kMacBlock> macs;
    std::array<BlockMac, kMacBlock> got;
    for (std::size_t from = 0; from < points.size(); from += kMacBlock) {
      const std::size_t n = std::min(kMacBlock, points.size() - from);
      walker.AtBlock(points.subspan(from, n), std::span(macs.data(), n), std::span(got.data(), n));
      bool whole = true;  // every point has a value and is taken
      for (std::size_t k = 0; k < n; ++k) whole &= got[k] == BlockMac::kValue && !skip(from + k);
      if (whole) {
        useValues(from, std::span<const MacValue>(macs.data(), n));
        continue;
      }
      for (std::size_t k = 0; k < n; ++k) {
        const std::size_t j = from + k;
        if (skip(j)) continue;
        if (got[k] == BlockMac::kValue)
          use(j, std::optional<MacValue>(macs[k]));
        else if (got[k] == BlockMac::kNoValue)
          use(j, std::optional<MacValue>());
        else
          one(j);
      }
    }
  } else {
    for (std::size_t j = 0; j < points.size(); ++j)
      if (!skip(j)) one(j);
  }
}

// EachMac with every value given to use(j, mac) one at a time.
template <class Walker, class Point, class Skip, class Use, class Fail>
void EachMac(Walker& walker, std::span<const Point> points, Skip skip, Use use, Fail fail) {
  EachMac(
      walker, points, skip,
      [&](std::size_t from, std::span<const MacValue> macs) {
        for (std::size_t k = 0; k < macs.size(); ++k) use(from + k, std::optional<MacValue>(macs[k]));
      },
      use, fail);
}

// The MACs of a prepared absorber at each point into `out` (of the same
// size); the first failure of the arithmetic is thrown.
template <MacModel M>
void AtEach(const typename M::Absorber& absorber, std::span<const typename M::Point> points,
            std::span<std::optional<MacValue>> out) {
  auto&& walker = WalkerOf(absorber);
  EachMac(
      walker, points.first(std::min(points.size(), out.size())), [](std::size_t) { return false; },
      [&](std::size_t j, const std::optional<MacValue>& mac) { out[j] = mac; },
      [](std::size_t, const std::exception&) { throw; });
}

}  // namespace vexal
