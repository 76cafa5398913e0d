/*
 * Picks the compound's edges within the limits out of the given table, then sorts them so that
 * equal energies still come in a fixed order.
 */
#include "core/absorb/absorption_edge.h"

#include <algorithm>
#include <tuple>

#include "core/misc/strings.h"

namespace vexal {

std::vector<AbsorptionEdge> LabelledEdges(const ElementTables& elements, const Compound& c, float fromKeV,
                                          float toKeV, const EdgeTable& edges) {
  std::vector<AbsorptionEdge> labelled;
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    const std::string symbol(TrimBlanks(elements.ElementFormulaSymbols[z]));
    const ShellEdges& energies = edges[z];
    for (std::size_t shell = 0; shell < energies.size(); ++shell) {
      const float energy = energies[shell];
      // A 0 means the shell has no edge, so it is skipped even when fromKeV is 0; an edge exactly
      // at a limit stays.
      if (energy <= 0.0f || energy < fromKeV || energy > toKeV) continue;
      // The index counts from 0, the shell number from 1: for iron, index 3 gives shell 4, "Fe
      // L3".
      labelled.push_back(
          {z, static_cast<int16_t>(shell + 1), energy, symbol + " " + std::string(kEdgeShellNames[shell])});
    }
  }
  std::sort(labelled.begin(), labelled.end(), [](const AbsorptionEdge& a, const AbsorptionEdge& b) {
    return std::tie(a.energy, a.atomicNumber, a.shell) < std::tie(b.energy, b.atomicNumber, b.shell);
  });
  return labelled;
}

}  // namespace vexal
