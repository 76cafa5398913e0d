// The one form of every energy, edge and MAC the module returns: the
// float64 nearest to the shortest decimal that reads back as the core's
// single-precision value. So 0.5249 (not 0.5249000191688538) whether it
// comes from mac(), line_energy(), edges(), scan() or compare(), and Python
// prints what vexal-cli prints.
#pragma once

#include <pybind11/pybind11.h>

namespace vexal::python {

// `value` in the module's form; NaN and infinities as they are.
double Returned(float value);

// The dictionary `document` (of compare()) with every energy ("..._keV")
// and MAC ("..._cm2g") in the module's form, read as singles first; lists and
// dictionaries inside it are walked.
void InReturnedForm(pybind11::dict document);

}  // namespace vexal::python
