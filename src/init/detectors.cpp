/*
 * Writes, loads and searches a table of detector options laid out as rows with one column per
 * scaler. Classify turns a row number into a field, group and option for both the writer and the
 * loader, which keeps their layouts the same. The loader reads each item as the type KindOf gives,
 * binds the scaler's fields through Group, and has StoreAndCheck store the value and return a
 * Fault, which ends the load with a warning. Rows must be handled in order, because the position
 * and default index checks use flags and counts stored by earlier rows.
 */
#include "init/detectors.h"

#include <algorithm>
#include <string>

#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "init/motors.h"
#include "init/row_file.h"
#include "misc/text_writer.h"
#include "suite.h"

namespace vexal {
namespace {

// One label row, four lists of 13 rows and four blocks of four rows: 1 + 52 + 16 = 69.
constexpr int kDetectorRows = 69;
constexpr int kGroups = 4;          // slit size, slit position, detector mode, unused
constexpr int kStoredGroups = 3;    // the unused group is read, checked where stated, and dropped
constexpr int kRowsPerGroupList = 1 + kMaxDetectorOptions;  // a count row and 12 name rows

struct GroupSpec {
  std::string_view name;     // in descriptions: "Slit Size Strings [1]"
  std::string_view plural;   // "Number of Slit Sizes"
  std::string_view tooMany;  // "Too many slit sizes defined in "
};

constexpr GroupSpec kGroupSpecs[kGroups] = {
    {"Slit Size", "Slit Sizes", "slit sizes"},
    {"Slit Position", "Slit Positions", "slit positions"},
    {"Detector Mode", "Detector Modes", "detector modes"},
    {"Unused", "Unused", "unused"},
};

// What a row of the file holds: rows 2..53 are four blocks of a count and 12
// names; rows 54..69 four rows each of flags, positions, Rowlands and default
// indexes, one per group.
enum class Field { Label, Count, Name, Flag, Position, Rowland, DefaultIndex };

struct RowField {
  Field field;
  int group = 0;   // 0..3
  int option = 0;  // name rows: 1..12
};

RowField Classify(int row) {
  if (row == 1) return {Field::Label};
  if (row < 54) {
    // Row 20 gives 18 / 13 = 1 and 18 % 13 = 5, the fifth slit position name; row 15 gives 1 and
    // 0, the count that opens that list.
    const int group = (row - 2) / kRowsPerGroupList, option = (row - 2) % kRowsPerGroupList;
    return option == 0 ? RowField{Field::Count, group} : RowField{Field::Name, group, option};
  }
  constexpr Field kBlocks[] = {Field::Flag, Field::Position, Field::Rowland, Field::DefaultIndex};
  // Row 59 is 5 past the start of the blocks: 5 / 4 = 1 selects Position and 5 % 4 = 1 the slit
  // position group.
  return {kBlocks[(row - 54) / kGroups], (row - 54) % kGroups};
}

ItemKind KindOf(Field f) {
  switch (f) {
    case Field::Label:
    case Field::Name: return ItemKind::Text;
    case Field::Position:
    case Field::Rowland: return ItemKind::Single;
    case Field::Count:
    case Field::Flag:
    case Field::DefaultIndex: break;
  }
  return ItemKind::Integer;
}

std::string Description(const RowField& r) {
  // The label row carries the default group 0, so this lookup stays in range although its result
  // is not used there.
  const GroupSpec& g = kGroupSpecs[r.group];
  const std::string name(g.name), plural(g.plural);
  switch (r.field) {
    case Field::Label: return "Scaler Labels";
    case Field::Count: return "Number of " + plural;
    case Field::Name: return name + " Strings [" + BareNumber(r.option) + "]";
    case Field::Flag: return name + " Exchange Flags [0=none, 1=any position, 2=at position]";
    case Field::Position: return name + " Exchange Positions";
    case Field::Rowland: return name + " Exchange Rowlands";
    case Field::DefaultIndex: return "Default " + name + " Indexes [1 to Number of " + plural + "]";
  }
  return {};
}

std::string DefaultValue(const RowField& r, const ScalerRecord& scaler) {
  switch (r.field) {
    // The labels come from the scaler table, which must be loaded before the file is written. The
    // loader compares them with that table again.
    case Field::Label: return '"' + scaler.ScalerLabel + '"';
    case Field::Name: return "\"\"";
    case Field::Position:
    case Field::Rowland: return "0.0";
    // An index of 1 beside a count of 0 passes the loader, which tests the upper limit only when
    // the group has options.
    case Field::DefaultIndex: return "1";
    case Field::Count:
    case Field::Flag: break;
  }
  return "0";
}

// The fields of one option group, in a stored record or in the scratch group.
struct OptionGroup {
  int16_t count = 0;
  OneBased<std::string, kMaxDetectorOptions> names;
  int16_t flag = 0;
  float position = 0.0f;
  float rowland = 0.0f;
  int16_t defaultIndex = 0;
};

// Owns nothing: writing through it changes the record or scratch group it was made from, and it is
// valid only while those exist.
struct GroupRefs {
  int16_t& count;
  OneBased<std::string, kMaxDetectorOptions>& names;
  int16_t& flag;
  float& position;
  float& rowland;
  int16_t& defaultIndex;
};

GroupRefs Group(DetectorRecord& r, OptionGroup& unused, int group) {
  switch (group) {
    case 0:
      return {r.SlitSizeCount, r.SlitSizeNames, r.SlitSizeExchangeFlag, r.SlitSizeExchangePosition,
              r.SlitSizeExchangeRowland, r.DefaultSlitSizeIndex};
    case 1:
      return {r.SlitPositionCount, r.SlitPositionNames, r.SlitPositionExchangeFlag, r.SlitPositionExchangePosition,
              r.SlitPositionExchangeRowland, r.DefaultSlitPositionIndex};
    case 2:
      return {r.DetectorModeCount, r.DetectorModeNames, r.DetectorModeExchangeFlag, r.DetectorModeExchangePosition,
              r.DetectorModeExchangeRowland, r.DefaultDetectorModeIndex};
    default: break;
  }
  // The fourth group has no fields in DetectorRecord, so its values land in the caller's scratch
  // group and the loader can treat all four alike.
  return {unused.count, unused.names, unused.flag, unused.position, unused.rowland, unused.defaultIndex};
}

enum class Fault { None, Labels, TooMany, InvalidValues, Position, DefaultIndex };

std::string FaultMessage(const Suite& p, Fault f, const RowField& r, int row) {
  const std::string& path = p.files.DetectorsFile;
  const std::string onLine = " on line " + PlainNumber(row);
  switch (f) {
    case Fault::Labels:
      return "Invalid scaler labels in " + path + " (must be the same as those in " + p.files.ScalersFile + ")";
    case Fault::TooMany:
      return "Too many " + std::string(kGroupSpecs[r.group].tooMany) + " defined in " + path + onLine;
    case Fault::InvalidValues: return "Invalid detector data values in " + path + onLine;
    case Fault::Position: return "Position out of range in " + path + onLine;
    case Fault::DefaultIndex: return "Detector default index out of range in " + path + onLine;
    case Fault::None: break;
  }
  return {};
}

// Stores one scaler's item and applies its row's rule.
Fault StoreAndCheck(Suite& p, const RowField& r, int scaler, GroupRefs g, Item& item) {
  const int fixed = p.settings.NumberOfFixedSpecs;
  const bool stored = r.group < kStoredGroups;
  switch (r.field) {
    case Field::Label:
      // Columns are tied to scalers by position alone, so a label that differs stops the load at
      // row 1, before options could go to the wrong scaler.
      return MiscStringsAreSame(item.text, p.instrument.ScalerTable[scaler].ScalerLabel) ? Fault::None : Fault::Labels;
    case Field::Count:
      // Stored before it is tested, so a refused load can leave a count above the limit in the
      // record.
      g.count = static_cast<int16_t>(item.number);
      return g.count <= kMaxDetectorOptions ? Fault::None : Fault::TooMany;  // a negative count means none
    case Field::Name:
      // An empty name becomes one blank. The item is the caller's own, so the log listing shows
      // the same blank.
      if (item.text.empty()) item.text = " ";
      g.names[r.option] = item.text;
      return Fault::None;
    case Field::Flag:
      g.flag = static_cast<int16_t>(item.number);
      // Like the limit on counts, this rule also applies to the unused group.
      return g.flag >= 0 && g.flag <= 2 ? Fault::None : Fault::InvalidValues;
    case Field::Position: {
      g.position = item.single();
      // Only flag 2 ties the exchange to a motor position, and fixed scalers are not checked
      // against a motor. The flag is already known here, as its rows precede the position rows.
      if (!stored || scaler <= fixed || g.flag != 2) return Fault::None;
      // Motors are numbered by tunable spectrometer: with 2 fixed ones, scaler 5 is checked
      // against motor 3.
      const bool inBounds = MiscMotorInBounds(p, static_cast<int16_t>(scaler - fixed), g.position);
      return inBounds && !p.ErrorFlag ? Fault::None : Fault::Position;
    }
    case Field::Rowland:
      g.rowland = item.single();
      return Fault::None;
    case Field::DefaultIndex:
      g.defaultIndex = static_cast<int16_t>(item.number);
      if (!stored) return Fault::None;
      if (g.defaultIndex < 0) return Fault::InvalidValues;
      // With a count of 3 the indexes 1 to 3 pass, and 0 or 4 is refused. With no options any
      // index from 0 up passes.
      return g.count <= 0 || (g.defaultIndex >= 1 && g.defaultIndex <= g.count) ? Fault::None : Fault::DefaultIndex;
  }
  return Fault::None;
}

int ScalerCount(const Settings& s) { return s.NumberOfFixedSpecs + s.NumberOfTunableSpecs; }

// The title is the name of the public function that was called, so a warning points to that
// function and not to this shared search.
int16_t FindOption(Suite& p, int16_t scaler, std::string_view name, int group, std::string_view title) {
  return RunProcedure(p, title, int16_t{0}, [&]() -> int16_t {
    if (scaler < 1 || scaler > ScalerCount(p.settings)) {
      p.Warn("Invalid scaler number", title);
      return 0;
    }
    OptionGroup none;
    const GroupRefs g = Group(p.instrument.DetectorTable[scaler], none, group);
    // Searching downwards lets the last of several equal names win: if options 2 and 5 match, the
    // result is 5. The cap keeps the search inside the name array when the stored count is too
    // large, and a count of zero or less skips the loop.
    for (int option = std::min<int>(g.count, kMaxDetectorOptions); option >= 1; --option)
      if (MiscStringsAreSame(g.names[option], name)) return static_cast<int16_t>(option);
    return 0;
  });
}

}  // namespace

void InitDetectorsCreate(Suite& p, TextWriter& out) {
  RunProcedure(p, "InitDetectorsCreate", [&] {
    const int count = ScalerCount(p.settings);
    for (int row = 1; row <= kDetectorRows; ++row) {
      const RowField r = Classify(row);
      std::string line;
      for (int scaler = 1; scaler <= count; ++scaler)
        line += FormatText(DefaultValue(r, p.instrument.ScalerTable[scaler]), TextField8);
      out.WriteLine(line + std::string(Pad8) + '"' + Description(r) + '"');
    }
    out.Flush();
  });
}

void InitDetectors(Suite& p, DelimitedReader& in) {
  RunProcedure(p, "InitDetectors", [&] {
    const int count = ScalerCount(p.settings);
    if (p.settings.DebugMode) {
      IOWriteLog(p, "");
      IOWriteLog(p, "");
      IOWriteLog(p, "Detectors Configuration Information:");
    }
    OneBased<OptionGroup, kMaxScalers> unused;
    for (int row = 1; row <= kDetectorRows; ++row) {
      const RowField r = Classify(row);
      std::string listing;
      // The items per row are counted by the settings, not by the file, so the file must have been
      // made for the same number of scalers.
      for (int scaler = 1; scaler <= count; ++scaler) {
        Item item = ReadItem(in, KindOf(r.field));
        const GroupRefs g = Group(p.instrument.DetectorTable[scaler], unused[scaler], r.group);
        const Fault fault = StoreAndCheck(p, r, scaler, g, item);
        // Nothing is rolled back: values stored by earlier items stay in DetectorTable, and so
        // does a refused value unless it is a label.
        if (fault != Fault::None) {
          p.Warn(FaultMessage(p, fault, r, row), "InitDetectors");
          return;
        }
        listing += ListingField(item, KindOf(r.field));
      }
      // Read even when nothing is logged, because the next row would otherwise begin with this
      // text.
      const std::string description = in.ReadText();
      if (p.settings.DebugMode) IOWriteLog(p, listing + "  " + description);
    }
  });
}

int16_t MiscGetSlitSizeIndex(Suite& p, int16_t scaler, std::string_view name) {
  return FindOption(p, scaler, name, 0, "MiscGetSlitSizeIndex");
}

int16_t MiscGetSlitPositionIndex(Suite& p, int16_t scaler, std::string_view name) {
  return FindOption(p, scaler, name, 1, "MiscGetSlitPositionIndex");
}

int16_t MiscGetDetectorModeIndex(Suite& p, int16_t scaler, std::string_view name) {
  return FindOption(p, scaler, name, 2, "MiscGetDetectorModeIndex");
}

}  // namespace vexal
