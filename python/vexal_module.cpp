// The Python module vexal: the MAC core over numpy arrays. It reads a program
// folder's tables once and calls the pure core; it writes nothing, logs
// nothing and shows nothing. Energies in keV, MACs in cm²/g.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "comparison_dict.h"
#include "core/absorb/energy_scan.h"
#include "module_data.h"
#include "script_json.h"

namespace py = pybind11;

namespace vexal::python {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Energies worked out at once: the core's results for a block stay in the cache.
constexpr std::size_t kBlockSize = 4096;
constexpr int kMostScanEnergies = 100000;  // as the scan of the desktop program and vexal-cli

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Energies as given: a number (or 0-d array), or an array-like of any shape,
// each rounded to single precision as the core takes it.
struct Energies {
  bool scalar = false;
  std::vector<py::ssize_t> shape;
  std::vector<float> keV;
};

Energies ReadEnergies(const py::handle& given) {
  const DoubleArray array = DoubleArray::ensure(given);
  if (!array) throw py::type_error("energy_keV must be a number or an array of numbers (keV)");
  Energies e;
  e.scalar = array.ndim() == 0;
  e.shape.assign(array.shape(), array.shape() + array.ndim());
  const double* in = array.data();
  e.keV.resize(static_cast<std::size_t>(array.size()));
  for (std::size_t i = 0; i < e.keV.size(); ++i) e.keV[i] = static_cast<float>(in[i]);
  return e;
}

// Hands `write(index, mac)` each energy's MAC, a block at a time, with the GIL released.
template <class Write>
void EachMac(const CompoundMethod& method, std::span<const float> keV, Write write) {
  py::gil_scoped_release release;
  for (std::size_t start = 0; start < keV.size(); start += kBlockSize) {
    const std::span<const float> block = keV.subspan(start, std::min(kBlockSize, keV.size() - start));
    const std::vector<MethodMac> macs = method.AtEach(block);
    for (std::size_t j = 0; j < macs.size(); ++j) write(start + j, macs[j]);
  }
}

// A float64 result shaped as the energies; a Python float for a number.
class Result {
 public:
  explicit Result(const Energies& e) : scalar_(e.scalar), array_(e.shape), out_(array_.mutable_data()) {}
  double* Data() { return out_; }
  py::object Object() const { return scalar_ ? py::object(py::float_(out_[0])) : py::object(array_); }

 private:
  bool scalar_;
  py::array_t<double> array_;
  double* out_;
};

double Exact(float value) { return static_cast<double>(value); }

std::shared_ptr<const PreparedAbsorber> Prepared(const ModuleData& data, const std::string& absorber,
                                                 const std::string& method) {
  return data.Prepare(absorber, MethodByKey(method));
}

py::object Mac(const std::string& absorber, const py::object& energy, const std::string& method) {
  const auto data = CurrentData();
  const auto prepared = Prepared(*data, absorber, method);
  const Energies e = ReadEnergies(energy);
  Result total(e);
  double* out = total.Data();
  {
    // The totals alone: no reason is made for a point without a value.
    py::gil_scoped_release release;
    std::vector<float> block(std::min(kBlockSize, e.keV.size()));
    for (std::size_t start = 0; start < e.keV.size(); start += kBlockSize) {
      const std::span<const float> energies =
          std::span(e.keV).subspan(start, std::min(kBlockSize, e.keV.size() - start));
      prepared->method.TotalsAt(energies, block);
      for (std::size_t j = 0; j < energies.size(); ++j) out[start + j] = Exact(block[j]);
    }
  }
  return total.Object();
}

py::dict MacParts(const std::string& absorber, const py::object& energy, const std::string& method) {
  const auto data = CurrentData();
  const MethodInfo& info = MethodByKey(method);
  const auto prepared = data->Prepare(absorber, info);
  const Energies e = ReadEnergies(energy);
  Result photo(e), coherent(e), incoherent(e), total(e);
  double* out[4] = {photo.Data(), coherent.Data(), incoherent.Data(), total.Data()};
  EachMac(prepared->method, e.keV, [&](std::size_t i, const MethodMac& mac) {
    const bool parts = mac.value && info.givesParts;
    out[0][i] = parts ? Exact(mac.value->photo) : kNaN;
    out[1][i] = parts ? Exact(mac.value->coherent) : kNaN;
    out[2][i] = parts ? Exact(mac.value->incoherent) : kNaN;
    out[3][i] = mac.value ? Exact(mac.value->total) : kNaN;
  });
  py::dict d;
  d["photo"] = photo.Object();
  d["coherent"] = coherent.Object();
  d["incoherent"] = incoherent.Object();
  d["total"] = total.Object();
  return d;
}

py::object NoValueReason(const std::string& absorber, const py::object& energy, const std::string& method) {
  const auto data = CurrentData();
  const auto prepared = Prepared(*data, absorber, method);
  const Energies e = ReadEnergies(energy);
  std::vector<std::string> reasons(e.keV.size());
  EachMac(prepared->method, e.keV, [&](std::size_t i, const MethodMac& mac) { reasons[i] = mac.noValue; });
  if (e.scalar) return py::str(reasons[0]);
  py::array result(py::dtype("O"), e.shape);
  auto** items = static_cast<PyObject**>(result.mutable_data());
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    Py_XDECREF(items[i]);
    items[i] = py::str(reasons[i]).release().ptr();
  }
  return result;
}

py::list Methods() {
  py::list rows;
  for (const MethodInfo& m : kMethods) {
    py::dict row;
    row["key"] = std::string(m.key);
    row["name"] = std::string(m.name);
    row["kind"] = KindText(m.kind);
    row["citation"] = std::string(m.citation);
    row["lowest_keV"] = Exact(m.lowestKeV);
    row["highest_keV"] = Exact(m.highestKeV);
    row["gives_parts"] = m.givesParts;
    row["data_file"] = std::string(m.dataFile);
    row["last_absorber"] = m.lastAbsorber;
    rows.append(row);
  }
  return rows;
}

py::dict Composition(const std::string& absorber) {
  const auto data = CurrentData();
  const Compound c = data->ParseAbsorber(absorber);
  py::dict fractions;
  for (const Constituent& part : c.constituents)
    fractions[py::str(ConstituentSymbol(data->Elements(), part))] = part.massFraction;
  return fractions;
}

double LineEnergy(const std::string& element, const std::string& line) {
  const auto data = CurrentData();
  return Exact(LineEnergyKeV(data->Xray(), data->Elements(), element, line));
}

// The checks of the scan's limits, worded as the desktop program's and vexal-cli's.
void CheckLimits(float loKeV, float hiKeV) {
  if (!(loKeV > 0.0f) || !std::isfinite(loKeV) || !std::isfinite(hiKeV))
    throw std::invalid_argument("The energy limits must be numbers above 0 keV");
  if (loKeV > hiKeV) throw std::invalid_argument("The lower energy limit must not lie above the upper one");
}

py::list Edges(const std::string& absorber, double loKeV, double hiKeV) {
  const auto data = CurrentData();
  const Compound c = data->ParseAbsorber(absorber);
  const auto lo = static_cast<float>(loKeV), hi = static_cast<float>(hiKeV);
  CheckLimits(lo, hi);
  py::list edges;
  for (const AbsorptionEdge& edge : LabelledEdges(data->Elements(), c, lo, hi, data->Edges())) {
    py::dict row;
    row["label"] = edge.label;
    row["energy_keV"] = Exact(edge.energy);
    edges.append(row);
  }
  return edges;
}

py::dict Scan(const std::string& absorber, double loKeV, double hiKeV, int count, const py::object& methodKeys) {
  const auto data = CurrentData();
  std::vector<const MethodInfo*> columns;
  if (methodKeys.is_none()) {
    for (const MethodInfo& m : kMethods) columns.push_back(&m);
  } else {
    for (const py::handle key : methodKeys) columns.push_back(&MethodByKey(py::cast<std::string>(key)));
  }
  const Compound c = data->ParseAbsorber(absorber);
  const auto lo = static_cast<float>(loKeV), hi = static_cast<float>(hiKeV);
  CheckLimits(lo, hi);
  if (count < 1 || count > kMostScanEnergies)
    throw std::invalid_argument("The number of energies must be 1 to " + std::to_string(kMostScanEnergies));
  std::vector<ScanPoint> points;
  {
    py::gil_scoped_release release;
    points = ScanPoints(data->Tables(), c, lo, hi, count);
  }
  const auto n = static_cast<py::ssize_t>(points.size());
  py::array_t<double> energies(n);
  double* e = energies.mutable_data();
  for (std::size_t i = 0; i < points.size(); ++i) e[i] = Exact(points[i].energy);
  py::dict d;
  d["energy_keV"] = energies;
  for (const MethodInfo* m : columns) {
    py::array_t<double> column(n);
    double* out = column.mutable_data();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const MethodMac& mac = points[i].methods[m->method];
      out[i] = mac.value ? Exact(mac.value->total) : kNaN;
    }
    d[py::str(std::string(m->key))] = column;
  }
  return d;
}

py::dict Compare(const std::string& emitter, const std::string& line, const std::string& absorber) {
  return ComparisonDict(*CurrentData(), emitter, line, absorber);
}

void Load(const std::string& folder) { UseData(ModuleData::Read(folder)); }

std::string ProgramFolder() { return CurrentData()->Folder(); }

}  // namespace
}  // namespace vexal::python

PYBIND11_MODULE(vexal, m) {
  using namespace vexal::python;
  using py::arg;
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const vexal::InputError& e) {
      PyErr_SetString(PyExc_OSError, e.what());
    }
  });

  m.doc() = R"(X-ray mass absorption coefficients (MACs) for electron-probe microanalysis.

The MAC core of Vexal over numpy arrays: McMaster's fits, Heinrich's MAC30 and
Armstrong's MACJTA, and the modern tabulations they are compared with (the rows
of methods()), for an element, a chemical formula or a list of mass fractions,
at any number of energies. Energies are in keV, MACs in cm^2/g.
Energies are rounded to single precision, and each MAC is the single-precision
value of the core (the one `vexal-cli energy` prints to 9 digits) converted to
float exactly.

Where a method has no value (an energy outside its range, an element its data
do not cover) the MAC is NaN and no_value_reason() says why. Bad input raises
ValueError with the message vexal-cli prints; a data file that cannot be read
raises OSError.

The data are read once, on first use, from the program folder: the folder
named by VEXAL_PROGRAM_FOLDER, else the program folder installed with the
module (share/vexal), else, in a build tree, the one beside the executables;
or from the folder given to load(). Nothing is ever written there.

Array calls release the GIL, and the module may be used from many threads.)";

  constexpr const char* kMethodArg = "method: the key of a row of methods(); \"mcmaster\" by default.";
  constexpr const char* kAbsorberArg =
      "absorber: an element (\"Fe\"), a formula (\"Fe2O3\", \"CaMg(CO3)2\", \"CuSO4*5H2O\")\n"
      "    or mass fractions (\"Fe:0.6994,O:0.3006\"), as vexal-cli takes it.";
  constexpr const char* kEnergyArg =
      "energy_keV: a number, or any array-like of numbers (list, 1-D or 2-D array, ...), in keV.";

  m.def("mac", &Mac, arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster",
        (std::string("The total MAC of the absorber in cm^2/g by one method.\n\n") +
         kAbsorberArg + "\n" + kEnergyArg + "\n" + kMethodArg +
         "\n\nReturns a float for a number, else a float64 array of the energies' shape;\n"
         "NaN where the method has no value (see no_value_reason).\n"
         "Raises ValueError for a bad absorber or an unknown method.")
            .c_str());
  m.def("mac_parts", &MacParts, arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster",
        (std::string("The MAC and its parts in cm^2/g: a dict with the keys \"photo\"\n"
                     "(photoelectric), \"coherent\", \"incoherent\" and \"total\", each a float or an\n"
                     "array as mac() gives it. Only the rows of methods() with \"gives_parts\" (McMaster's\n"
                     "fits among the methods) give the three parts; for the others they are NaN.\n\n") +
         kAbsorberArg + "\n" + kEnergyArg + "\n" + kMethodArg)
            .c_str());
  m.def("no_value_reason", &NoValueReason, arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster",
        (std::string("Why the method has no MAC at an energy, as every front end words it\n"
                     "(\"McMaster has no value below 1 keV\", \"MAC30 has no data for Fm\"); the empty\n"
                     "string '' where it has one. A str for a number, else an array of str (dtype\n"
                     "object) of the energies' shape.\n\n") +
         kAbsorberArg + "\n" + kEnergyArg + "\n" + kMethodArg)
            .c_str());
  m.def("methods", &Methods,
        "The method table, one dict per row, in the order of the core's table:\n"
        "  key          the name mac(), scan() and vexal-cli --method take\n"
        "  name         as tables and legends show it\n"
        "  kind         \"method\" (a microanalysis method) or \"reference\" (a modern tabulation)\n"
        "  citation     the publication\n"
        "  lowest_keV, highest_keV   the energies it covers, keV\n"
        "  gives_parts  True when it splits the total into photo, coherent and incoherent\n"
        "  data_file    its file in the program folder\n"
        "  last_absorber  the highest atomic number its data cover");
  m.def("composition", &Composition, arg("absorber"),
        (std::string("The absorber's elements and mass fractions: {\"O\": 0.3006, \"Fe\": 0.6994}, in\n"
                     "order of atomic number, the fractions summing to 1. Atomic weights from\n"
                     "ELEMENTS.DAT.\n\n") +
         kAbsorberArg)
            .c_str());
  m.def("line_energy", &LineEnergy, arg("element"), arg("line"),
        "The energy in keV of an emitter's X-ray line, from XLINE.DAT as vexal-cli takes\n"
        "it: element a symbol in any letter case (\"Fe\", \"fe\"), line one of \"ka\", \"kb\",\n"
        "\"la\", \"lb\", \"ma\", \"mb\" in any letter case. The microprobe's operating voltage\n"
        "is not checked. Raises ValueError for an unknown element or line, or a line\n"
        "the element has no data for.");
  m.def("edges", &Edges, arg("absorber"), arg("lo_keV"), arg("hi_keV"),
        (std::string("The absorption edges (every shell, K to O7) of the absorber's elements between\n"
                     "lo_keV and hi_keV inclusive, from EDGES.DAT as the scan and the plot label\n"
                     "them: a list of {\"label\": \"Fe K\", \"energy_keV\": 7.112} sorted by energy.\n\n") +
         kAbsorberArg)
            .c_str());
  m.def("scan", &Scan, arg("absorber"), arg("lo_keV"), arg("hi_keV"), arg("n"), arg("methods") = py::none(),
        (std::string("The MACs over a range of energies, as the plot draws them: n log-spaced\n"
                     "energies from lo_keV to hi_keV (both included) and a pair of points at each\n"
                     "edge where a method steps (just below it and at it), so that edges are\n"
                     "vertical steps. Returns a dict of float64 arrays: \"energy_keV\", then one\n"
                     "column of total MACs in cm^2/g per method (NaN where it has no value).\n\n") +
         kAbsorberArg +
         "\nlo_keV, hi_keV: above 0, lo_keV not above hi_keV. n: 1 to 100000.\n"
         "methods: the keys of the columns; None for every row of methods().")
            .c_str());
  m.def("compare", &Compare, arg("emitter"), arg("line"), arg("absorber"),
        (std::string("The methods side by side at an emitter's line: a dict shaped as the JSON\n"
                     "document `vexal-cli compare --format json` prints (emitter, line, absorber,\n"
                     "composition, line_energy_keV, methods (each row's kind and mac_cm2g or no_value;\n"
                     "the methods' ratio_to_median and outside_band), references_median_cm2g,\n"
                     "measured (EMPMAC.DAT), spread_percent, spread_high, nearest_edge, edge_near,\n"
                     "notes), with the same\n"
                     "numbers: MACs (cm^2/g) to 9 significant digits, energies in their shortest\n"
                     "single-precision form, None for null. The operating voltage is not checked.\n\n") +
         kAbsorberArg)
            .c_str());
  m.def("load", &Load, arg("folder"),
        "Reads the data files (ELEMENTS.DAT, XLINE.DAT, EDGES.DAT and each method's\n"
        "file) from the program folder `folder` and uses them from now on. Raises\n"
        "OSError naming the file when one of the first three cannot be read; a\n"
        "method's file that cannot be read leaves that method without values.");
  m.def("program_folder", &ProgramFolder,
        "The program folder whose data are in use, ending in \"/\".");
}
