// The comparison of the methods at an emitter's line, as the dictionary that
// `vexal-cli compare --format json` prints as a JSON document: the same keys
// in the same order, the same numbers (each MAC to 9 significant digits, each
// energy in its shortest single-precision form), None for null: that
// document, read back by Python's json.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "module_data.h"

namespace vexal::python {

// Throws std::invalid_argument with the reason for a bad emitter, line or
// absorber.
pybind11::dict ComparisonDict(const ModuleData& data, std::string_view emitter, std::string_view line,
                              std::string_view absorber);

}  // namespace vexal::python
