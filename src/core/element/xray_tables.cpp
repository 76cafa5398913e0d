/*
 * Fills a table of line energies for all elements from the record file, then answers lookups that
 * turn an element symbol and a line name into keV. A lookup checks both names before it uses them
 * as indexes.
 */
#include "core/element/xray_tables.h"

#include <stdexcept>

#include "core/element/record_file.h"
#include "core/misc/shown_text.h"
#include "core/misc/strings.h"

namespace vexal {

XrayTables ReadXrayTables(const std::string& xlinePath) {
  XrayTables xray;
  RecordFile lines(xlinePath);
  for (int16_t z = 1; z <= kMaxElements; ++z) {
    // Element z is held in record z + 2, so element 1 comes from record 3.
    xray.lines[z] = lines.Read<kMaxXrayLines>(z + 2);
    // The comparison is false for NaN as well, so negative and NaN entries both become 0, which
    // LineEnergyKeV takes as no data.
    for (float& e : xray.lines[z]) e = e > 0.0f ? e : 0.0f;
  }
  return xray;
}

float LineEnergyKeV(const XrayTables& xray, const ElementTables& elements, std::string_view element,
                    std::string_view line) {
  const int16_t z = IPOS1(kMaxElements, element, Symbols(elements.ElementSymbols));
  // What was typed, shown readable and cut short in the messages.
  const std::string typed = ShownText(element);
  if (z == 0) throw std::invalid_argument("Element " + typed + " is not a legal element");
  const int16_t number = IPOS1(kMaxXrayLines, line, LineSymbols(elements));
  if (number == 0) throw std::invalid_argument("X-ray " + ShownText(line) + " is not a legal xray line");
  // Hydrogen and helium emit no X-ray lines the files hold.
  if (z == 1 || z == 2) throw std::invalid_argument("No x-ray lines are available for emitting element " + typed);
  // IPOS1 counts from 1 and the array from 0: line number 1 is entry 0.
  const float eV = xray.lines[z][static_cast<std::size_t>(number - 1)];
  if (eV <= 0.0f) throw std::invalid_argument("No x-ray emission data for " + typed + " " + ShownText(line));
  return eV / 1000.0f;
}

}  // namespace vexal
