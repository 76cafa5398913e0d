#include "init/charges.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"
#include "core/misc/rounding.h"
#include "misc/text_writer.h"
#include "suite.h"

namespace vexal {
namespace {

constexpr float kMaxChargeMagnitude = 10.0f;

struct FixedCharge {
  int atomicNumber;
  int charge;
};

// Elements whose charge is not that of their oxide formula: the noble gases and oxygen.
constexpr FixedCharge kFixedCharges[] = {{2, 0}, {10, 0}, {18, 0}, {36, 0}, {54, 0}, {86, 0}, {8, -2}};

// The oxide formula is evaluated for every element, also for those whose
// charge is then replaced, so an oxide with oxygens but no cations is refused
// whichever element carries it.
int OxideCharge(const ElementTables& t, int n) {
  if (t.OxideOxygens[n] == 0) return -1;
  if (t.OxideCations[n] == 0)
    throw std::domain_error("Division by zero: element " + std::to_string(n) + " has no oxide cations");
  return static_cast<int>(RoundHalfEven(2.0 * t.OxideOxygens[n] / t.OxideCations[n]));
}

int DefaultCharge(const ElementTables& t, int n) {
  const int charge = OxideCharge(t, n);
  for (const FixedCharge& f : kFixedCharges)
    if (f.atomicNumber == n) return f.charge;
  return charge;
}

}  // namespace

void InitChargesCreate(Suite& p, TextWriter& out) {
  RunProcedure(p, "InitChargesCreate", [&] {
    const ElementTables& t = p.elements;
    for (int n = 1; n <= kMaxElements; ++n)
      out.WriteLine(PrintZones({ZoneNumber(t.AtomicNumbers[n]), '"' + t.ElementFormulaSymbols[n] + '"',
                                ZoneNumber(DefaultCharge(t, n))}));
    out.Flush();
  });
}

void InitCharges(Suite& p, DelimitedReader& in) {
  RunProcedure(p, "InitCharges", [&] {
    for (int n = 1; n <= kMaxElements; ++n) {
      in.ReadInteger();  // atomic number: the record's position decides the element
      in.ReadText();     // symbol, likewise unused
      const float charge = in.ReadSingle();
      p.instrument.ElementCharges[n] = charge;
      if (!(charge >= -kMaxChargeMagnitude && charge <= kMaxChargeMagnitude)) {
        p.Warn("Invalid charge data in " + p.files.ChargesFile + " on line " + PlainNumber(n), "InitCharges");
        return;
      }
    }
  });
}

}  // namespace vexal
