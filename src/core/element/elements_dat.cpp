/*
 * Reads the element records in order into slots 1 to 100 and stops at the first one that fails its
 * checks. The line symbols must be set before the first check, which looks the default line up
 * among them.
 */
#include "core/element/elements_dat.h"

#include "core/misc/delimited_reader.h"
#include "core/misc/failure.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {

constexpr float kMinAtomicWeight = 1.0f;    // inclusive
constexpr float kMaxAtomicWeight = 254.0f;  // inclusive
constexpr int kMaxOxideCations = 9;         // 1..9
constexpr int kMaxOxideOxygens = 9;         // 0..9

}  // namespace

void ReadElementRecord(ElementTables& t, DelimitedReader& in, int n) {
  // Each read takes the next field, so the order of these statements is the file's field order.
  t.AtomicNumbers[n] = in.ReadInteger();
  t.ElementSymbols[n] = in.ReadText();
  t.ElementFormulaSymbols[n] = in.ReadText();
  t.DefaultXrayLines[n] = in.ReadText();
  t.DefaultCrystals[n] = in.ReadText();
  t.AtomicWeights[n] = in.ReadSingle();
  t.OxideCations[n] = in.ReadInteger();
  t.OxideOxygens[n] = in.ReadInteger();
}

bool IsValidElementRecord(const ElementTables& t, int n, const std::function<bool(const std::string&)>& crystalKnown) {
  if (t.AtomicNumbers[n] < 1 || t.AtomicNumbers[n] > kMaxElements) return false;
  if (!MiscStringsAreSame(t.ElementSymbols[n], t.ElementFormulaSymbols[n])) return false;
  // Only entries 1 to 6 are searched; the no-line entry, 7, lies outside the span.
  if (IPOS1(kMaxXrayLines, t.DefaultXrayLines[n], LineSymbols(t)) == 0) return false;
  if (crystalKnown && !crystalKnown(t.DefaultCrystals[n])) return false;
  // Written as a negated range so that a NaN weight fails too.
  if (!(t.AtomicWeights[n] >= kMinAtomicWeight && t.AtomicWeights[n] <= kMaxAtomicWeight)) return false;
  if (t.OxideCations[n] < 1 || t.OxideCations[n] > kMaxOxideCations) return false;
  return t.OxideOxygens[n] >= 0 && t.OxideOxygens[n] <= kMaxOxideOxygens;
}

ElementTables ReadElementsDat(std::string_view path) {
  ElementTables t;
  SetXrayLineSymbols(t);
  DelimitedReader in = DelimitedReader::Open(path);
  for (int n = 1; n <= kMaxElements; ++n) {
    ReadElementRecord(t, in, n);
    // The record number serves as the line number, which holds while each record takes one line.
    if (!IsValidElementRecord(t, n))
      throw InputError("Invalid element data in " + std::string(path) + " on line " + PlainNumber(n));
  }
  return t;
}

}  // namespace vexal
