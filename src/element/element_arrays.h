// Completing a sample record from the element tables: atomic numbers and
// weights, formula symbols, oxide formulas, and the default operating
// conditions of channels that have none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "element/sample.h"

namespace vexal {

struct Suite;

// Looks the symbol up (ignoring case and surrounding blanks) and returns its
// index in the element tables (1..100), with the symbol as written in formulas
// in formulaSymbol and its oxide formula in formula: the formula symbol, the
// cation count when above 1, then "O" and the oxygen count when above 1
// (SiO2, Al2O3, FeO; no oxygen, no "O"). An unknown symbol is refused with a
// warning, ErrorFlag set, index 0 and both texts empty.
int16_t ElementGetSymbols(Suite& p, std::string_view symbol, int16_t cations, int16_t oxygens,
                          std::string& formula, std::string& formulaSymbol);

// Fills, for channels 1..ChannelCount, the operating conditions still 0 (from
// DefaultTakeoff and DefaultKiloVolts), FormulaSymbol, OxideFormula,
// AtomicNumber and AtomicWeight; channels above ChannelCount are cleared.
// Stops at the first unknown symbol with ErrorFlag set.
void ElementLoadArrays(Suite& p, SampleRecord& sample);

}  // namespace vexal
