/*
 * Turns the Python objects that callers pass into the plain C++ values the calculations use, and
 * raises a Python error that names the argument or describes what was given when one does not fit.
 * Each reader tests the type before converting, because Python and numpy would otherwise quietly
 * accept a bool as 1 or the bytes of a text as atomic numbers. ReadEnergies keeps the shape apart
 * from a flat list of floats and lists the points without an energy, so that callers can put their
 * own result or reason at those indices. The readers call into Python and need the GIL.
 */
#include "arguments.h"

#include <pybind11/numpy.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/misc/shown_text.h"
#include "core/misc/strings.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace vexal::python {
namespace {

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

constexpr char kNumericKinds[] = "iuf";  // numpy's kinds of integer and floating-point numbers

// Complex, bool, text, date and object dtypes fall outside the accepted kinds.
bool NumericKind(const py::handle& dtype) {
  const std::string kind = py::str(dtype.attr("kind"));
  return kind.size() == 1 && std::string_view(kNumericKinds).find(kind[0]) != std::string_view::npos;
}

// "str", "list", "an array of object": what was given, for a TypeError.
std::string Described(const py::handle& given) {
  // Numpy scalars and pandas Series have both attributes too, so they are described by dtype as
  // well.
  if (py::hasattr(given, "dtype") && py::hasattr(given, "shape"))
    return "an array of " + std::string(py::str(given.attr("dtype")));
  return py::str(py::type::handle_of(given).attr("__name__"));
}

// A list or tuple is a fitting container, so the message blames its contents: "a list holding
// other values".
[[noreturn]] void NotNumbers(const char* name, const py::handle& given) {
  const bool sequence = py::isinstance<py::list>(given) || py::isinstance<py::tuple>(given);
  throw py::type_error(std::string(name) + " must be a number or an array of numbers, not " +
                       (sequence ? "a " + Described(given) + " holding other values" : Described(given)));
}

bool IsText(const py::handle& given) { return py::isinstance<py::str>(given) || py::isinstance<py::bytes>(given); }

// A Python bool or numpy bool: a yes or no, not a number.
bool IsBool(const py::handle& given) {
  if (PyBool_Check(given.ptr())) return true;
  // An array of bools matches here too, not just a single numpy bool.
  return py::hasattr(given, "dtype") && std::string(py::str(given.attr("dtype").attr("kind"))) == "b";
}

// numpy's objects, looked up once: the module lives as long as the process.
struct Numpy {
  // Plain handles do no reference counting: the references released into them below are never
  // given back, so no destructor touches Python objects while the process shuts down.
  py::handle module, asarray, integer, floating, number, maskedArray, getMaskArray;
};
const Numpy& NumpyObjects() {
  static const Numpy numpy = [] {
    const py::module_ np = py::module_::import("numpy");
    const py::module_ ma = py::module_::import("numpy.ma");
    const auto kept = [](py::object object) { return object.release(); };
    return Numpy{kept(np),
                 kept(np.attr("asarray")),
                 kept(np.attr("integer")),
                 kept(np.attr("floating")),
                 kept(np.attr("number")),
                 kept(ma.attr("MaskedArray")),
                 kept(ma.attr("getmaskarray"))};
  }();
  return numpy;
}

bool IsInteger(const py::handle& given) {
  // Python's bool is a subclass of int and would pass the check below as 0 or 1.
  if (IsBool(given)) return false;
  return PyLong_Check(given.ptr()) || py::isinstance(given, NumpyObjects().integer);
}

// A numpy array of integers or floats that is no subclass of one (such as a
// masked array), looked at without a call into Python.
bool IsPlainNumericArray(const py::handle& given) {
  if (Py_TYPE(given.ptr()) != py::detail::npy_api::get().PyArray_Type_) return false;
  const char kind = py::reinterpret_borrow<py::array>(given).dtype().kind();
  return std::string_view(kNumericKinds).find(kind) != std::string_view::npos;
}

// A numpy masked array: its data and where it is masked.
bool IsMasked(const py::handle& given) { return py::isinstance(given, NumpyObjects().maskedArray); }

// A pandas Series, Index or extension array: numbers with missing points.
bool IsPandas(const py::handle& given) {
  if (py::isinstance<py::array>(given) || py::isinstance<py::list>(given)) return false;
  const std::string module = py::str(py::type::handle_of(given).attr("__module__"));
  return module.starts_with("pandas") && py::hasattr(given, "dtype") && py::hasattr(given, "isna");
}

// Returns a pointer into kMethods, which callers may keep but must not free, or null when neither
// key nor name matches.
const MethodInfo* FindMethod(std::string_view text) {
  for (const MethodInfo& method : kMethods)
    if (EqualsIgnoreCase(method.key, text) || EqualsIgnoreCase(method.name, text)) return &method;
  return nullptr;
}

}  // namespace

std::string_view InputReasonText(InputReason reason) {
  switch (reason) {
    case InputReason::kNoEnergy: return "no energy";
    // Leaves the switch for the return at the end, which also gives the function a result for a
    // value outside the enum.
    case InputReason::kBeyondSingle: break;
  }
  return "No value at an energy beyond single precision (above 3.4e38 keV)";
}

Energies ReadEnergies(const py::handle& given, const char* name) {
  const Numpy& numpy = NumpyObjects();
  py::object values = py::reinterpret_borrow<py::object>(given);
  py::object missing = py::none();
  // The common cases, told apart at the cost of a look at the type: a
  // Python float, and a numpy array (no subclass: a masked array is one) of numbers.
  if (!PyFloat_CheckExact(given.ptr()) && !IsPlainNumericArray(given)) {
    // A bool has to be refused here: True counts as a Python int below and would be read as 1 keV.
    if (IsText(given) || given.is_none() || IsBool(given)) NotNumbers(name, given);
    if (IsMasked(given)) {
      // getmaskarray gives a mask of full shape even when nothing is masked, so mask and data can
      // share one index.
      missing = numpy.getMaskArray(given);
      values = given.attr("data");
    } else if (IsPandas(given)) {
      // Tested before to_numpy, since the conversion to float64 could turn bools or numeric texts
      // into numbers.
      if (!NumericKind(given.attr("dtype"))) NotNumbers(name, given);
      missing = numpy.asarray(given.attr("isna")(), "bool");
      values =
          given.attr("to_numpy")("dtype"_a = "float64", "na_value"_a = std::numeric_limits<double>::quiet_NaN());
    }
    // A Python number or an array of numbers as it is; anything else through numpy.asarray.
    const bool plain = PyFloat_Check(values.ptr()) || PyLong_Check(values.ptr());
    if (!plain) {
      values = numpy.asarray(values);
      if (!NumericKind(values.attr("dtype"))) NotNumbers(name, given);
    }
  }
  // The conversion yields contiguous row-major doubles, so one flat index reaches every point
  // whatever the strides of the input. A failed conversion gives an empty object, not an
  // exception.
  const DoubleArray doubles = DoubleArray::ensure(values);
  if (!doubles) NotNumbers(name, given);

  Energies e;
  e.scalar = doubles.ndim() == 0;
  e.shape.assign(doubles.shape(), doubles.shape() + doubles.ndim());
  const double* in = doubles.data();
  e.keV.resize(static_cast<std::size_t>(doubles.size()));
  using BoolArray = py::array_t<bool, py::array::c_style | py::array::forcecast>;
  const std::optional<BoolArray> masked =
      missing.is_none() ? std::nullopt : std::optional<BoolArray>(BoolArray(missing));
  const bool* mask = masked ? masked->data() : nullptr;
  for (std::size_t i = 0; i < e.keV.size(); ++i) {
    const double keV = in[i];
    // The mask comes first because the number stored under a masked point means nothing: a masked
    // infinity is reported as no energy, not as beyond single precision.
    if (mask != nullptr && mask[i]) {
      e.unusable.emplace_back(i, InputReason::kNoEnergy);
      e.keV[i] = std::numeric_limits<float>::quiet_NaN();
    } else if (std::fabs(keV) > static_cast<double>(FLT_MAX) && !std::isnan(keV)) {
      e.unusable.emplace_back(i, InputReason::kBeyondSingle);
      // Casting a double outside float's range is undefined in C++, so 1e39 is listed as unusable
      // and stored as NaN without a cast.
      e.keV[i] = std::numeric_limits<float>::quiet_NaN();
    } else {
      // A NaN that is not masked also arrives here: it stays NaN and is not listed in unusable.
      e.keV[i] = static_cast<float>(keV);
    }
  }
  return e;
}

std::string ReadAbsorber(const ModuleData& data, const py::handle& given) {
  if (py::isinstance<py::str>(given)) return py::cast<std::string>(given);
  // A float is refused even when whole, so 26 is accepted and 26.0 is not.
  if (!IsInteger(given))
    throw py::type_error("absorber must be a text (\"Fe2O3\") or an atomic number, not " + Described(given));
  const long long z = py::cast<long long>(py::int_(py::reinterpret_borrow<py::object>(given)));
  if (z < 1 || z > kMaxElements)
    throw std::invalid_argument("No element has the atomic number " + std::to_string(z) + ": they are 1 to " +
                                std::to_string(kMaxElements));
  // The symbol table is indexed by atomic number itself, with no shift to 0; the range check above
  // keeps the index within 1 to kMaxElements.
  return std::string(TrimBlanks(data.Elements().ElementFormulaSymbols[static_cast<int>(z)]));
}

Absorbers ReadAbsorbers(const ModuleData& data, const py::handle& given) {
  // A str is iterable, so it must be caught before the loop, which would split "Fe2O3" into five
  // absorbers.
  if (py::isinstance<py::str>(given) || IsInteger(given)) return {true, {ReadAbsorber(data, given)}};
  // Bytes are iterable as integers: b"\x1a" would otherwise be read as atomic number 26.
  if (IsText(given) || !py::isinstance<py::iterable>(given))
    throw py::type_error("absorber must be a text, an atomic number or a sequence of them, not " + Described(given));
  Absorbers absorbers{false, {}};
  // Items go through the reader for one absorber, so a nested sequence raises a type error. An
  // empty sequence gives no texts and single stays false.
  for (const py::handle item : given) absorbers.texts.push_back(ReadAbsorber(data, item));
  return absorbers;
}

const MethodInfo& ReadMethod(const py::handle& given) {
  if (!py::isinstance<py::str>(given))
    throw py::type_error("a method is named by its key or name, a str, not " + Described(given));
  Py_ssize_t size = 0;
  // The characters belong to the str object and are valid only while it lives. The call fails for
  // a str that UTF-8 cannot encode, such as one with a lone surrogate, and Python's own error is
  // passed on.
  const char* utf8 = PyUnicode_AsUTF8AndSize(given.ptr(), &size);
  if (utf8 == nullptr) throw py::error_already_set();
  const std::string_view text(utf8, static_cast<std::size_t>(size));
  if (const MethodInfo* method = FindMethod(text)) return *method;
  std::string keys;
  for (const MethodInfo& method : kMethods) keys += (keys.empty() ? "" : ", ") + std::string(method.key);
  throw std::invalid_argument("unknown method \"" + ShownText(text) + "\": the methods are " + keys);
}

std::vector<const MethodInfo*> ReadMethods(const py::handle& given) {
  std::vector<const MethodInfo*> methods;
  if (given.is_none()) {
    for (const MethodInfo& m : kMethods) methods.push_back(&m);
  } else if (py::isinstance<py::str>(given)) {
    methods.push_back(&ReadMethod(given));
  } else if (py::isinstance<py::iterable>(given) && !IsText(given)) {
    // Order and repeats are kept as given; one unknown key throws and no partial list is returned.
    for (const py::handle key : given) methods.push_back(&ReadMethod(key));
  } else {
    throw py::type_error("methods must be None, a method's key or a sequence of keys, not " + Described(given));
  }
  return methods;
}

long long ReadWholeNumber(const py::handle& given, const char* name) {
  if (IsInteger(given)) return py::cast<long long>(py::int_(py::reinterpret_borrow<py::object>(given)));
  if (!IsBool(given) && (PyFloat_Check(given.ptr()) || py::isinstance(given, NumpyObjects().floating))) {
    const double value = py::cast<double>(given);
    // The limit keeps the cast within long long, which ends near 9.2e18. So 3.0 gives 3, while
    // 2.5, NaN and 1e18 given as a float reach the error below.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e18)
      return static_cast<long long>(value);
  }
  throw py::type_error(std::string(name) + " must be a whole number, not " + std::string(py::repr(given)));
}

// Checks the type alone: NaN, infinities and negative numbers pass through for the caller to
// judge.
double ReadNumber(const py::handle& given, const char* name) {
  if (IsText(given) || given.is_none() || IsBool(given) ||
      !(PyFloat_Check(given.ptr()) || PyLong_Check(given.ptr()) ||
        py::isinstance(given, NumpyObjects().number)))
    throw py::type_error(std::string(name) + " must be a number, not " + Described(given));
  return py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(given)));
}

std::string ReadFolder(const py::handle& given) {
  const py::module_ os = py::module_::import("os");
  if (!IsText(given) && !py::hasattr(given, "__fspath__"))
    throw py::type_error("folder must be a str or a path (pathlib.Path), not " + Described(given));
  // fspath may return str or bytes; fsdecode makes either a str, using the file system's encoding.
  return py::cast<std::string>(os.attr("fsdecode")(os.attr("fspath")(given)));
}

}  // namespace vexal::python
