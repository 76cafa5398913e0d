/*
 * Loads the scaler settings through a table of row rules: for each file row, InitScalers reads one
 * item per scaler, puts in a default where the rule has one, stores the item in the scaler's
 * record and then checks it. Later rows lean on earlier ones through that record, so the rules
 * must stay in file order. Element, crystal and motor data must be loaded beforehand, because the
 * checks compare against them. The first fault ends the load with a warning. MiscGetCrystalIndex
 * searches the crystal names stored by this load.
 */
#include "init/scalers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"
#include "core/misc/rounding.h"
#include "core/misc/strings.h"
#include "init/row_file.h"
#include "suite.h"

namespace vexal {
namespace {

// Each value except None selects one message in FaultMessage; None means the item passed or had no
// check to meet.
enum class Fault {
  None,
  BadElement,
  BadXray,
  BadFlipFlag,
  BadCrystalCount,
  CrystalNotFound,
  InvalidValues,
  TooSmall,
  TooLarge,
  StopNotBelowStart,
};

constexpr Fault Rule(bool ok, Fault f) { return ok ? Fault::None : f; }
// Both ends pass. A NaN fails, since its comparisons are false.
constexpr Fault Within(double value, double low, double high) {
  return Rule(value >= low && value <= high, Fault::InvalidValues);
}

constexpr float kMinRow13 = 0.1f;  // single precision, as the value compared
constexpr float kMaxRow13 = 10.0f;
constexpr double kRow13Scale = 1000000.0;  // row 13 is stored divided by this
constexpr float kDefaultRow34 = 400.0f;
// Peaking start size: from 1/6000 to 100/6000 of the motor's travel.
constexpr float kPeakingTravelDivisor = 6000.0f;
constexpr float kPeakingRangeFactor = 100.0f;

struct ScalerContext {
  const Suite& p;
  const ScalerRecord& scaler;
  int number;
  const MotorRecord* motor;  // the driving motor of a tunable scaler, else null
};

// Limits which scalers are checked, not which are read: a row holds an item for every scaler, and
// one the rule does not apply to is still stored, unchecked.
enum class Applies { All, Fixed, Tunable };
// AsRead lists the file's own value where a default may replace it or storage scales it; AsStored
// lists the item after substitution.
enum class Listing { AsStored, AsRead, CountAndBlank };

// One or more rows of the file: how each scaler's item is read, substituted,
// stored and checked (the check sees the item after substitution, before
// any scaling on storage).
struct ScalerRow {
  int first, last;
  ItemKind kind;
  Applies applies;
  Listing listing;
  // Null when the row has no default. Otherwise it runs for every scaler, whatever `applies` says.
  void (*substitute)(const ScalerContext&, Item&);
  // The row number lets one entry fill several slots: rows 7 to 12 go to crystal slots 1 to 6,
  // rows 24 to 33 to slots 1 to 10 of Rows24To33.
  void (*store)(ScalerRecord&, int row, const Item&);
  // Null when the row accepts whatever was read. The context's record already holds this item and
  // those of the rows before it.
  Fault (*check)(const ScalerContext&, int row, const Item&);
};

void BlankIfEmpty(const ScalerContext&, Item& i) {
  if (i.text.empty()) i.text = " ";
}

// Used for Integer rows, whose 16-bit values a double holds exactly, so the cast back loses
// nothing.
int16_t Whole(const Item& i) { return static_cast<int16_t>(i.number); }

// The entries must cover the rows in ascending order without gaps or overlaps. Items are read one
// after another, so a skipped row would put the items after it under the wrong rules.
constexpr ScalerRow kScalerRows[] = {
    {1, 1, ItemKind::Text, Applies::All, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.ScalerLabel = i.text; }, nullptr},
    {2, 2, ItemKind::Text, Applies::Fixed, Listing::AsStored, BlankIfEmpty,
     [](ScalerRecord& s, int, const Item& i) { s.FixedElement = i.text; },
     [](const ScalerContext& c, int, const Item& i) {
       // A result of 0 counts as no match. Only fixed scalers need a known symbol here; a tunable
       // one keeps its text unchecked.
       return Rule(IPOS1(kMaxElements, i.text, Symbols(c.p.elements.ElementSymbols)) != 0, Fault::BadElement);
     }},
    {3, 3, ItemKind::Text, Applies::Fixed, Listing::AsStored, BlankIfEmpty,
     [](ScalerRecord& s, int, const Item& i) { s.FixedXray = i.text; },
     [](const ScalerContext& c, int, const Item& i) {
       return Rule(IPOS1(kMaxXrayLines, i.text, LineSymbols(c.p.elements)) != 0, Fault::BadXray);
     }},
    {4, 4, ItemKind::Integer, Applies::All, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.CrystalFlipFlag = Whole(i); },
     [](const ScalerContext&, int, const Item& i) { return Rule(i.number >= 0 && i.number <= 4, Fault::BadFlipFlag); }},
    {5, 5, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.CrystalFlipValue = i.single(); },
     [](const ScalerContext& c, int, const Item& i) {
       // Flip flags 0 and 1 accept any flip value; 2, 3 and 4 need a positive one. The flag comes
       // from row 4, already stored and checked.
       return Rule(c.scaler.CrystalFlipFlag <= 1 || i.single() > 0.0f, Fault::InvalidValues);
     }},
    {6, 6, ItemKind::Integer, Applies::All, Listing::CountAndBlank, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.NumberOfCrystals = Whole(i); },
     [](const ScalerContext&, int, const Item& i) {
       return Rule(i.number >= 1 && i.number <= kMaxScalerCrystals, Fault::BadCrystalCount);
     }},
    // Crystal slots 1..6; only the installed ones (up to NumberOfCrystals) must name a known crystal.
    {7, 12, ItemKind::Text, Applies::All, Listing::AsStored, BlankIfEmpty,
     [](ScalerRecord& s, int row, const Item& i) { s.ScalerCrystalNames[row - 6] = i.text; },
     [](const ScalerContext& c, int row, const Item& i) {
       // With 2 crystals installed, rows 7 and 8 must name known crystals, while rows 9 to 12 pass
       // without a lookup. This needs the count from row 6.
       return Rule(row - 6 > c.scaler.NumberOfCrystals || CrystalIndex(c.p.crystals, i.text) != 0,
                   Fault::CrystalNotFound);
     }},
    {13, 13, ItemKind::Single, Applies::All, Listing::AsRead, nullptr,
     [](ScalerRecord& s, int, const Item& i) {
       // A file value of 2.5 is stored as 0.0000025. The check and the listing use the item
       // itself, so both see 2.5.
       s.Row13Value = static_cast<float>(static_cast<double>(i.single()) / kRow13Scale);
     },
     [](const ScalerContext&, int, const Item& i) {
       return Rule(i.single() >= kMinRow13 && i.single() <= kMaxRow13, Fault::InvalidValues);
     }},
    {14, 14, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row14Value = i.single(); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 20, 500); }},
    {15, 15, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row15Value = i.single(); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 20, 500); }},
    {16, 16, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row16Value = i.single(); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 20, 500); }},
    {17, 17, ItemKind::Integer, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row17Value = Whole(i); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 5, 200); }},
    {18, 18, ItemKind::Integer, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row18Value = Whole(i); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 5, 50); }},
    {19, 19, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.PeakingStartSize = i.single(); },
     [](const ScalerContext& c, int, const Item& i) {
       // The motor pointer is set here because the rule applies to tunable scalers only. The
       // absolute value keeps the travel positive whichever limit is larger; a travel of 120 units
       // gives a smallest size of 0.02.
       const float smallest = std::fabs(c.motor->MotorHighLimit - c.motor->MotorLowLimit) / kPeakingTravelDivisor;
       if (i.single() < smallest) return Fault::TooSmall;
       // For that travel of 120 units the largest size is 2.
       return Rule(i.single() <= kPeakingRangeFactor * smallest, Fault::TooLarge);
     }},
    {20, 20, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.PeakingStopSize = i.single(); },
     [](const ScalerContext& c, int, const Item& i) {
       // Written as a negated comparison so that NaN is refused along with zero and negative
       // sizes.
       if (!(i.single() > 0.0f)) return Fault::InvalidValues;
       // Equal sizes are refused too. The start size is the one row 19 stored for the same scaler.
       return Rule(i.single() < c.scaler.PeakingStartSize, Fault::StopNotBelowStart);
     }},
    {21, 21, ItemKind::Integer, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row21Value = Whole(i); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 5, 50); }},
    {22, 22, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row22Value = i.single(); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 2, 200); }},
    {23, 23, ItemKind::Single, Applies::Tunable, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int, const Item& i) { s.Row23Value = i.single(); },
     [](const ScalerContext&, int, const Item& i) { return Rule(i.number >= 10, Fault::InvalidValues); }},
    {24, 32, ItemKind::Single, Applies::All, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int row, const Item& i) { s.Rows24To33[row - 23] = i.single(); },
     [](const ScalerContext&, int, const Item& i) { return Rule(i.number > 0, Fault::InvalidValues); }},
    {33, 33, ItemKind::Single, Applies::All, Listing::AsStored, nullptr,
     [](ScalerRecord& s, int row, const Item& i) { s.Rows24To33[row - 23] = i.single(); },
     [](const ScalerContext&, int, const Item& i) {
       // Unlike rows 24 to 32, zero is allowed here, and so is exactly -1; other negative values
       // such as -0.5 fail.
       return Rule(i.number == -1 || i.number >= 0, Fault::InvalidValues);
     }},
    {34, 34, ItemKind::Single, Applies::All, Listing::AsRead,
     [](const ScalerContext&, Item& i) {
       // Zero or a negative value becomes 400 before storing, so the record never receives it,
       // while the listing still shows what the file said.
       if (i.single() <= 0.0f) i.number = kDefaultRow34;
     },
     [](ScalerRecord& s, int, const Item& i) { s.Row34Value = i.single(); }, nullptr},
    // 0 takes the row-13 value back to its file scale, from the stored single-precision quotient.
    {35, 35, ItemKind::Integer, Applies::All, Listing::AsRead,
     [](const ScalerContext& c, Item& i) {
       // A row-13 value of 2.4 gives 2 here. The result must still pass the 1 to 10 check below,
       // like a number given in the file.
       if (i.number == 0) i.number = RoundHalfEven(static_cast<double>(c.scaler.Row13Value) * kRow13Scale);
     },
     [](ScalerRecord& s, int, const Item& i) { s.Row35Value = Whole(i); },
     [](const ScalerContext&, int, const Item& i) { return Within(i.number, 1, 10); }},
};

bool Applicable(Applies a, bool tunable) {
  // For the two restricted kinds, both sides must agree: Tunable with a tunable scaler, or Fixed
  // with a fixed one.
  return a == Applies::All || (a == Applies::Tunable) == tunable;
}

// The scaler number appears only in the crystal count message, and the name only in the one for an
// unknown crystal.
std::string FaultMessage(const Suite& p, Fault f, int row, int scaler, std::string_view name) {
  const std::string& path = p.files.ScalersFile;
  const std::string line = PlainNumber(row);
  switch (f) {
    case Fault::BadElement: return "Bad fixed spectrometer element symbol on line " + line + " in " + path;
    case Fault::BadXray: return "Bad fixed element xray symbol on line " + line + " in " + path;
    case Fault::BadFlipFlag: return "Invalid crystal flip flag on line " + line + " in " + path;
    case Fault::BadCrystalCount:
      return "Invalid number of crystals on scaler " + PlainNumber(scaler) + " on line " + line + " in " + path;
    case Fault::CrystalNotFound:
      return "Crystal name " + std::string(name) + ", on line " + line + " in " + path +
             " does not match any crystal from " + p.files.CrystalsFile;
    case Fault::InvalidValues: return "Invalid scaler data values in " + path + " on line " + line;
    case Fault::TooSmall: return "Peaking start size is too small in " + path + " on line " + line;
    case Fault::TooLarge: return "Peaking start size is too large in " + path + " on line " + line;
    case Fault::StopNotBelowStart:
      return "Peaking stop size is greater than or equal to peaking start size in " + path + " on line " + line;
    case Fault::None: break;
  }
  return {};
}

std::string ListingText(const ScalerRow& r, const Item& read, const Item& stored) {
  switch (r.listing) {
    case Listing::AsRead: return ListingField(read, r.kind);
    // The added blank is part of the 8 characters, so the count ends one column further left than
    // other items.
    case Listing::CountAndBlank: return FormatText(BareNumber(static_cast<long long>(stored.number)) + " ", TextField8);
    case Listing::AsStored: break;
  }
  return ListingField(stored, r.kind);
}

// Fixed scalers take the first numbers and tunable ones follow, so this sum is also the highest
// valid scaler number.
int ScalerCount(const Settings& s) { return s.NumberOfFixedSpecs + s.NumberOfTunableSpecs; }

}  // namespace

void InitScalers(Suite& p, DelimitedReader& in) {
  RunProcedure(p, "InitScalers", [&] {
    const int fixed = p.settings.NumberOfFixedSpecs;
    const int count = ScalerCount(p.settings);
    if (p.settings.DebugMode) {
      IOWriteLog(p, "");
      IOWriteLog(p, "");
      IOWriteLog(p, "Scalers Configuration Information:");
    }
    for (const ScalerRow& r : kScalerRows) {
      for (int row = r.first; row <= r.last; ++row) {
        std::string listing;
        // Records are filled across the scalers one row at a time, so none is complete until the
        // last row is read.
        for (int number = 1; number <= count; ++number) {
          ScalerRecord& scaler = p.instrument.ScalerTable[number];
          const bool tunable = number > fixed;
          // Tunable scalers pair with motors in order: with 2 fixed scalers, scaler 3 uses motor 1
          // and scaler 4 motor 2.
          const ScalerContext context{p, scaler, number, tunable ? &p.instrument.MotorTable[number - fixed] : nullptr};
          // Read even when the rule does not apply to this scaler; skipping it would shift the
          // items that follow. The untouched copy is kept for AsRead listings.
          const Item read = ReadItem(in, r.kind);
          Item item = read;
          if (r.substitute) r.substitute(context, item);
          // Storing comes before checking, so a refused value stays in the record.
          r.store(scaler, row, item);
          const Fault fault = r.check && Applicable(r.applies, tunable) ? r.check(context, row, item) : Fault::None;
          if (fault != Fault::None) {
            p.Warn(FaultMessage(p, fault, row, number, item.text), "InitScalers");
            // Leaves the rest of the file unread. Earlier rows stay loaded and the unfinished row
            // is not listed.
            return;
          }
          listing += ListingText(r, read, item);
        }
        // Read with DebugMode off as well, because the next row's first item comes after it.
        const std::string description = in.ReadText();
        if (p.settings.DebugMode) IOWriteLog(p, listing + "  " + description);
      }
    }
  });
}

// Answers the slot, counted from 1, in which the scaler holds the named crystal. 0 means it is not
// installed there or, after a warning, that the scaler number is invalid.
int16_t MiscGetCrystalIndex(Suite& p, int16_t scaler, std::string_view name) {
  return RunProcedure(p, "MiscGetCrystalIndex", int16_t{0}, [&]() -> int16_t {
    if (scaler < 1 || scaler > ScalerCount(p.settings)) {
      p.Warn("Invalid scaler number", "MiscGetCrystalIndex");
      return 0;
    }
    const ScalerRecord& s = p.instrument.ScalerTable[scaler];
    // Capped so that the search stays within the crystal slots whatever count the record holds; a
    // count of 0 skips the loop and answers 0.
    const int installed = std::min<int>(s.NumberOfCrystals, kMaxScalerCrystals);
    // Searching downwards makes the highest slot win when a crystal is named twice: in slots 1 and
    // 3, the answer is 3.
    for (int slot = installed; slot >= 1; --slot)
      if (MiscStringsAreSame(s.ScalerCrystalNames[slot], name)) return static_cast<int16_t>(slot);
    return 0;
  });
}

}  // namespace vexal
