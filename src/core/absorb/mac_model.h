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
//     point (a reference's rows, for energies in ascending order).
// Its facts (ModelFacts) are the method table's columns. Compounds, scans and
// comparisons are written once over this concept (compound_mac.h); adding a
// model is a file that models it plus a row of the method table.
//
// Energies in keV, MACs in cm²/g.
#pragma once

#include <concepts>
#include <cstdint>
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

// What evaluates a prepared absorber at many points one after another: its
// walker where the model gives one, else the absorber itself.
template <class Absorber>
decltype(auto) WalkerOf(const Absorber& absorber) {
  if constexpr (requires { absorber.Walker(); })
    return absorber.Walker();
  else
    return (absorber);
}

// The MACs of a prepared absorber at each point into `out` (of the same size).
template <MacModel M>
void AtEach(const typename M::Absorber& absorber, std::span<const typename M::Point> points,
            std::span<std::optional<MacValue>> out) {
  auto&& walker = WalkerOf(absorber);
  for (std::size_t j = 0; j < points.size() && j < out.size(); ++j) out[j] = walker.At(points[j]);
}

}  // namespace vexal
