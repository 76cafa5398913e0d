#include "mac_calls.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "arguments.h"
#include "core/misc/work_pool.h"
#include "notes.h"
#include "number_form.h"

namespace py = pybind11;

namespace vexal::python {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Energies worked out at once: the core's results for a block stay in the
// cache. A block is too small for the core to spread it over its threads:
// only a call of more than one block runs its blocks over the pool.
constexpr std::size_t kBlockSize = 4096;
static_assert(kBlockSize < CompoundMethod::kSpreadFrom);
// Below this many points a call keeps the GIL: releasing and taking it again
// costs more than the few microseconds another thread would wait.
constexpr std::size_t kPointsWithGil = 64;
// Blocks between two looks at Ctrl-C: a block takes well under 25 ms by the
// slowest method, so a call stops within 0.2 s, while the GIL is taken
// rarely enough to cost nothing measurable.
constexpr std::size_t kBlocksBetweenSignalChecks = 8;

// Whether the blocks between two looks at Ctrl-C may run at once, over the
// core's pool of threads: `work` must then touch nothing that another block does.
enum class Blocks { kInTurn, kAtOnce };

// Runs `work(start, count)` over the points 0 to `points` in blocks with the
// GIL released, looking for signals (Ctrl-C) between groups of blocks; a
// signal's exception (KeyboardInterrupt) is raised once the GIL is back.
template <class Work>
void InBlocks(std::size_t points, Work work, Blocks blocks = Blocks::kInTurn) {
  if (points < kPointsWithGil) {
    if (points > 0) work(0, points);
    return;
  }
  bool interrupted = false;
  {
    py::gil_scoped_release release;
    constexpr std::size_t kGroup = kBlockSize * kBlocksBetweenSignalChecks;
    for (std::size_t first = 0; first < points; first += kGroup) {
      if (first > 0) {
        const py::gil_scoped_acquire gil;
        if (PyErr_CheckSignals() != 0) {
          interrupted = true;
          break;
        }
      }
      const std::size_t count = (std::min(kGroup, points - first) + kBlockSize - 1) / kBlockSize;
      const auto block = [&](std::size_t k) {
        const std::size_t start = first + k * kBlockSize;
        work(start, std::min(kBlockSize, points - start));
      };
      if (blocks == Blocks::kAtOnce && count > 1) {
        WorkPool::Shared().Run(count, block);
      } else {
        for (std::size_t k = 0; k < count; ++k) block(k);
      }
    }
  }
  if (interrupted) throw py::error_already_set();
}

// float64 results, absorbers × energies; a Python float for one absorber at a number.
class Results {
 public:
  Results(const Absorbers& absorbers, const Energies& e)
      : scalar_(absorbers.single && e.scalar), perAbsorber_(e.keV.size()), array_(Shape(absorbers, e)) {}
  double* Row(std::size_t absorber) { return array_.mutable_data() + absorber * perAbsorber_; }
  py::object Object() const { return scalar_ ? py::object(py::float_(array_.data()[0])) : py::object(array_); }

  static std::vector<py::ssize_t> Shape(const Absorbers& absorbers, const Energies& e) {
    std::vector<py::ssize_t> shape;
    if (!absorbers.single) shape.push_back(static_cast<py::ssize_t>(absorbers.texts.size()));
    shape.insert(shape.end(), e.shape.begin(), e.shape.end());
    return shape;
  }

 private:
  bool scalar_;
  std::size_t perAbsorber_;
  py::array_t<double> array_;
};

std::shared_ptr<const PreparedAbsorber> PreparedWithNotes(const ModuleData& data, const std::string& absorber,
                                                          const MethodInfo& method) {
  auto prepared = data.Prepare(absorber, method);
  WarnOf(prepared->notes);
  return prepared;
}

// Hands `write(index, mac)` each energy's MAC.
template <class Write>
void EachMac(const CompoundMethod& method, std::span<const float> keV, Write write) {
  InBlocks(
      keV.size(),
      [&](std::size_t start, std::size_t count) {
        const std::vector<MethodMac> macs = method.AtEach(keV.subspan(start, count));
        for (std::size_t j = 0; j < macs.size(); ++j) write(start + j, macs[j]);
      },
      Blocks::kAtOnce);
}

// Reasons as small codes: 0 for a value, then one per text in order of first use.
class ReasonCodes {
 public:
  uint16_t Code(std::string_view text) {
    if (text.empty()) return 0;
    const auto found = index_.find(std::string(text));
    if (found != index_.end()) return found->second;
    texts_.emplace_back(text);
    const auto code = static_cast<uint16_t>(std::min<std::size_t>(texts_.size() - 1, UINT16_MAX));
    index_.emplace(texts_.back(), code);
    return code;
  }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_{""};
  std::unordered_map<std::string, uint16_t> index_;
};

struct CodedReasons {
  bool scalar = false;
  std::vector<py::ssize_t> shape;
  std::vector<uint16_t> codes;  // absorbers × energies
  ReasonCodes reasons;
};

CodedReasons Reasons(const ModuleData& data, const py::object& absorber, const py::object& energy,
                     const py::object& method) {
  const MethodInfo& info = ReadMethod(method);
  const Absorbers absorbers = ReadAbsorbers(data, absorber);
  const Energies e = ReadEnergies(energy);
  CodedReasons r;
  r.scalar = absorbers.single && e.scalar;
  r.shape = Results::Shape(absorbers, e);
  r.codes.resize(absorbers.texts.size() * e.keV.size());
  // The points without an energy have their own reason: the core's for their NaN is none of theirs.
  std::vector<bool> unusable(e.unusable.empty() ? 0 : e.keV.size());
  for (const auto& point : e.unusable) unusable[point.first] = true;
  for (std::size_t a = 0; a < absorbers.texts.size(); ++a) {
    const auto prepared = PreparedWithNotes(data, absorbers.texts[a], info);
    uint16_t* codes = r.codes.data() + a * e.keV.size();
    InBlocks(e.keV.size(), [&](std::size_t start, std::size_t count) {
      const CompoundMethod::NoValues block = prepared->method.NoValuesAt(std::span(e.keV).subspan(start, count));
      // The block's few reasons as codes of the whole call, each looked up
      // once, when a point first has it.
      constexpr uint16_t kUnknown = UINT16_MAX;
      std::vector<uint16_t> code(block.texts.size(), kUnknown);
      for (std::size_t j = 0; j < count; ++j) {
        const int16_t of = block.of[j];
        if (of < 0 || (!unusable.empty() && unusable[start + j])) {
          codes[start + j] = 0;
          continue;
        }
        uint16_t& known = code[static_cast<std::size_t>(of)];
        if (known == kUnknown) known = r.reasons.Code(block.texts[static_cast<std::size_t>(of)]);
        codes[start + j] = known;
      }
    });
    for (const auto& [i, reason] : e.unusable) codes[i] = r.reasons.Code(InputReasonText(reason));
  }
  return r;
}

}  // namespace

py::object Mac(const ModuleData& data, const py::object& absorber, const py::object& energy,
               const py::object& method) {
  const MethodInfo& info = ReadMethod(method);
  const Absorbers absorbers = ReadAbsorbers(data, absorber);
  const Energies e = ReadEnergies(energy);
  Results total(absorbers, e);
  for (std::size_t a = 0; a < absorbers.texts.size(); ++a) {
    const auto prepared = PreparedWithNotes(data, absorbers.texts[a], info);
    double* out = total.Row(a);
    // The totals alone: no reason is made for a point without a value.
    InBlocks(
        e.keV.size(),
        [&](std::size_t start, std::size_t count) {
          std::array<float, kBlockSize> block;
          prepared->method.TotalsAt(std::span(e.keV).subspan(start, count), std::span(block).first(count));
          for (std::size_t j = 0; j < count; ++j) out[start + j] = Returned(block[j]);
        },
        Blocks::kAtOnce);
    for (const auto& point : e.unusable) out[point.first] = kNaN;
  }
  return total.Object();
}

py::dict MacParts(const ModuleData& data, const py::object& absorber, const py::object& energy,
                  const py::object& method) {
  const MethodInfo& info = ReadMethod(method);
  const Absorbers absorbers = ReadAbsorbers(data, absorber);
  const Energies e = ReadEnergies(energy);
  Results photo(absorbers, e), coherent(absorbers, e), incoherent(absorbers, e), total(absorbers, e);
  for (std::size_t a = 0; a < absorbers.texts.size(); ++a) {
    const auto prepared = PreparedWithNotes(data, absorbers.texts[a], info);
    double* out[4] = {photo.Row(a), coherent.Row(a), incoherent.Row(a), total.Row(a)};
    EachMac(prepared->method, e.keV, [&](std::size_t i, const MethodMac& mac) {
      const bool parts = mac.value && info.givesParts;
      out[0][i] = parts ? Returned(mac.value->photo) : kNaN;
      out[1][i] = parts ? Returned(mac.value->coherent) : kNaN;
      out[2][i] = parts ? Returned(mac.value->incoherent) : kNaN;
      out[3][i] = mac.value ? Returned(mac.value->total) : kNaN;
    });
    for (const auto& point : e.unusable)
      for (double* column : out) column[point.first] = kNaN;
  }
  py::dict d;
  d["photo"] = photo.Object();
  d["coherent"] = coherent.Object();
  d["incoherent"] = incoherent.Object();
  d["total"] = total.Object();
  return d;
}

py::object NoValueReason(const ModuleData& data, const py::object& absorber, const py::object& energy,
                         const py::object& method) {
  const CodedReasons r = Reasons(data, absorber, energy, method);
  std::vector<py::str> texts;
  for (const std::string& text : r.reasons.Texts()) texts.emplace_back(text);
  if (r.scalar) return texts[r.codes[0]];
  py::array result(py::dtype("O"), r.shape);
  auto** items = static_cast<PyObject**>(result.mutable_data());
  for (std::size_t i = 0; i < r.codes.size(); ++i) {
    Py_XDECREF(items[i]);
    items[i] = texts[r.codes[i]].inc_ref().ptr();
  }
  return result;
}

py::tuple NoValueCodes(const ModuleData& data, const py::object& absorber, const py::object& energy,
                       const py::object& method) {
  const CodedReasons r = Reasons(data, absorber, energy, method);
  py::array_t<uint16_t> codes(r.shape);
  std::copy(r.codes.begin(), r.codes.end(), codes.mutable_data());
  py::list texts;
  for (const std::string& text : r.reasons.Texts()) texts.append(text);
  return py::make_tuple(codes, texts);
}

py::object Transmission(const ModuleData& data, const py::object& absorber, const py::object& energy,
                        const py::object& massThickness, const py::object& method) {
  const Energies thickness = ReadEnergies(massThickness, "mass_thickness_g_cm2");
  for (std::size_t i = 0; i < thickness.keV.size(); ++i)
    if (thickness.keV[i] < 0.0f) throw std::invalid_argument("mass_thickness_g_cm2 must not be below 0 g/cm2");
  const py::module_ numpy = py::module_::import("numpy");
  const py::object macs = Mac(data, absorber, energy, method);
  const py::object t = numpy.attr("asarray")(massThickness, "float64");
  const py::object fraction = numpy.attr("exp")(numpy.attr("negative")(numpy.attr("multiply")(macs, t)));
  if (py::cast<int>(fraction.attr("ndim")) == 0) return py::float_(py::cast<double>(fraction));
  return fraction;
}

}  // namespace vexal::python
