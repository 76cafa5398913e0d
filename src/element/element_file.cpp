/*
 * Loads the element tables one record at a time and checks each as soon as it is read, so a bad
 * record ends the load before the next is touched.
 */
#include "element/element_file.h"

#include "core/element/elements_dat.h"
#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "suite.h"

namespace vexal {

void InitElements(Suite& p, DelimitedReader& in) {
  RunProcedure(p, "InitElements", [&] {
    for (int n = 1; n <= kMaxElements; ++n) {
      ReadElementRecord(p.elements, in, n);
      const auto crystalKnown = [&](const std::string& crystal) { return CrystalIndex(p.crystals, crystal) != 0; };
      if (!IsValidElementRecord(p.elements, n, crystalKnown)) {
        // The record number doubles as the line number in the message.
        p.Warn("Invalid element data in " + p.files.ElementsFile + " on line " + PlainNumber(n), "InitElements");
        return;
      }
    }
  });
}

}  // namespace vexal
