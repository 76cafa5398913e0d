// The arguments of the module's functions as Python users write them:
// energies as numbers or numeric arrays of any shape, absorbers as texts,
// atomic numbers or sequences of them, methods by key or name in any letter
// case, counts as whole numbers, folders as str or os.PathLike.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/absorb/methods.h"
#include "module_data.h"

namespace vexal::python {

// Why a point has no energy that the core can take; each has its text.
enum class InputReason : uint8_t {
  kNoEnergy = 1,      // masked, or missing (pandas NA)
  kBeyondSingle = 2,  // infinite, or beyond single precision
};
std::string_view InputReasonText(InputReason reason);

// Energies as given, each rounded to single precision as the core takes it.
struct Energies {
  bool scalar = false;  // a number (or a 0-d array): results are numbers
  std::vector<pybind11::ssize_t> shape;
  std::vector<float> keV;
  // The points with no energy the core can take, in order; their keV is NaN.
  std::vector<std::pair<std::size_t, InputReason>> unusable;
};

// Numbers: Python int and float, numpy numbers; arrays of integers or floats
// of any shape (lists, numpy arrays); numpy masked arrays and pandas numeric
// Series and arrays, whose masked or missing points have no energy. Throws
// pybind11::type_error for anything else (str, bytes, None, bool, datetime,
// object arrays).
Energies ReadEnergies(const pybind11::handle& given, const char* name = "energy_keV");

// Absorbers as given: one, or a sequence whose results are stacked.
struct Absorbers {
  bool single = true;
  std::vector<std::string> texts;
};

// A text as vexal-cli takes it, or an atomic number (int, numpy integer)
// named by its symbol; or a sequence (list, tuple, array) of them. Throws
// pybind11::type_error for other types, std::invalid_argument for an atomic
// number no element has.
Absorbers ReadAbsorbers(const ModuleData& data, const pybind11::handle& given);
// One absorber, as above but no sequence.
std::string ReadAbsorber(const ModuleData& data, const pybind11::handle& given);

// The method of the key or name `given` ("mcmaster", "McMaster", "MAC30"),
// in any letter case. Throws std::invalid_argument naming the keys for any
// other text, pybind11::type_error for what is no str.
const MethodInfo& ReadMethod(const pybind11::handle& given);

// Methods as given: None for every row, one key, or a sequence of keys.
std::vector<const MethodInfo*> ReadMethods(const pybind11::handle& given);

// A whole number (int, numpy integer, or a float without a fraction).
long long ReadWholeNumber(const pybind11::handle& given, const char* name);

// A number (int, float, numpy number), as a double.
double ReadNumber(const pybind11::handle& given, const char* name);

// A folder: str, bytes or os.PathLike, as the file system names it.
std::string ReadFolder(const pybind11::handle& given);

}  // namespace vexal::python
