/*
 * Builds the grid's heading row, passing each caption through the shared text formatter.
 */
#include "calc/calculator.h"

#include "core/misc/format.h"

namespace vexal {

std::array<std::string, kGridColumns> GridHeadings() {
  // With fewer captions than kGridColumns the rest would be null pointers.
  static constexpr const char* kHeadings[kGridColumns] = {"Element", "X-ray",   "Absorb",  "Energy",
                                                          "Photo",   "Elastic", "Inelast", "Total"};
  std::array<std::string, kGridColumns> row;
  for (int c = 0; c < kGridColumns; ++c) row[c] = FormatText(kHeadings[c], TextField9);
  return row;
}

}  // namespace vexal
