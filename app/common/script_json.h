// The numbers and documents that vexal-cli's JSON and the Python module share:
// MACs to 9 significant digits, energies in their shortest exact form, an
// absorber's composition and the comparison at a line.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/absorb/compound.h"
#include "core/absorb/measured_macs.h"
#include "core/absorb/method_comparison.h"
#include "core/element/element_tables.h"

namespace vexal {

// A MAC (cm²/g) to 9 significant digits, which reads a single back exactly;
// empty for no value.
std::string MacText(std::optional<double> mac);

// An energy (keV) in its shortest exact form: 6.4, not 6.4000001.
std::string EnergyText(float keV);

// A number as its text above gives it, for JSON: the same digits, or null for
// an empty text.
nlohmann::ordered_json JsonNumber(const std::string& text);

// "method" or "reference".
std::string KindText(MethodKind kind);

// A row's total in the comparison; for the recommended row the value
// recommended at the line (measured where there are records).
std::optional<double> ComparedTotal(const MethodComparison& c, MacMethod m);

// [{"element", "mass_fraction"}, ...] in order of atomic number.
nlohmann::ordered_json CompositionJson(const ElementTables& elements, const Compound& absorber);

// The comparison at the emitter's line (as typed) in `absorber`: every method
// and reference, the references' median, the measured MACs (and how many
// more of the pair are not shown), the recommended value, the spread, the
// nearest edge and the notes.
nlohmann::ordered_json ComparisonJson(std::string_view emitter, std::string_view line, const ElementTables& elements,
                                      const Compound& absorber, const MethodComparison& c,
                                      const std::vector<MeasuredMac>& measured, std::size_t measuredNotShown = 0);

}  // namespace vexal
