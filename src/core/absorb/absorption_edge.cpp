#include "core/absorb/absorption_edge.h"

#include <algorithm>
#include <tuple>

#include "core/misc/strings.h"

namespace vexal {
namespace {

constexpr const char* kShellNames[] = {"K", "L1", "L2", "L3", "M1", "M2", "M3", "M4", "M5"};

}  // namespace

std::vector<AbsorptionEdge> LabelledEdges(const ElementTables& elements, const Compound& c, float fromKeV,
                                          float toKeV, const std::function<ShellEdges(int16_t)>& edgesOf) {
  std::vector<AbsorptionEdge> edges;
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    const std::string symbol(TrimBlanks(elements.ElementFormulaSymbols[z]));
    const ShellEdges energies = edgesOf(z);
    for (std::size_t shell = 0; shell < energies.size(); ++shell) {
      const float energy = energies[shell];
      if (energy <= 0.0f || energy < fromKeV || energy > toKeV) continue;
      edges.push_back({z, static_cast<int16_t>(shell + 1), energy, symbol + " " + kShellNames[shell]});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const AbsorptionEdge& a, const AbsorptionEdge& b) {
    return std::tie(a.energy, a.atomicNumber, a.shell) < std::tie(b.energy, b.atomicNumber, b.shell);
  });
  return edges;
}

}  // namespace vexal
