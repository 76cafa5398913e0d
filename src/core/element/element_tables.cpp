/*
 * Fills the one-based line symbols from a zero-based list, with the no-line entry last.
 */
#include "core/element/element_tables.h"

namespace vexal {

void SetXrayLineSymbols(ElementTables& tables) {
  static constexpr const char* kSymbols[] = {"ka", "kb", "la", "lb", "ma", "mb", ""};
  for (int i = 1; i <= kNoXrayLine; ++i) tables.XrayLineSymbols[i] = kSymbols[i - 1];
}

}  // namespace vexal
