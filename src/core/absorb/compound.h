// Absorbers made of several elements: an element symbol, a chemical formula
// or a list of mass fractions, parsed into constituents with mass fractions.
//
// Accepted forms:
//   - a chemical formula, case-sensitive ("Co" is cobalt, "C1O1" carbon and
//     oxygen; "CO", both a formula and a symbol in another case, is refused
//     with both readings): counts are decimal numbers above 0 ("Fe0.95O"; the leading 0
//     may be left out, "Ca5(PO.25)3"), "." is always a decimal point
//     ("CuSO4.5H2O" holds 4.5 + 1 oxygens), groups in ( ) or [ ] with a count
//     after them ("CaMg(CO3)2"), hydrates joined by "·" or "*" with an optional
//     leading count ("CuSO4·5H2O", "CuSO4*5H2O"); no blanks inside;
//   - an element symbol alone in another letter case, which is no formula
//     ("FE", "fe", "co"): that element, as the main window's absorber box
//     takes it;
//   - mass fractions "Fe:0.6994,O:0.3006": element symbols in any letter case,
//     each once, each fraction a number above 0; blanks around the items are
//     ignored. The sum must lie within 0.5 % of 1, or of 100 (weight
//     percent); the fractions are then divided by it, so that they sum to 1.
// Texts read in a way the user may not expect get a note: a symbol in another
// letter case, weight percent, a decimal point where a hydrate's "*" was
// likely meant.
// A formula's mass fractions come from ElementTables::AtomicWeights (ELEMENTS.DAT).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/element/element_tables.h"

namespace vexal {

struct Constituent {
  int16_t atomicNumber = 0;  // 1..kMaxElements
  double massFraction = 0;   // 0..1
  double atoms = 0;          // per formula unit; 0 for mass-fraction input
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
  std::string error;               // empty when compound is set; names the 1-based position for formulas
  std::vector<std::string> notes;  // how an accepted text was read, where that may surprise
};

// Parses an absorber typed by the user. Errors name the character position
// (from 1, in the text as typed) and the reason, e.g. "Unknown element symbol
// \"Xx\" at position 5", "Unbalanced parenthesis at position 1", "Count 0 at
// position 3", "Mass fractions sum to 0.9900, not 1 (or 100 for weight
// percent) within 0.5 %", "\"CU\" may be the element Cu or a formula of C
// and U: write Cu for the element, C1U1 for the formula". Typed text in errors and notes is shown as
// ShownText shows it: no control character, no more than 40 characters.
// Nothing is logged or shown.
AbsorberParse ParseAbsorber(const ElementTables& elements, std::string_view text);

// The symbol of a constituent as written in formulas ("Fe").
std::string ConstituentSymbol(const ElementTables& elements, const Constituent& constituent);

// What an absorber was read as, for a line under the box it was typed in:
// "Element Fe", or "Mass fractions: O 0.3006, Fe 0.6994" in order of atomic
// number, each to 4 significant digits.
std::string CompositionText(const ElementTables& elements, const Compound& compound);

// An element symbol typed as the main window's boxes take it (any letter
// case, blanks around it) as formulas write it ("co" gives "Co"); the text
// without its blanks when it names no element.
std::string ElementAsFormula(const ElementTables& elements, std::string_view symbol);

}  // namespace vexal
