// The module's calls over energies: MACs, their parts, the reasons for no
// value and the transmission, for one absorber or a sequence of them
// (absorbers × energies). They release the GIL while the core works and
// stop within a block of energies when Ctrl-C is pressed.
#pragma once

#include <pybind11/pybind11.h>

#include "module_data.h"

namespace vexal::python {

pybind11::object Mac(const ModuleData& data, const pybind11::object& absorber, const pybind11::object& energy,
                     const pybind11::object& method);

pybind11::dict MacParts(const ModuleData& data, const pybind11::object& absorber, const pybind11::object& energy,
                        const pybind11::object& method);

// An array of str (dtype object) whose points share one str per reason.
pybind11::object NoValueReason(const ModuleData& data, const pybind11::object& absorber,
                               const pybind11::object& energy, const pybind11::object& method);

// (codes, texts): a uint16 array of codes, 0 where there is a value, and the
// list of their texts, texts[0] == "".
pybind11::tuple NoValueCodes(const ModuleData& data, const pybind11::object& absorber, const pybind11::object& energy,
                             const pybind11::object& method);

// exp(-MAC × mass thickness), the mass thickness in g/cm² broadcast against
// the energies as numpy does.
pybind11::object Transmission(const ModuleData& data, const pybind11::object& absorber,
                              const pybind11::object& energy, const pybind11::object& massThickness,
                              const pybind11::object& method);

}  // namespace vexal::python
