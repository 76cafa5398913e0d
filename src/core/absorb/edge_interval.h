// Where an energy lies among an absorber's nine edges K, L1, L2, L3, M1..M5,
// given in that (descending) order, as McMaster's fits and MACJTA choose
// their coefficients.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "core/misc/batch_math.h"

namespace vexal {

inline constexpr int kNineEdges = 9;  // K, L1, L2, L3, M1..M5

// 1 at or above K, i (2..9) from edge i up to edge i-1, 10 below M5. An
// energy equal to an edge counts as above it; a missing edge (0) lies below
// any energy, so an element that lacks the outer edges falls in the interval
// of its first missing one.
template <class Energy>
int EdgeInterval(const Energy* edges, Energy energy) {
  for (int i = 0; i < kNineEdges; ++i)
    if (energy >= edges[i]) return i + 1;
  return kNineEdges + 1;
}

// EdgeInterval - 1 (0 at or above K .. 9 below M5) of each of `energies`
// into `out` (of the same size). Where the edges are in descending order
// (a missing edge, 0, below all) that is the number of edges an energy is
// not at or above, counted by vector compares; else each is found on its own.
inline void EdgeIntervalIndices(const float* edges, std::span<const float> energies, std::span<int32_t> out) {
  if (std::is_sorted(edges, edges + kNineEdges, std::greater<>()))
    return CountBelowEach(energies, std::span(edges, kNineEdges), out);
  for (std::size_t j = 0; j < energies.size(); ++j) out[j] = EdgeInterval(edges, energies[j]) - 1;
}

}  // namespace vexal
