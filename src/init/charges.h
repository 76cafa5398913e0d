// CHARGES.DAT: the default ionic charge of every element, 100 records of
// atomic number, symbol and charge, record n for atomic number n. Written
// from the element table's oxide formulas when absent.
#pragma once

namespace vexal {

struct Suite;
class DelimitedReader;
class TextWriter;

// Writes the default file (opened by the caller), 100 lines in print zones:
// atomic number, quoted formula symbol, charge. The charge is 2 x oxygens /
// cations of the element's oxide, rounded half to even, or -1 without
// oxygen; the noble gases get 0 and oxygen -2. Needs the element table.
void InitChargesCreate(Suite& p, TextWriter& out);

// Reads the 100 records (file opened by the caller) into
// p.instrument.ElementCharges by position; a charge outside -10..10 stops the
// load with a warning naming the record.
void InitCharges(Suite& p, DelimitedReader& in);

}  // namespace vexal
