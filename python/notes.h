// Notes on how an input was read ("\"FE\" is read as the element Fe", weight
// percent, a hydrate's count): what vexal-cli prints as "note:" lines, the
// module gives as warnings of the category vexal.VexalNote, so that a
// notebook shows them under the cell.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace vexal::python {

// Makes the categories vexal.VexalNote and vexal.DataFileWarning (each a
// UserWarning) and adds them to `module`.
void AddWarningCategories(pybind11::module_& module);

// Warns of each note, from the caller's line. Throws
// pybind11::error_already_set where the warnings filter makes it an error.
void WarnOf(const std::vector<std::string>& notes);

// Warns of each problem of a data file read (a line of EMPMAC.DAT that
// cannot be read), as vexal.DataFileWarning.
void WarnOfDataFiles(const std::vector<std::string>& problems);

}  // namespace vexal::python
