#include "core/absorb/reference_dat.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/misc/failure.h"
#include "core/misc/file_system.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {


// The MACs of a tabulation lie well within these (Chantler's least is some
// 5e-13 cm²/g at 1 MeV, his greatest some 3e6 at a few eV): a row beyond them
// is broken, and would be shown as 0 or "inf".
constexpr double kLeastMac = 1e-20;
constexpr double kGreatestMac = 1e9;
// Elam's second derivatives of ln MAC lie within ±33.
constexpr double kGreatestSecond = 1e4;

struct PartName {
  std::string_view name;
  MacPart part;
};
constexpr PartName kPartNames[] = {
    {"total", MacPart::kTotal}, {"photo", MacPart::kPhoto}, {"coherent", MacPart::kCoherent},
    {"incoherent", MacPart::kIncoherent}};

// The file's lines, each with its number, that hold something to read.
class Lines {
 public:
  Lines(std::string content, std::string_view path) : content_(std::move(content)), path_(path) {}

  // The words of the next line to read; none at the end of the file.
  std::optional<std::vector<std::string_view>> Next() {
    while (at_ < content_.size()) {
      const std::size_t end = std::min(content_.find('\n', at_), content_.size());
      const std::string_view line(content_.data() + at_, end - at_);
      at_ = end + 1;
      ++number_;
      std::vector<std::string_view> words = BlankSeparatedWords(line);
      if (!words.empty() && words.front().front() != '#') return words;
    }
    return std::nullopt;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw InputError(what + " in " + path_ + " on line " + std::to_string(number_));
  }

  template <class Number>
  Number Read(std::string_view word, std::string_view what) const {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
      Fail("\"" + std::string(word) + "\" is no " + std::string(what));
    return value;
  }

 private:
  std::string content_;
  std::string path_;
  std::size_t at_ = 0;
  int number_ = 0;
};

MacPart ReadPart(const Lines& in, std::string_view word) {
  for (const PartName& p : kPartNames)
    if (p.name == word) return p.part;
  in.Fail("Unknown part \"" + std::string(word) + "\"");
}

bool IsSpline(const Lines& in, const std::vector<std::string_view>& header) {
  const bool spline = header.size() == 5 && header[4] == "spline";
  if (header.size() != 4 && !spline) in.Fail("A curve's header must be: symbol, atomic number, part, count");
  return spline;
}

int AtomicNumber(const Lines& in, const std::vector<std::string_view>& header) {
  const int z = in.Read<int>(header[1], "atomic number");
  if (z < 1 || z > kMaxElements) in.Fail("Atomic number " + std::to_string(z) + " outside 1 to 100");
  return z;
}

// The rows of the curve whose header has just been read.
ReferenceCurve ReadCurve(Lines& in, const std::vector<std::string_view>& header) {
  const bool spline = IsSpline(in, header);
  ReferenceCurve curve;
  curve.part = ReadPart(in, header[2]);
  const int count = in.Read<int>(header[3], "count");
  if (count < 2) in.Fail("A curve needs two rows at least");
  const std::size_t fields = spline ? 3 : 2;
  for (int row = 0; row < count; ++row) {
    const auto words = in.Next();
    if (!words) in.Fail("The file ends inside a curve of " + std::to_string(count) + " rows");
    if (words->size() != fields) in.Fail("A row must hold " + std::to_string(fields) + " numbers");
    const double energy = in.Read<double>((*words)[0], "energy");
    const double mac = in.Read<double>((*words)[1], "MAC");
    if (!(energy > 0.0) || !std::isfinite(energy)) in.Fail("An energy must be above 0");
    if (!(mac >= kLeastMac && mac <= kGreatestMac)) in.Fail("A MAC must lie between 1e-20 and 1e9 cm²/g");
    const double logEnergy = std::log(energy);
    if (!curve.logEnergy.empty() && logEnergy < curve.logEnergy.back()) in.Fail("The energies must not fall");
    curve.logEnergy.push_back(logEnergy);
    curve.logMac.push_back(std::log(mac));
    if (!spline) continue;
    const double second = in.Read<double>((*words)[2], "second derivative");
    if (!(std::fabs(second) <= kGreatestSecond)) in.Fail("A second derivative must lie between -1e4 and 1e4");
    curve.second.push_back(second);
  }
  // Above an edge there is nothing to interpolate to.
  if (curve.logEnergy.back() == curve.logEnergy[curve.logEnergy.size() - 2])
    in.Fail("A curve must not end at a repeated energy");
  return curve;
}

std::unique_ptr<const ReferenceTable> ReadTable(std::string_view path) {
  auto table = std::make_unique<ReferenceTable>();
  Lines in(ReadWholeFile(path), path);
  int last = 0;  // the atomic number of the curves read last
  while (const auto header = in.Next()) {
    IsSpline(in, *header);
    const int z = AtomicNumber(in, *header);
    std::vector<ReferenceCurve>& curves = (*table)[z].curves;
    if (z != last && !curves.empty()) in.Fail("Atomic number " + std::to_string(z) + " is given twice");
    ReferenceCurve curve = ReadCurve(in, *header);
    for (const ReferenceCurve& before : curves)
      if (before.part == curve.part) in.Fail("Atomic number " + std::to_string(z) + " has two curves of one part");
    curves.push_back(std::move(curve));
    (*table)[z].sameRowsAsBefore.push_back(curves.size() > 1 &&
                                           curves.back().logEnergy == curves[curves.size() - 2].logEnergy);
    last = z;
  }
  return table;
}

}  // namespace

Loaded<ReferenceTable> ReadReferenceDat(std::string_view path) {
  return LoadTables<ReferenceTable>([&] { return ReadTable(path); });
}

}  // namespace vexal
