// Where an energy lies among an absorber's nine edges K, L1, L2, L3, M1..M5,
// given in that (descending) order, as McMaster's fits and MACJTA choose
// their coefficients.
#pragma once

#include <array>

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

}  // namespace vexal
