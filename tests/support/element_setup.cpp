/*
 * Fills the symbol, crystal and element tables of one Program with the program's own init
 * functions.
 */
#include "element_setup.h"

#include "core/misc/delimited_reader.h"
#include "element/element_file.h"
#include "init/crystals.h"

namespace vexal::testing {

void LoadElementTables(Program& p, const std::string& folder) {
  SetXrayLineSymbols(p.elements);
  DelimitedReader crystals = DelimitedReader::Open(folder + "CRYSTALS.DAT");
  InitCrystals(p, crystals);
  // After a crystal failure ELEMENTS.DAT is not even opened.
  if (p.ErrorFlag) return;
  DelimitedReader elements = DelimitedReader::Open(folder + "ELEMENTS.DAT");
  InitElements(p, elements);
}

}  // namespace vexal::testing
