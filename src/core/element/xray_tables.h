// The suite's line file, XLINE.DAT, read whole, for callers without a started
// program (the Python module): each element's line energies, and the line
// energy the front ends take from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

struct XrayTables {
  OneBased<std::array<float, kMaxXrayLines>, kMaxElements> lines;  // ka, kb, la, lb, ma, mb in eV; 0 for none
};

// Reads the records of elements 1..100; throws InputError naming the file and
// record when one cannot be read.
XrayTables ReadXrayTables(const std::string& xlinePath);

// The energy of `line` ("ka", any letter case, blanks around it) of
// `element` (a symbol in any letter case) as the main window's request takes
// it from XLINE.DAT, without its overvoltage test. Throws std::invalid_argument
// with the reason: "Element Xx is not a legal element", "X-ray kc is not a
// legal xray line", "No x-ray lines are available for emitting element He",
// "No x-ray emission data for Li la".
float LineEnergyKeV(const XrayTables& xray, const ElementTables& elements, std::string_view element,
                    std::string_view line);

}  // namespace vexal
