// ELEMENTS.DAT read on its own, for callers without a started program (the
// Python module): the element tables, with the line symbols set, or an
// InputError naming the file and the record.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/element/element_tables.h"

namespace vexal {

class DelimitedReader;

// Reads record `n` (1..100) of ELEMENTS.DAT into the tables' slot n.
void ReadElementRecord(ElementTables& t, DelimitedReader& in, int n);

// Record n's checks in the order the suite applies them; the default crystal
// is checked only when `crystalKnown` is given.
bool IsValidElementRecord(const ElementTables& t, int n,
                          const std::function<bool(const std::string&)>& crystalKnown = {});

// Reads the 100 records of ELEMENTS.DAT at `path`. Each record is checked as
// the start-up checks it, except for its default crystal, which only the
// instrument's crystal table can judge: "Invalid element data in PATH on
// line N" for the first bad one. Pure: no log, no message, nothing written.
ElementTables ReadElementsDat(std::string_view path);

}  // namespace vexal
