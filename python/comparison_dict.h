// The comparison of the methods at an emitter's line, as the dictionary that
// `vexal-cli compare --format json` prints as a JSON document: the same keys
// in the same order, the same values, None for null: that document, read
// back by Python's json, with its energies and MACs in the module's one form
// (number_form.h), and the notes on how the absorber was read as warnings.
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
