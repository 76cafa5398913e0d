/*
 * Fills the motor table from a file laid out by rows, each holding one item per motor and then a
 * description. A table of rules drives a single loop: InitMotors reads an item, lets the rule
 * replace it, stores it and then checks the record. The checks use values from earlier rows, so
 * the limits in rows 2 and 3 must be stored before row 19, which is derived from them and tested
 * against them. The first failed check ends the reading. MiscMotorInBounds tests positions against
 * the same limits.
 */
#include "init/motors.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"
#include "init/row_file.h"
#include "suite.h"

namespace vexal {
namespace {

enum class Fault { None, LowNotBelowHigh, InvalidMotor, InvalidDcx, InvalidJoystick };

// The texts end in "in " because the caller appends the file name and line.
std::string_view FaultText(Fault f) {
  switch (f) {
    case Fault::LowNotBelowHigh: return "Low is greater than or equal to high in ";
    case Fault::InvalidMotor: return "Invalid motor data in ";
    case Fault::InvalidDcx: return "Invalid DCX motion data in ";
    case Fault::InvalidJoystick: return "Invalid joystick data in ";
    case Fault::None: break;
  }
  return {};
}

constexpr Fault Rule(bool ok, Fault f) { return ok ? Fault::None : f; }

// Row 18 limits and default, single precision as the values they are compared with.
constexpr float kMinRow18 = 0.00001f;
constexpr float kMaxRow18 = 0.1f;
constexpr float kDefaultRow18 = 0.002f;
constexpr float kMinRow7Magnitude = 10.0f;

// Holds a reference to the record, so a check made after storing sees the new value through the
// same context.
struct MotorContext {
  const MotorRecord& motor;
  bool stage;   // a stage motor (number above T)
  bool exempt;  // the W stage motor, number T+4: rows 7, 18 and 19 take any value
};

// One or more rows of the file: how each motor's item is read, substituted,
// stored and checked (after storing, as the check reads the record).
struct MotorRow {
  // Rows first to last share one rule; the row number is passed on so that the rule can work out
  // its index, as row 8 goes to DcxMotion[1] and row 14 to DcxMotion[7].
  int first, last;
  ItemKind kind;
  bool autoFormat;  // listed by MiscAutoFormat rather than as bare number text
  void (*substitute)(const MotorContext&, Item&);
  void (*store)(MotorRecord&, int row, const Item&);
  Fault (*check)(const MotorContext&, int row);
};

// The file is read strictly in sequence, so these entries must follow its row order without a gap.
// The lambdas capture nothing, which lets them serve as plain function pointers in a constant
// table.
constexpr MotorRow kMotorRows[] = {
    {1, 1, ItemKind::Text, false, nullptr, [](MotorRecord& m, int, const Item& i) { m.MotorLabel = i.text; },
     nullptr},
    {2, 2, ItemKind::Single, false, nullptr, [](MotorRecord& m, int, const Item& i) { m.MotorLowLimit = i.single(); },
     nullptr},
    {3, 3, ItemKind::Single, false, nullptr,
     [](MotorRecord& m, int, const Item& i) { m.MotorHighLimit = i.single(); },
     [](const MotorContext& c, int) {
       // Row 2 has no check of its own because the high limit is not known until now. Equal limits
       // fail as well.
       return Rule(c.motor.MotorLowLimit < c.motor.MotorHighLimit, Fault::LowNotBelowHigh);
     }},
    {4, 4, ItemKind::Single, true, nullptr, [](MotorRecord& m, int, const Item& i) { m.Row4Value = i.single(); },
     [](const MotorContext& c, int) { return Rule(c.motor.Row4Value != 0.0f, Fault::InvalidMotor); }},
    {5, 5, ItemKind::Single, true, nullptr, [](MotorRecord& m, int, const Item& i) { m.Row5Value = i.single(); },
     [](const MotorContext& c, int) { return Rule(c.motor.Row5Value != 0.0f, Fault::InvalidMotor); }},
    {6, 6, ItemKind::Integer, false, nullptr,
     [](MotorRecord& m, int, const Item& i) { m.Row6Value = static_cast<int16_t>(i.number); },
     [](const MotorContext& c, int) { return Rule(c.motor.Row6Value >= 1, Fault::InvalidMotor); }},
    {7, 7, ItemKind::Single, false, nullptr, [](MotorRecord& m, int, const Item& i) { m.Row7Value = i.single(); },
     [](const MotorContext& c, int) {
       // Only the magnitude counts: -50 passes and -5 fails.
       return Rule(c.exempt || std::fabs(c.motor.Row7Value) >= kMinRow7Magnitude, Fault::InvalidMotor);
     }},
    {8, 14, ItemKind::Double, false, nullptr,
     [](MotorRecord& m, int row, const Item& i) { m.DcxMotion[row - 7] = i.number; },
     [](const MotorContext& c, int row) { return Rule(c.motor.DcxMotion[row - 7] > 0.0, Fault::InvalidDcx); }},
    {15, 15, ItemKind::Integer, false, nullptr,
     [](MotorRecord& m, int, const Item& i) { m.DcxCode = static_cast<int16_t>(i.number); },
     [](const MotorContext& c, int) { return Rule(c.motor.DcxCode == 7 || c.motor.DcxCode == 11, Fault::InvalidDcx); }},
    {16, 17, ItemKind::Single, false, nullptr,
     [](MotorRecord& m, int row, const Item& i) { m.Joystick[row - 15] = i.single(); },
     [](const MotorContext& c, int row) { return Rule(c.motor.Joystick[row - 15] > 0.0f, Fault::InvalidJoystick); }},
    {18, 18, ItemKind::Single, false,
     [](const MotorContext&, Item& i) {
       // The replacement happens before storing, so a 0 in the file passes the range check below
       // as 0.002.
       if (i.single() == 0.0f) i.number = kDefaultRow18;
     },
     [](MotorRecord& m, int, const Item& i) { m.Row18Value = i.single(); },
     [](const MotorContext& c, int) {
       const float magnitude = std::fabs(c.motor.Row18Value);
       return Rule(c.exempt || (magnitude >= kMinRow18 && magnitude <= kMaxRow18), Fault::InvalidMotor);
     }},
    // A position of 0 means "not set": the high limit for a spectrometer, mid-travel for a stage axis.
    {19, 19, ItemKind::Single, false,
     [](const MotorContext& c, Item& i) {
       if (i.single() != 0.0f) return;
       const float low = c.motor.MotorLowLimit, high = c.motor.MotorHighLimit;
       // With limits 20 and 80, a stage axis starts at 50 and a spectrometer at 80.
       i.number = c.stage ? low + (high - low) / 2.0f : high;
     },
     [](MotorRecord& m, int, const Item& i) { m.Row19Position = i.single(); },
     [](const MotorContext& c, int) {
       const MotorRecord& m = c.motor;
       // Both limits are included, so the high limit substituted for a spectrometer passes.
       return Rule(c.exempt || (m.Row19Position >= m.MotorLowLimit && m.Row19Position <= m.MotorHighLimit),
                   Fault::InvalidMotor);
     }},
};

// Spectrometer motors are numbered first and stage motors follow, so this sum is also the highest
// motor number in use.
int MotorCount(const Settings& s) { return s.NumberOfTunableSpecs + s.NumberOfStageMotors; }

}  // namespace

void InitMotors(Suite& p, DelimitedReader& in) {
  RunProcedure(p, "InitMotors", [&] {
    const int tunable = p.settings.NumberOfTunableSpecs;
    const int count = MotorCount(p.settings);
    if (p.settings.DebugMode) {
      IOWriteLog(p, "");
      IOWriteLog(p, "");
      IOWriteLog(p, "Motors Configuration Information:");
    }
    for (const MotorRow& r : kMotorRows) {
      for (int row = r.first; row <= r.last; ++row) {
        std::string listing;
        // The motor loop is the inner one because a row holds the same item for each motor in
        // turn.
        for (int number = 1; number <= count; ++number) {
          MotorRecord& motor = p.instrument.MotorTable[number];
          // With 5 tunable spectrometers, motors 6 and up are stage motors and motor 9 is the
          // exempt one.
          const MotorContext context{motor, number > tunable, number == tunable + 4};
          Item item = ReadItem(in, r.kind);
          // The order matters: a substitute has to be in the item before it is stored, and the
          // check reads the stored record.
          if (r.substitute) r.substitute(context, item);
          r.store(motor, row, item);
          const Fault fault = r.check ? r.check(context, row) : Fault::None;
          if (fault != Fault::None) {
            // The row number serves as the line number in the message, as each row is taken to be
            // one line of the file.
            p.Warn(std::string(FaultText(fault)) + p.files.MotorsFile + " on line " + PlainNumber(row), "InitMotors");
            // The rejected value stays in its record, and the later motors and rows are not read.
            return;
          }
          listing += r.autoFormat ? MiscAutoFormat(item.single()) : ListingField(item, r.kind);
        }
        // Read even when nothing is logged: otherwise the description would be taken for the first
        // item of the next row.
        const std::string description = in.ReadText();
        if (p.settings.DebugMode) IOWriteLog(p, listing + "  " + description);
      }
    }
  });
}

bool MiscMotorInBounds(Suite& p, int16_t motor, float position) {
  // The true passed here is the result if the body throws. Motor 0 and an invalid number give true
  // as well, so true does not prove that the motor exists.
  return RunProcedure(p, "MiscMotorInBounds", true, [&] {
    if (motor == 0) return true;
    if (motor < 1 || motor > MotorCount(p.settings)) {
      p.Warn("Invalid motor number", "MiscMotorInBounds");
      return true;
    }
    const MotorRecord& m = p.instrument.MotorTable[motor];
    // A position exactly on either limit is within bounds.
    return position >= m.MotorLowLimit && position <= m.MotorHighLimit;
  });
}

}  // namespace vexal
