// The suite's element data file ELEMENTS.DAT: 100 records of eight fields
// (atomic number, symbol, formula symbol, default line, default crystal,
// atomic weight, oxide cations, oxide oxygens), record n for atomic number n.
#pragma once

namespace vexal {

struct Suite;
class DelimitedReader;

// Reads the 100 records (file opened by the caller) into p.elements. Needs
// the X-ray line symbols set and the crystal table loaded, since the default
// line and crystal are checked against them. The first inconsistent record
// stops the load with a warning naming it; the tables keep what was read,
// including that record.
void InitElements(Suite& p, DelimitedReader& in);

}  // namespace vexal
