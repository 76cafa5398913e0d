// Absorbers made of several elements: an element symbol, a chemical formula
// or a list of mass fractions, parsed into constituents with mass fractions.
//
// Accepted forms:
//   - an element symbol, in any letter case as the main window accepts it ("Fe", "FE", "fe");
//   - a chemical formula, case-sensitive ("Co" is cobalt, "CO" carbon and oxygen):
//     counts are decimal numbers ("Fe0.95O"), "." is always a decimal point
//     ("CuSO4.5H2O" holds 4.5 oxygens in its first part), groups in ( ) or [ ]
//     with a count after them ("CaMg(CO3)2"), hydrates joined by "·" or "*"
//     with an optional leading count ("CuSO4·5H2O", "CuSO4*5H2O"); spaces are ignored;
//   - mass fractions "Fe:0.6994,O:0.3006": element symbols in any letter case,
//     each once, each fraction a non-negative number; the sum must lie within
//     0.5 % of 1. The fractions are normalised so that they sum to exactly 1.
// A formula's mass fractions come from ElementTables::AtomicWeights (ELEMENTS.DAT).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "element/element_tables.h"

namespace vexal {

struct Constituent {
  int16_t atomicNumber = 0;   // 1..kMaxElements
  double massFraction = 0;    // 0..1
  double atoms = 0;           // per formula unit; 0 for mass-fraction input
};

struct Compound {
  std::string text;                       // as typed, blanks trimmed
  std::vector<Constituent> constituents;  // sorted by atomic number, each element once, fractions sum to 1

  // One constituent: the absorber is a pure element.
  bool IsElement() const { return constituents.size() == 1; }
};

// Either a compound or the reason there is none.
struct AbsorberParse {
  std::optional<Compound> compound;
  std::string error;  // empty when compound is set; names the 1-based position for formulas
};

// Parses an absorber typed by the user. Errors read, for example,
// "Unknown element symbol \"Xx\" at position 5", "Unbalanced parenthesis at
// position 1", "Count 0 at position 3"; nothing is logged or shown.
AbsorberParse ParseAbsorber(const ElementTables& elements, std::string_view text);

}  // namespace vexal
