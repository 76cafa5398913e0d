// Sections PHA, Plot, Standards and Serial of the suite settings file, with
// the stage bit maps and the standard positions.
#include <string>

#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "init/list_parsing.h"
#include "init/settings_keys.h"
#include "suite.h"

namespace vexal {
namespace {

using S = Settings;
// As the onInvalid column, D carries on with the row's default and E ends the program.
constexpr auto D = OnInvalid::Default;
constexpr auto E = OnInvalid::End;

// Shared by the four channel-count rows. The default of 0 is not in the list, so a device that is
// present needs an explicit 8 or 16.
constexpr double kPHAChannelCounts[] = {8, 16};
// Single capitals, compared with letter case: "n" does not match and falls back to the default
// "N".
constexpr std::string_view kParities[] = {"E", "M", "N", "O", "S"};

// The PHA device keys after each type exist only on interface 1; the board
// and channel counts are tested only when the device is present.
constexpr Condition kPHAInterface = [](const Settings& s) { return s.InterfaceType == 1; };
// Looks at a flag set by an earlier row of the same table, so the Present row must stay above the
// board and channel rows that use this condition. The same holds for the three conditions below.
constexpr Condition kPHAHardware = [](const Settings& s) { return s.PHAHardwarePresent; };
constexpr Condition kPHAGainBias = [](const Settings& s) { return s.PHAGainBiasPresent; };
constexpr Condition kPHAInteDiff = [](const Settings& s) { return s.PHAInteDiffPresent; };
constexpr Condition kPHADeadtime = [](const Settings& s) { return s.PHADeadtimePresent; };

// A bit-map name must be a bare file name: a folder part (either separator)
// could point the program anywhere outside its own folder.
bool NamesAFolder(std::string_view name) { return name.find_first_of("\\/") != std::string_view::npos; }

// Fills s.StageBitMapFile and returns Continue only when all `count` names pass. The caller calls
// it with a count of at least 1; the first bad name shows its message and ends start-up.
Outcome CheckBitMapFiles(const SettingsReader& r, int count) {
  Settings& s = r.s();
  const std::string files = r.ini.ReadText(r.section, "StageBitMapFile", "");
  // Tested before the split so that a missing or blank key gets a message of its own.
  if (TrimBlanks(files).empty()) return r.EndWith("Stage Bit Map File string is empty in ");
  InitParseStringToString(r.p, files, count, s.StageBitMapFile);
  // Has to come before the loop, which relies on entries 1 to `count` having been filled.
  if (r.AfterSplit() == Outcome::End) return Outcome::End;
  for (int i = 1; i <= count; ++i) {
    const std::string& name = s.StageBitMapFile[i];
    // The name is upper-cased only for the search, so "stage1.wmf" passes and keeps its own
    // spelling for the file lookup and the messages.
    if (ToUpper(name).find(".WMF") == std::string::npos)
      return r.EndWithText("Stage Bit Map File " + name + " in " + r.path() + " is not a Windows MetaFile (.WMF)");
    // Must precede the existence test, which joins the name to the program folder: "maps\a.wmf" or
    // "../a.wmf" is refused here before any path is built from it.
    if (NamesAFolder(name))
      return r.EndWithText("Stage Bit Map File string " + name + " in " + r.path() +
                           ", specifies a full path. Please move the file to the " + r.p.files.ProgramPath +
                           " directory and edit the INI entry so that only the actual file name is specified.");
    // Plain joining of two texts, so ProgramPath has to end with its separator.
    if (!FileExists(r.p.files.ProgramPath + name))
      return r.EndWithText("Stage Bit Map File " + name + " in " + r.path() + " was not found");
  }
  return Outcome::Continue;
}

// Needs the file names already in place, because its last message quotes them. All four lists are
// split before any limits are compared.
Outcome ReadBitMapExtents(const SettingsReader& r, int count) {
  Settings& s = r.s();
  // Pointers, so that the splitter writes straight into the settings. The arrays hold 12 entries,
  // the same limit as the Range(0, 12) on StageBitMapCount; raising one means raising the other.
  const std::pair<std::string_view, OneBased<float, 12>*> extents[] = {
      {"StageBitMapXmin", &s.StageBitMapXmin},
      {"StageBitMapXmax", &s.StageBitMapXmax},
      {"StageBitMapYmin", &s.StageBitMapYmin},
      {"StageBitMapYmax", &s.StageBitMapYmax},
  };
  for (const auto& [key, values] : extents) {
    // Split even when empty, so a key with nothing after "=" ends start-up.
    InitParseStringToReal(r.p, r.ini.ReadText(r.section, key, "0.0"), count, *values);
    // Checked after each key, so the first list that fails ends start-up and the later ones are
    // not read.
    if (r.AfterSplit() == Outcome::End) return Outcome::End;
  }
  for (int i = 1; i <= count; ++i) {
    // Refuses a map with no width or no height, such as X from 0 to 0. Only equality is tested:
    // limits in descending order, such as 50 to -50, are accepted.
    if (s.StageBitMapXmin[i] == s.StageBitMapXmax[i] || s.StageBitMapYmin[i] == s.StageBitMapYmax[i])
      return r.EndWithText("Stage Bit Map " + PlainNumber(i) + " X or Y min and max values are equal for " +
                           s.StageBitMapFile[i] + " in " + r.path());
  }
  return Outcome::Continue;
}

// After StageBitMapCount: the bit maps (when there are any), then the
// standard positions 1STDPOS..99STDPOS.
Outcome ReadBitMapsAndStandardPositions(const SettingsReader& r) {
  Settings& s = r.s();
  // Already tested, because a row's hook runs after its own test: 13 in the file has become the
  // default 0 by now, and the bit maps are skipped.
  const int count = s.StageBitMapCount;
  if (count > 0) {
    // Names first, then extents, since the extents step reports a bad map by its file name.
    if (CheckBitMapFiles(r, count) == Outcome::End) return Outcome::End;
    if (ReadBitMapExtents(r, count) == Outcome::End) return Outcome::End;
  }
  // Runs even when there are no bit maps. The index is both the key's prefix and the 1-based slot,
  // so "7STDPOS" goes to entry 7.
  for (int i = 1; i <= s.StandardPositions.size(); ++i) {
    std::string position = r.ini.ReadText(r.section, std::to_string(i) + "STDPOS", "");
    // A missing key and an empty one are treated alike: the entry keeps what it held.
    if (!position.empty()) s.StandardPositions[i] = std::move(position);
  }
  return Outcome::Continue;
}

// The TRACOR interface (4) works without serial handshaking.
Outcome CheckTracorHandShaking(const SettingsReader& r) {
  // The row's default is 1, so interface 4 needs an explicit "HandShaking=0". An out-of-range 7
  // falls back to 1 and then ends the program here.
  if (r.s().InterfaceType == 4 && r.s().HandShaking != 0)
    return r.EndWith("TRACOR interface requires no serial port handshaking in ");
  return Outcome::Continue;
}

// Four device groups of the same shape: present flag, type, then name, boards and channels on
// interface 1 only. The board and channel defaults of 0 fail their own tests, so falling back
// would not help and those rows use E; with the device absent the test is skipped and 0 stands.
// ReadWhen and TestWhen set separate fields, so their nesting order does not matter.
constexpr SettingKey kPHAKeys[] = {
    {"PHAHardwarePresent", Kind::Flag, &S::PHAHardwarePresent, "0"},
    {"PHAHardwareType", Kind::Whole, &S::PHAHardwareType, "0", Range(0, 1), "PHA Hardware Type is out of range in ", D},
    ReadWhen({"PHAHardwareDeviceName", Kind::Text, &S::PHAHardwareDeviceName, "IOMapper1", Length(0, 128), "PHA Hardware device name is too long in ", E}, kPHAInterface),
    ReadWhen(TestWhen({"PHAHardwareNumberofBoards", Kind::Whole, &S::PHAHardwareNumberofBoards, "0", Range(1, 8), "PHA Hardware Number of Boards is out of range in ", E}, kPHAHardware), kPHAInterface),
    ReadWhen(TestWhen({"PHAHardwareNumberofChannels", Kind::Whole, &S::PHAHardwareNumberofChannels, "0", OneOf(kPHAChannelCounts), "PHA Hardware Number of Channels is out of range (must be 8 or 16) in ", E}, kPHAHardware), kPHAInterface),
    {"PHAGainBiasPresent", Kind::Flag, &S::PHAGainBiasPresent, "0"},
    {"PHAGainBiasType", Kind::Whole, &S::PHAGainBiasType, "0", Range(0, 1), "PHA Gain/Bias Type is out of range in ", D},
    ReadWhen({"PHAGainBiasDeviceName", Kind::Text, &S::PHAGainBiasDeviceName, "IOMapper2", Length(0, 128), "PHA Gain/Bias device name is too long in ", E}, kPHAInterface),
    ReadWhen(TestWhen({"PHAGainBiasNumberofBoards", Kind::Whole, &S::PHAGainBiasNumberofBoards, "0", Range(1, 8), "PHA Gain/Bias Number of Boards is out of range in ", E}, kPHAGainBias), kPHAInterface),
    ReadWhen(TestWhen({"PHAGainBiasNumberofChannels", Kind::Whole, &S::PHAGainBiasNumberofChannels, "0", OneOf(kPHAChannelCounts), "PHA Gain/Bias Number of Channels is out of range (must be 8 or 16) in ", E}, kPHAGainBias), kPHAInterface),
    {"PHAInteDiffPresent", Kind::Flag, &S::PHAInteDiffPresent, "0"},
    {"PHAInteDiffType", Kind::Whole, &S::PHAInteDiffType, "0", Range(0, 1), "PHA InteDiff Type is out of range in ", D},
    ReadWhen({"PHAInteDiffDeviceName", Kind::Text, &S::PHAInteDiffDeviceName, "IOMapper3", Length(0, 128), "PHA InteDiff device name is too long in ", E}, kPHAInterface),
    ReadWhen(TestWhen({"PHAInteDiffNumberofBoards", Kind::Whole, &S::PHAInteDiffNumberofBoards, "0", Range(1, 8), "PHA InteDiff Number of Boards is out of range in ", E}, kPHAInteDiff), kPHAInterface),
    ReadWhen(TestWhen({"PHAInteDiffNumberofChannels", Kind::Whole, &S::PHAInteDiffNumberofChannels, "0", OneOf(kPHAChannelCounts), "PHA InteDiff Number of Channels is out of range (must be 8 or 16) in ", E}, kPHAInteDiff), kPHAInterface),
    {"PHADeadtimePresent", Kind::Flag, &S::PHADeadtimePresent, "0"},
    {"PHADeadtimeType", Kind::Whole, &S::PHADeadtimeType, "0", Range(0, 1), "PHA Deadtime Type is out of range in ", D},
    ReadWhen({"PHADeadtimeDeviceName", Kind::Text, &S::PHADeadtimeDeviceName, "IOMapper4", Length(0, 128), "PHA Deadtime device name is too long in ", E}, kPHAInterface),
    ReadWhen(TestWhen({"PHADeadtimeNumberofBoards", Kind::Whole, &S::PHADeadtimeNumberofBoards, "0", Range(1, 8), "PHA Deadtime Number of Boards is out of range in ", E}, kPHADeadtime), kPHAInterface),
    ReadWhen(TestWhen({"PHADeadtimeNumberofChannels", Kind::Whole, &S::PHADeadtimeNumberofChannels, "0", OneOf(kPHAChannelCounts), "PHA Deadtime Number of Channels is out of range (must be 8 or 16) in ", E}, kPHADeadtime), kPHAInterface),
    {"PHACountTime", Kind::Number, &S::PHACountTime, "0.5", Range(0.1, 1000), "Default PHA Count Time out of range in ", D},
    {"PHAIntervals", Kind::Whole, &S::PHAIntervals, "20", Range(5, 500), "PHA Intervals is out of range (must be between 5 and 500) in ", D},
};

// An empty MinimumKLMDisplay reads as 0, which is below 0.01, and so returns to 0.5.
constexpr SettingKey kPlotKeys[] = {
    {"MinimumKLMDisplay", Kind::Number, &S::MinimumKLMDisplay, "0.5", Range(0.01, 10), "Default Minimum KLM Display is out of range in ", D},
    {"GraphType", Kind::Whole, &S::GraphType, "1", Range(0, 3), "Default Graph Type is out of range in ", D},
};

// The increments may be negative, and 0 is a valid number of points. StageBitMapCount carries the
// hook that reads the file lists, extents and positions from this same section, so those keys have
// no rows here.
constexpr SettingKey kStandardsKeys[] = {
    {"IncrementXForAdditionalPoints", Kind::Whole, &S::IncrementXForAdditionalPoints, "0", Range(-100, 100), "Increment X For Additional Points is out of range in ", D},
    {"IncrementYForReStandardizations", Kind::Whole, &S::IncrementYForReStandardizations, "0", Range(-100, 100), "Increment Y For Re-Standardizations is out of range in ", D},
    {"StandardPointsToAcquire", Kind::Whole, &S::StandardPointsToAcquire, "5", Range(0, 50), "Standard Points To Acquire is out of range in ", D},
    After({"StageBitMapCount", Kind::Whole, &S::StageBitMapCount, "0", Range(0, 12), "Stage Bit Map Count is out of range in ", D},
          ReadBitMapsAndStandardPositions),
};

// The hook on HandShaking needs InterfaceType to have been read in an earlier section. Baud is
// tested only against its limits, not against a list of usual rates, so 12345 passes; the top
// value of 19200 still fits a 16-bit field.
constexpr SettingKey kSerialKeys[] = {
    {"Port", Kind::Whole, &S::Port, "1", Range(1, 4), "Serial Port is out of range in ", D},
    After({"HandShaking", Kind::Whole, &S::HandShaking, "1", Range(0, 3), "Serial HandShaking is out of range in ", D},
          CheckTracorHandShaking),
    {"Baud", Kind::Whole, &S::Baud, "9600", Range(110, 19200), "Serial Baud is out of range in ", D},
    {"Parity", Kind::Text, &S::Parity, "N", OneOfText(kParities), "Serial Parity out of range in ", D},
    {"DataBits", Kind::Whole, &S::DataBits, "8", Range(4, 8), "Serial DataBits is out of range in ", D},
    {"StopBits", Kind::Whole, &S::StopBits, "1", Range(1, 2), "Serial StopBits is out of range in ", D},
};

// The modifiers return an ordinary SettingKey, so rows wrapped in ReadWhen, TestWhen or After are
// checked like the plain ones.
static_assert(KindsMatchTargets(kPHAKeys));
static_assert(KindsMatchTargets(kPlotKeys));
static_assert(KindsMatchTargets(kStandardsKeys));
static_assert(KindsMatchTargets(kSerialKeys));

}  // namespace

// Hands out views of static tables, so callers may keep the span but cannot change a row through
// it.
std::span<const SettingKey> PHAKeys() { return kPHAKeys; }
std::span<const SettingKey> PlotKeys() { return kPlotKeys; }
std::span<const SettingKey> StandardsKeys() { return kStandardsKeys; }
std::span<const SettingKey> SerialKeys() { return kSerialKeys; }

}  // namespace vexal
