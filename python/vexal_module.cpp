// The Python extension vexal._vexal: the MAC core over numpy arrays. It reads
// a program folder's tables once and calls the pure core; it writes nothing,
// logs nothing and shows nothing. Energies in keV, MACs in cm²/g. The
// package vexal (vexal/__init__.py) is what users import.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "arguments.h"
#include "comparison_dict.h"
#include "core/absorb/energy_scan.h"
#include "core/misc/failure.h"
#include "init/program_info.h"
#include "mac_calls.h"
#include "module_data.h"
#include "notes.h"
#include "number_form.h"
#include "script_json.h"

namespace py = pybind11;

namespace vexal::python {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kMostScanEnergies = 100000;  // as the scan of the desktop program and vexal-cli

// The form of every number the module returns (number_form.h).
double Exact(float value) { return Returned(value); }

// One program folder's tables, as Python holds them: vexal.Data.
struct Data {
  // Shared ownership: after load() has put other tables in use, these live on until their last
  // holder, a Data object or a running call, lets go.
  std::shared_ptr<const ModuleData> tables;
};

// What could not be read of the methods' files and the measured MACs
// (EMPMAC.DAT, LITMAC.DAT), as warnings when a folder is read.
std::shared_ptr<const ModuleData> Told(std::shared_ptr<const ModuleData> data) {
  // Raises where the warnings filter makes a warning an error; the data are then not handed on to
  // the caller.
  WarnOfDataFiles(data->FileProblems());
  return data;
}

// The call that had the default folder read gives its warnings; later calls find `read` false and
// give none. CurrentData has released its lock before Told runs, which matters because a warning
// can run Python code that calls back into the module.
std::shared_ptr<const ModuleData> Current() {
  bool read = false;
  std::shared_ptr<const ModuleData> data = CurrentData(&read);
  return read ? Told(std::move(data)) : data;
}

// The tables come back only after their warnings went through without an exception; load() relies
// on this to leave the data in use alone when it fails.
std::shared_ptr<const ModuleData> ReadFolderData(const py::object& folder) {
  return Told(ModuleData::Read(ReadFolder(folder)));
}

// Builds new dicts at each call, so a script that changes a row changes only its own copy.
py::list Methods() {
  py::list rows;
  for (const MethodInfo& m : kMethods) {
    py::dict row;
    row["key"] = std::string(m.key);
    row["name"] = std::string(m.name);
    row["kind"] = KindText(m.kind);
    row["citation"] = std::string(m.citation);
    // Exact takes a single: 0.1f widened plainly to a double would show as 0.10000000149011612,
    // and through Exact it comes out as 0.1.
    row["lowest_keV"] = Exact(m.lowestKeV);
    row["highest_keV"] = Exact(m.highestKeV);
    row["gives_parts"] = m.givesParts;
    row["data_file"] = std::string(m.dataFile);
    row["last_absorber"] = m.lastAbsorber;
    rows.append(row);
  }
  return rows;
}

py::object Composition(const ModuleData& data, const py::object& absorberGiven) {
  const ParsedAbsorber parsed = data.ParseAbsorber(ReadAbsorber(data, absorberGiven));
  // Comes after parsing, so a bad absorber raises ValueError without any note being warned of
  // first.
  WarnOf(parsed.notes);
  py::dict fractions;
  // Stays 0 when no constituent has a count of atoms, which the test after the loop turns into
  // None.
  double molarMass = 0.0;
  for (const Constituent& part : parsed.compound.constituents) {
    fractions[py::str(ConstituentSymbol(data.Elements(), part))] = part.massFraction;
    // Summed in double over the atoms of the formula unit: Fe2O3 with weights of 55.845 and 15.999
    // gives 2 × 55.845 + 3 × 15.999 = 159.687. AtomicWeights is indexed by the atomic number
    // itself, with no offset.
    molarMass += part.atoms * static_cast<double>(data.Elements().AtomicWeights[part.atomicNumber]);
  }
  // Mass fractions name no formula unit, and so no molar mass.
  const py::object mass = molarMass > 0.0 ? py::object(py::float_(molarMass)) : py::none();
  // Looked up at the call and not when the extension loads, because the package may still be in
  // the middle of its own import then and not have defined Composition yet.
  return py::module_::import("vexal").attr("Composition")(fractions, mass);
}

double LineEnergy(const ModuleData& data, const std::string& element, const std::string& line) {
  return Exact(LineEnergyKeV(data.Xray(), data.Elements(), element, line));
}

// Scan limits as single-precision energies, checked and worded as the
// desktop program's and vexal-cli's.
std::pair<float, float> ReadLimits(const py::object& loGiven, const py::object& hiGiven) {
  const double lo = ReadNumber(loGiven, "lo_keV"), hi = ReadNumber(hiGiven, "hi_keV");
  // Must come before the casts, since converting a double beyond the range of a single is
  // undefined. An infinity is caught here too; NaN compares false and goes on to the next test.
  if (std::fabs(lo) > FLT_MAX || std::fabs(hi) > FLT_MAX)
    throw std::invalid_argument("The energy limits must lie within single precision (3.4e38 keV)");
  // Written as !(lo > 0.0) so that NaN fails it as well. hi is not tested against 0: a hi of 0 or
  // less lies below any lo that passes here, so the last test turns it away.
  if (!(lo > 0.0) || !std::isfinite(lo) || !std::isfinite(hi))
    throw std::invalid_argument("The energy limits must be numbers above 0 keV");
  const auto loKeV = static_cast<float>(lo), hiKeV = static_cast<float>(hi);
  // Tested again after rounding, because a positive double such as 1e-50 becomes 0 as a single.
  if (!(loKeV > 0.0f)) throw std::invalid_argument("The energy limits must be numbers above 0 keV");
  // Compared as singles, so limits that differ by less than a single can tell count as equal: lo =
  // 1.00000001 and hi = 1 both become 1 and pass, as a range of one energy.
  if (loKeV > hiKeV) throw std::invalid_argument("The lower energy limit must not lie above the upper one");
  return {loKeV, hiKeV};
}

py::list Edges(const ModuleData& data, const py::object& absorber, const py::object& lo, const py::object& hi) {
  const ParsedAbsorber parsed = data.ParseAbsorber(ReadAbsorber(data, absorber));
  const auto [loKeV, hiKeV] = ReadLimits(lo, hi);
  // The notes wait until the limits have passed too, so that a call with a bad argument gives its
  // exception alone.
  WarnOf(parsed.notes);
  py::list edges;
  // The rows keep the order in which LabelledEdges gives the edges; nothing is sorted here, and
  // when it finds none the list is empty.
  for (const AbsorptionEdge& edge : LabelledEdges(data.Elements(), parsed.compound, loKeV, hiKeV, data.Edges())) {
    py::dict row;
    row["label"] = edge.label;
    row["energy_keV"] = Exact(edge.energy);
    edges.append(row);
  }
  return edges;
}

// Works in three stages: the arguments are read and checked with the GIL held, the points are
// computed without it, and then they are copied into numpy columns with it held again. Row i of
// each column belongs to energy i.
py::dict Scan(const ModuleData& data, const py::object& absorber, const py::object& lo, const py::object& hi,
              const py::object& n, const py::object& methods) {
  const std::vector<const MethodInfo*> columns = ReadMethods(methods);
  const ParsedAbsorber parsed = data.ParseAbsorber(ReadAbsorber(data, absorber));
  const auto [loKeV, hiKeV] = ReadLimits(lo, hi);
  const long long count = ReadWholeNumber(n, "n");
  // Checked while still a long long, so that the cast to int below cannot turn a huge n into one
  // that seems in range.
  if (count < 1 || count > kMostScanEnergies)
    throw std::invalid_argument("The number of energies must be 1 to " + std::to_string(kMostScanEnergies));
  // The last use of Python before the GIL is released. By now the arguments have been checked, and
  // a note that the filter makes an error stops the call before the costly part.
  WarnOf(parsed.notes);
  std::vector<ScanPoint> points;
  {
    // No Python object may be touched inside this block. ScanPoints gets plain C++ data: the
    // compound is local, and the tables are kept alive by the caller's shared_ptr even if another
    // thread calls load() meanwhile.
    py::gil_scoped_release release;
    points = ScanPoints(data.Tables(), parsed.compound, loKeV, hiKeV, static_cast<int>(count));
  }
  // Taken from the points and not from n, since the pairs at edges add rows: n = 100 with pairs at
  // three edges makes 106. The bound on n is therefore no bound on the length of the arrays.
  const auto size = static_cast<py::ssize_t>(points.size());
  py::array_t<double> energies(size);
  // Points into the new array's own memory, so it is valid while `energies` lives. The loop writes
  // without bounds checks, which holds because the array was made with points.size() entries.
  double* e = energies.mutable_data();
  for (std::size_t i = 0; i < points.size(); ++i) e[i] = Exact(points[i].energy);
  py::dict d;
  d["energy_keV"] = energies;
  // ScanPoints was not told which methods were asked for, so naming fewer of them leaves out
  // columns but saves no scanning. The columns enter the dict in the order ReadMethods gives.
  for (const MethodInfo* m : columns) {
    py::array_t<double> column(size);
    double* out = column.mutable_data();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const MethodMac& mac = points[i].methods[m->method];
      // A float64 column cannot hold None, so a missing value becomes NaN. Its row is kept, or the
      // column would no longer line up with the energies.
      out[i] = mac.value ? Exact(mac.value->total) : kNaN;
    }
    d[py::str(std::string(m->key))] = column;
  }
  return d;
}

// Unlike Composition, Edges and Scan, this function gives no warnings itself; notes belong to the
// dict it returns.
py::dict Compare(const ModuleData& data, const std::string& emitter, const std::string& line,
                 const py::object& absorber) {
  return ComparisonDict(data, emitter, line, ReadAbsorber(data, absorber));
}

// Binds `call` twice: as a function of the module over the data in use, and
// as a method of vexal.Data over that object's folder.
template <class Result, class... Args, class... Extra>
void BindBoth(py::module_& module, py::class_<Data>& data, const char* name,
              Result (*call)(const ModuleData&, Args...), const std::string& doc, const Extra&... extra) {
  // The shared_ptr that Current() returns is a temporary that lives until the whole call
  // expression ends, so the tables outlast `call` even where it releases the GIL and another
  // thread replaces the data in use. The first such call may read the default folder, and so may
  // raise OSError or give data file warnings.
  module.def(
      name, [call](Args... args) -> Result { return call(*Current(), std::forward<Args>(args)...); }, extra...,
      doc.c_str());
  // Here the Python object holds the tables, so load() has no effect on the result. pybind11
  // counts self on its own, which is why the same `extra` names and defaults serve both bindings.
  // It also copies the doc text, so a temporary string is enough.
  data.def(
      name, [call](const Data& d, Args... args) -> Result { return call(*d.tables, std::forward<Args>(args)...); },
      extra..., doc.c_str());
}

// A message for Python: no NUL, which would end it early.
std::string Printable(std::string text) {
  std::size_t at = 0;
  while ((at = text.find('\0', at)) != std::string::npos) text.replace(at, 1, "<U+0000>");
  return text;
}

}  // namespace
}  // namespace vexal::python

// Runs once at import and reads no data file: the default folder is left to the first call that
// needs it, so importing works even where there is no program folder.
PYBIND11_MODULE(_vexal, m) {
  using namespace vexal::python;
  using py::arg;
  // An exception of another type leaves the lambda uncaught, which pybind11 takes as the sign to
  // try its next translator. A new exception type thrown by the core thus needs a branch here to
  // get a Python class of its own.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const vexal::InputError& e) {
      PyErr_SetString(PyExc_OSError, Printable(e.what()).c_str());
    } catch (const std::invalid_argument& e) {
      PyErr_SetString(PyExc_ValueError, Printable(e.what()).c_str());
    }
  });
  m.attr("__version__") = vexal::kProgramVersionText;
  AddWarningCategories(m);

  // These pieces of text are shared by the docstrings below. Each joined docstring starts with a
  // std::string, because + does not join two plain char pointers.
  constexpr const char* kMethodArg =
      "method: the key or name of a row of methods() in any letter case (\"mcmaster\", \"MAC30\");\n"
      "    \"mcmaster\" by default.";
  constexpr const char* kAbsorberArg =
      "absorber: an element (\"Fe\", or its atomic number 26), a formula (\"Fe2O3\", \"CaMg(CO3)2\",\n"
      "    \"CuSO4*5H2O\") or mass fractions (\"Fe:0.6994,O:0.3006\"), as vexal-cli takes it.";
  // For the calls that take a sequence of absorbers; those that parse a single one (composition,
  // edges, scan, compare) use kAbsorberArg.
  constexpr const char* kAbsorbersArg =
      "absorber: an element (\"Fe\", or its atomic number 26), a formula (\"Fe2O3\", \"CaMg(CO3)2\",\n"
      "    \"CuSO4*5H2O\") or mass fractions (\"Fe:0.6994,O:0.3006\"), as vexal-cli takes it; or a\n"
      "    sequence of them, for results of the shape absorbers x energies.";
  constexpr const char* kEnergyArg =
      "energy_keV: a number, or an array-like of numbers of any shape (list, numpy array, numpy\n"
      "    masked array, pandas Series), in keV. Masked and missing points have no value, with the\n"
      "    reason \"no energy\"; anything but numbers raises TypeError.";

  // Made before the BindBoth calls, which add a method to this class along with each function of
  // the module.
  py::class_<Data> data(m, "Data",
                        "The tables of one program folder, for scripts that compare folders:\n"
                        "Data(folder) reads them (folder a str or pathlib.Path); its methods are\n"
                        "the module's functions over that folder.");
  // Reads the folder at once, so a bad folder raises here and not at the first method call. The
  // data in use by the module's own functions are not touched.
  data.def(py::init([](const py::object& folder) { return Data{ReadFolderData(folder)}; }), arg("folder"));
  data.def_property_readonly("folder", [](const Data& d) { return d.tables->Folder(); },
                             "The program folder, ending in \"/\".");
  data.def("__repr__", [](const Data& d) { return "vexal.Data('" + d.tables->Folder() + "')"; });

  // The three arg entries must match, in number and order, the parameters of Mac after `data`;
  // pybind11 binds them by position.
  BindBoth(m, data, "mac", &Mac,
           std::string("The total MAC of the absorber in cm^2/g by one method.\n\n") + kAbsorbersArg + "\n" +
               kEnergyArg + "\n" + kMethodArg +
               "\n\nReturns a float for one absorber at a number, else a float64 array of the shape\n"
               "(absorbers x) energies; NaN where the method has no value (see no_value_reason).\n"
               "Raises ValueError for a bad absorber or an unknown method.",
           arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster");
  BindBoth(m, data, "mac_parts", &MacParts,
           std::string("The MAC and its parts in cm^2/g: a dict with the keys \"photo\"\n"
                       "(photoelectric), \"coherent\", \"incoherent\" and \"total\", each a float or an\n"
                       "array as mac() gives it. Only the rows of methods() with \"gives_parts\" (McMaster's\n"
                       "fits among the methods) give the three parts; for the others they are NaN.\n\n") +
               kAbsorbersArg + "\n" + kEnergyArg + "\n" + kMethodArg,
           arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster");
  BindBoth(m, data, "no_value_reason", &NoValueReason,
           std::string("Why the method has no MAC at an energy, as every front end words it\n"
                       "(\"McMaster has no value below 1 keV\", \"MAC30 has no data for Fm\"); the empty\n"
                       "string '' where it has one. A str for one absorber at a number, else an array of\n"
                       "str (dtype object) whose points share one str per reason; no_value_codes() gives\n"
                       "the same as small codes.\n\n") +
               kAbsorbersArg + "\n" + kEnergyArg + "\n" + kMethodArg,
           arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster");
  BindBoth(m, data, "no_value_codes", &NoValueCodes,
           std::string("The reasons of no_value_reason() as (codes, texts), as pandas.Categorical\n"
                       "holds them: codes a uint16 array of the shape of mac()'s result, 0 where there\n"
                       "is a value, and texts the list of reasons, texts[0] == ''; texts[codes] is\n"
                       "no_value_reason()'s array. pandas.Categorical.from_codes(codes.ravel(), texts)\n"
                       "makes a column of it.\n\n") +
               kAbsorbersArg + "\n" + kEnergyArg + "\n" + kMethodArg,
           arg("absorber"), arg("energy_keV"), arg("method") = "mcmaster");
  // The mass thickness stands before `method` because it has no default. For the carbon coat of
  // the text, 20 nm is 2e-6 cm, times 2.0 g/cm³ is 4e-6 g/cm²; at a MAC of 1000 cm²/g that passes
  // exp(-0.004), about 0.996.
  BindBoth(m, data, "transmission", &Transmission,
           std::string("The fraction of X-rays that pass through a layer of the absorber,\n"
                       "exp(-MAC x mass thickness): a carbon coat, a detector window. The mass\n"
                       "thickness in g/cm^2 (density in g/cm^3 times thickness in cm; 20 nm of carbon\n"
                       "at 2.0 g/cm^3 is 4e-6 g/cm^2), a number or an array broadcast against the\n"
                       "energies as numpy does, not below 0. NaN where the method has no MAC.\n\n") +
               kAbsorbersArg + "\n" + kEnergyArg + "\n" + kMethodArg,
           arg("absorber"), arg("energy_keV"), arg("mass_thickness_g_cm2"), arg("method") = "mcmaster");
  BindBoth(m, data, "composition", &Composition,
           std::string("The absorber's elements and mass fractions: {\"O\": 0.3006, \"Fe\": 0.6994}, in\n"
                       "order of atomic number, the fractions summing to 1; a dict (vexal.Composition)\n"
                       "whose molar_mass_g_mol is the molar mass of the formula as written (159.69 for\n"
                       "Fe2O3), None for mass fractions. Atomic weights from ELEMENTS.DAT.\n\n") +
               kAbsorberArg,
           arg("absorber"));
  // Element and line are bound as std::string, so pybind11 itself raises TypeError for a number:
  // an atomic number, which an absorber may be, is not taken here. The same holds for the emitter
  // and line of compare.
  BindBoth(m, data, "line_energy", &LineEnergy,
           "The energy in keV of an emitter's X-ray line, from XLINE.DAT as vexal-cli takes\n"
           "it: element a symbol in any letter case (\"Fe\", \"fe\"), line one of \"ka\", \"kb\",\n"
           "\"la\", \"lb\", \"ma\", \"mb\" in any letter case. The microprobe's operating voltage\n"
           "is not checked. Raises ValueError for an unknown element or line, or a line\n"
           "the element has no data for.",
           arg("element"), arg("line"));
  BindBoth(m, data, "edges", &Edges,
           std::string("The absorption edges (every shell, K to O7) of the absorber's elements between\n"
                       "lo_keV and hi_keV inclusive, from EDGES.DAT as the scan and the plot label\n"
                       "them: a list of {\"label\": \"Fe K\", \"energy_keV\": 7.112} sorted by energy.\n\n") +
               kAbsorberArg,
           arg("absorber"), arg("lo_keV"), arg("hi_keV"));
  // The default of None reaches ReadMethods as a Python object like any other value, and it is
  // there that None, a single name and a sequence are told apart.
  BindBoth(m, data, "scan", &Scan,
           std::string("The MACs over a range of energies, as the plot draws them: n log-spaced\n"
                       "energies from lo_keV to hi_keV (both included) and a pair of points at each\n"
                       "edge where a method steps (just below it and at it), so that edges are\n"
                       "vertical steps. Returns a dict of float64 arrays: \"energy_keV\", then one\n"
                       "column of total MACs in cm^2/g per method (NaN where it has no value).\n\n") +
               kAbsorberArg +
               "\nlo_keV, hi_keV: above 0, lo_keV not above hi_keV. n: 1 to 100000.\n"
               "methods: None for every row of methods(), one key or name, or a sequence of them.",
           arg("absorber"), arg("lo_keV"), arg("hi_keV"), arg("n"), arg("methods") = py::none());
  BindBoth(m, data, "compare", &Compare,
           std::string("The methods side by side at an emitter's line: a dict shaped as the JSON\n"
                       "document `vexal-cli compare --format json` prints (emitter, line, absorber,\n"
                       "composition, line_energy_keV, methods (each row's kind and mac_cm2g or no_value;\n"
                       "the methods' ratio_to_median and outside_band), references_median_cm2g,\n"
                       "measured (EMPMAC.DAT, LITMAC.DAT), recommended, spread_percent, spread_high,\n"
                       "nearest_edge, edge_near, notes), with the same values, None for null, and its\n"
                       "energies and MACs in the module's one form. The operating voltage is not checked.\n\n") +
               kAbsorberArg,
           arg("emitter"), arg("line"), arg("absorber"));

  // Bound to the module alone: the rows come from the core's table kMethods and do not depend on a
  // folder, so vexal.Data has no such method.
  m.def("methods", &Methods,
        "The method table, one dict per row, in the order of the core's table:\n"
        "  key          the name mac(), scan() and vexal-cli --method take\n"
        "  name         as tables and legends show it (taken too, as is the key, in any letter case)\n"
        "  kind         \"method\" (a microanalysis method) or \"reference\" (a modern tabulation)\n"
        "  citation     the publication\n"
        "  lowest_keV, highest_keV   the energies it covers, keV\n"
        "  gives_parts  True when it splits the total into photo, coherent and incoherent\n"
        "  data_file    its file in the program folder\n"
        "  last_absorber  the highest atomic number its data cover");
  // UseData runs only once the reading and its warnings have gone through, so a load that raises
  // leaves the earlier data in use. vexal.Data objects made before keep their own tables.
  m.def(
      "load", [](const py::object& folder) { UseData(ReadFolderData(folder)); }, arg("folder"),
      "Reads the data files (ELEMENTS.DAT, XLINE.DAT, EDGES.DAT, each method's file and the\n"
      "measured MACs) from the program folder `folder` (a str or pathlib.Path) and uses them\n"
      "from now on. Raises OSError naming the file and line when one of the first three\n"
      "cannot be read; a method's file that cannot be read leaves that method without\n"
      "values; what cannot be read of EMPMAC.DAT and LITMAC.DAT is a warning.");
  // Asking for the folder is enough to have the default one read, when no data are in use yet.
  m.def(
      "program_folder", [] { return Current()->Folder(); },
      "The program folder whose data are in use, ending in \"/\": the one load() read, else\n"
      "the one vexal-cli reads: VEXAL_PROGRAM_FOLDER; a build tree's; the per-user folder\n"
      "(~/.local/share/vexal/) once a program's start has made it; else the installed one.");
  // The object shares the tables in use at this moment and keeps them: a later load() changes what
  // the module's functions use, but not this object.
  m.def(
      "data", [] { return Data{Current()}; }, "The vexal.Data in use: that of program_folder().");

  // Internal, for the tests: what the absorbers prepared on the data in use
  // hold, and the bound of it.
  m.def(
      "_cache_bytes", [] { return Current()->PreparedBytes(); },
      "Internal: the bytes held by the prepared absorbers of the data in use, as their bound counts them.");
  // 64 × 2^20 = 67108864 bytes, for each folder's tables separately. _cache_bytes() can exceed it
  // when a single absorber is larger, since ModuleData::Prepare keeps the newest one whatever its
  // size.
  m.attr("_CACHE_BOUND_BYTES") = kPreparedBytes;
}
