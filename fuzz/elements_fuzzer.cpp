// ELEMENTS.DAT as start-up reads it, then the oxide formulas of a few elements.
#include "element/element_arrays.h"
#include "element/element_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::LoadDataFile(p, data, size, "ELEMENTS.DAT", fuzz::Before::Elements, &InitElements);
  if (p.ErrorFlag) return 0;
  for (const char* symbol : {"H", "O", "Si", "Fe", "Pb", "U", "Fm"}) {
    std::string formula, formulaSymbol;
    ElementGetSymbols(p, symbol, 2, 3, formula, formulaSymbol);
  }
  return 0;
}
