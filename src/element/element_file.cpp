#include "element/element_file.h"

#include "misc/delimited_reader.h"
#include "misc/format.h"
#include "misc/strings.h"
#include "program.h"

namespace vexal {
namespace {

constexpr float kMinAtomicWeight = 1.0f;    // inclusive
constexpr float kMaxAtomicWeight = 254.0f;  // inclusive
constexpr int kMaxOxideCations = 9;         // 1..9
constexpr int kMaxOxideOxygens = 9;         // 0..9

void ReadRecord(ElementTables& t, DelimitedReader& in, int n) {
  t.AtomicNumbers[n] = in.ReadInteger();
  t.ElementSymbols[n] = in.ReadText();
  t.ElementFormulaSymbols[n] = in.ReadText();
  t.DefaultXrayLines[n] = in.ReadText();
  t.DefaultCrystals[n] = in.ReadText();
  t.AtomicWeights[n] = in.ReadSingle();
  t.OxideCations[n] = in.ReadInteger();
  t.OxideOxygens[n] = in.ReadInteger();
}

// The checks in the order the suite applies them.
bool IsValidRecord(const ElementTables& t, const CrystalTable& crystals, int n) {
  if (t.AtomicNumbers[n] < 1 || t.AtomicNumbers[n] > kMaxElements) return false;
  if (!MiscStringsAreSame(t.ElementSymbols[n], t.ElementFormulaSymbols[n])) return false;
  if (IPOS1(kMaxXrayLines, t.DefaultXrayLines[n], LineSymbols(t)) == 0) return false;
  if (CrystalIndex(crystals, t.DefaultCrystals[n]) == 0) return false;
  if (!(t.AtomicWeights[n] >= kMinAtomicWeight && t.AtomicWeights[n] <= kMaxAtomicWeight)) return false;
  if (t.OxideCations[n] < 1 || t.OxideCations[n] > kMaxOxideCations) return false;
  return t.OxideOxygens[n] >= 0 && t.OxideOxygens[n] <= kMaxOxideOxygens;
}

}  // namespace

void InitElements(Program& p, DelimitedReader& in) {
  RunProcedure(p, "InitElements", [&] {
    for (int n = 1; n <= kMaxElements; ++n) {
      ReadRecord(p.elements, in, n);
      if (!IsValidRecord(p.elements, p.crystals, n)) {
        p.Warn("Invalid element data in " + p.files.ElementsFile + " on line " + PlainNumber(n), "InitElements");
        return;
      }
    }
  });
}

}  // namespace vexal
