/*
 * Sums xraylib's CS_Total over the constituents, weighted by mass fraction: halves of 10 and 20
 * give 15.
 */
#include "reference.h"

#include <xraylib.h>

namespace vexal {

std::optional<double> ReferenceTotal(const Compound& c, double energyKeV) {
  if (c.constituents.empty()) return std::nullopt;
  double total = 0.0;
  for (const Constituent& part : c.constituents) {
    xrl_error* error = nullptr;
    const double mac = CS_Total(part.atomicNumber, energyKeV, &error);
    // One failed lookup voids the whole sum, as a partial total would look like a result.
    if (error != nullptr) {
      xrl_error_free(error);
      return std::nullopt;
    }
    total += part.massFraction * mac;
  }
  return total;
}

}  // namespace vexal
