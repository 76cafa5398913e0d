// Sections General and Software of the suite settings file.
#include <algorithm>

#include "core/misc/file_system.h"
#include "core/misc/strings.h"
#include "init/settings_keys.h"
#include "suite.h"

namespace vexal {
namespace {

using S = Settings;
// Short names for the two policies a row can give for a value that fails its test. They are local
// to this source file. Rows with no test, such as flags and plain texts, name neither.
constexpr auto D = OnInvalid::Default;
constexpr auto E = OnInvalid::End;

// The log window's current text takes the log font: the name only when it is
// an installed font (exact letter case), size and bold whatever the name.
Outcome ApplyLogFont(const SettingsReader& r) {
  // Attached to the AcquireCountFontSize row, which stands below the three LogWindowFont rows, so
  // name, size and bold must already be in the settings here. Moving those rows below it would
  // apply the values they had before being read.
  const Settings& s = r.s();
  LogView& view = r.p.platform.Log();
  // The selection is set first because SelectionFont() and SetSelectionFont() below work on it. It
  // starts at the text length with length 0, so it is empty and sits at the end.
  view.Select(view.TextLength(), 0);
  // Starting from the font already in use keeps its name when the configured one is not found in
  // the installed list, or when that list is empty.
  LogFont font = view.SelectionFont();
  const std::vector<std::string> installed = r.p.platform.InstalledFonts();
  if (std::find(installed.begin(), installed.end(), s.LogWindowFontName) != installed.end())
    font.name = s.LogWindowFontName;
  font.size = s.LogWindowFontSize;
  font.bold = s.LogWindowFontBold;
  view.SetSelectionFont(font);

  // The log's own font record takes the configured name without the installed test, so it can
  // differ from the name the window shows.
  r.p.log.Font.name = s.LogWindowFontName;
  r.p.log.Font.size = s.LogWindowFontSize;
  r.p.log.Font.bold = s.LogWindowFontBold;
  return Outcome::Continue;
}

// Held as the count of recent-file menu entries plus one (1..13).
Outcome StoreMaxMenuFileArrayPlusOne(const SettingsReader& r) {
  // The key's default of 4 becomes 5, the value a default-constructed Settings holds, and the
  // accepted limits 0 and 12 become 1 and 13. Each call adds one more, so it must run once per
  // value read. The cast is needed because the sum is an int.
  r.s().MaxMenuFileArray = static_cast<int16_t>(r.s().MaxMenuFileArray + 1);
  return Outcome::Continue;
}

// Nothing is put between the two parts, so ProgramPath has to end with its separator. The result
// has none at its end, which the comparison in CheckUserDataDirectory relies on.
std::string DefaultUserDataDirectory(const Suite& p) { return p.files.ProgramPath + "UserData"; }

// An existing folder, held without a trailing separator and spelled as on disk.
// The default folder that the start could not make in a program folder named
// explicitly has been reported already and is held as it is.
Outcome CheckUserDataDirectory(const SettingsReader& r) {
  // Works on a copy, so the setting keeps the text as read if the check ends below.
  std::string folder = r.s().UserDataDirectory;
  // A key present in the file but holding only blanks gets the same folder as an absent key.
  if (TrimBlanks(folder).empty()) folder = DefaultUserDataDirectory(r.p);
  // Takes off one separator of either style: "/data/user/" becomes "/data/user". The empty test
  // comes first because back() on an empty string is undefined.
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  // Both conditions are needed: with the flag set, any folder other than the default still has to
  // exist. The folder is stored without ResolvePath because it may not be on disk.
  if (r.p.startup.UserDataUnwritten && folder == DefaultUserDataDirectory(r.p)) {
    r.s().UserDataDirectory = folder;
    return Outcome::Continue;
  }
  if (!FolderExists(folder)) return r.EndWith("User Data Directory " + folder + " is invalid in ");
  r.s().UserDataDirectory = ResolvePath(folder);
  return Outcome::Continue;
}

// Each row gives the key, its kind, the member that receives it, the default as text, then a test,
// a message and a policy where there is a test. The default text must agree with the member's
// initializer in Settings, as "15" does with 15.0f, so change both together. Messages end in "in "
// because the file path follows. PeakCenterMethod 2 passes here and is checked later by
// CheckROMPeaking among the hardware keys, so this section has to be read first.
constexpr SettingKey kGeneralKeys[] = {
    {"KiloVolts", Kind::Number, &S::DefaultKiloVolts, "15", Range(1, 100), "Default kilovolts out of range in ", D},
    {"Takeoff", Kind::Number, &S::DefaultTakeoff, "40", Range(1, 90), "Default TakeOff out of range in ", D},
    {"BeamCurrent", Kind::Number, &S::BeamCurrent, "30", Range(0.1, 1000), "Default Beam Current out of range in ", D},
    {"BeamSize", Kind::Number, &S::BeamSize, "2", Range(0, 500), "Default Beam Size out of range in ", D},
    {"Magnification", Kind::Number, &S::Magnification, "400", Range(10, 10000), "Default Magnification out of range in ", D},
    {"OxideOrElemental", Kind::Whole, &S::OxideOrElemental, "2", Range(1, 2), "Default OxideOrElemental Mode out of range in ", D},
    {"PeakCenterMethod", Kind::Whole, &S::PeakCenterMethod, "1", Range(0, 2), "Default Peak Center Method out of range in ", D},
    {"DebugMode", Kind::Flag, &S::DebugMode, "0"},
    {"Description", Kind::Text, &S::Description, "File Description"},
    {"FileViewer", Kind::Text, &S::FileViewer, "xdg-open"},
    {"CustomLabel1", Kind::Text, &S::CustomLabel1, "Department"},
    {"CustomLabel2", Kind::Text, &S::CustomLabel2, "Account #"},
    {"CustomLabel3", Kind::Text, &S::CustomLabel3, "Group"},
    {"CustomText1", Kind::Text, &S::CustomText1, ""},
    {"CustomText2", Kind::Text, &S::CustomText2, ""},
    {"CustomText3", Kind::Text, &S::CustomText3, ""},
    {"SMTPServerAddress", Kind::Text, &S::SMTPServerAddress, ""},
    {"SMTPAddressFrom", Kind::Text, &S::SMTPAddressFrom, ""},
    {"SMTPAddressTo", Kind::Text, &S::SMTPAddressTo, ""},
    {"UseWavFileAfterAutomationString", Kind::Text, &S::UseWavFileAfterAutomationString, ""},
};

// Row order matters where a follow-up uses earlier rows, as ApplyLogFont does. A flag that starts
// on has "-1" as its default text, one that starts off has "0". LogWindowInterval is the one
// ranged row here with the End policy. The empty default of UserDataDirectory is replaced by
// DefaultUserDataDirectory, which depends on the program folder and cannot be a constant.
constexpr SettingKey kSoftwareKeys[] = {
    {"LogWindowFontName", Kind::Text, &S::LogWindowFontName, "Courier New"},
    {"LogWindowFontSize", Kind::Whole, &S::LogWindowFontSize, "10", Range(6, 32), "Default LogWindowFontSize out of range in ", D},
    {"LogWindowFontBold", Kind::Flag, &S::LogWindowFontBold, "-1"},
    {"AcquirePositionFontSize", Kind::Whole, &S::AcquirePositionFontSize, "12", Range(6, 32), "AcquirePositionFontSize out of range in ", D},
    After({"AcquireCountFontSize", Kind::Whole, &S::AcquireCountFontSize, "12", Range(6, 32), "AcquireCountFontSize out of range in ", D},
          ApplyLogFont),
    {"LogWindowInterval", Kind::Number, &S::LogWindowInterval, "0.5", Range(0.1, 10), "Log Window Timer Interval out of range in ", E},
    {"RealTimeInterval", Kind::Number, &S::RealTimeInterval, "0.2", Range(0.1, 10), "Real Time Timer Interval out of range in ", D},
    {"AutomateConfirmDelay", Kind::Number, &S::AutomateConfirmDelay, "10", Range(0, 100), "Automate Confirm Delay out of range in ", D},
    {"EnterPositionsRelative", Kind::Flag, &S::EnterPositionsRelative, "0"},
    {"UpdatePeakWaveScanPositions", Kind::Flag, &S::UpdatePeakWaveScanPositions, "0"},
    After({"MaxMenuFileArray", Kind::Whole, &S::MaxMenuFileArray, "4", Range(0, 12), "MaxMenuFileArray out of range in ", D},
          StoreMaxMenuFileArrayPlusOne),
    {"ExtendedFormat", Kind::Flag, &S::ExtendedFormat, "0"},
    {"MACTypeFlag", Kind::Whole, &S::MACTypeFlag, "1", Range(1, 5), "MAC Type Flag out of range in ", D},
    {"PositionImportExportFileType", Kind::Whole, &S::PositionImportExportFileType, "1", Range(1, 2), "Position Import Export File Type out of range in ", D},
    {"DeadtimeCorrectionType", Kind::Whole, &S::DeadtimeCorrectionType, "1", Range(1, 2), "Deadtime Correction Type out of range in ", D},
    {"AutoFocusStyle", Kind::Whole, &S::AutoFocusStyle, "1", Range(1, 4), "Auto Focus Style out of range in ", D},
    {"AutoFocusInterval", Kind::Whole, &S::AutoFocusInterval, "5", Range(1, 1000), "Auto Focus Interval out of range in ", D},
    {"BiasChangeDelay", Kind::Number, &S::BiasChangeDelay, "2", Range(0, 100), "Bias Change Delay out of range in ", D},
    {"UseEmpiricalPHADefaults", Kind::Flag, &S::UseEmpiricalPHADefaults, "0"},
    {"KilovoltChangeDelay", Kind::Number, &S::KilovoltChangeDelay, "5", Range(0, 100), "Kilovolt Change Delay out of range in ", D},
    {"BeamCurrentChangeDelay", Kind::Number, &S::BeamCurrentChangeDelay, "5", Range(0, 100), "Beam Current Change Delay out of range in ", D},
    {"BeamSizeChangeDelay", Kind::Number, &S::BeamSizeChangeDelay, "5", Range(0, 100), "Beam Size Change Delay out of range in ", D},
    {"LogWindowBufferSize", Kind::Whole, &S::LogWindowBufferSize, "512000", Range(1000, 10000000), "Log Window Buffer Size out of range in ", D},
    {"CommandPacingInterval", Kind::Whole, &S::CommandPacingInterval, "0", Range(0, 100), "Command Pacing Interval out of range in ", D},
    {"PeakOnAssignedStandards", Kind::Flag, &S::PeakOnAssignedStandards, "0"},
    {"PrintAnalyzedAndSpecifiedOnSameLine", Kind::Flag, &S::PrintAnalyzedAndSpecifiedOnSameLine, "0"},
    {"NoMotorPositionLimitsChecking", Kind::Flag, &S::NoMotorPositionLimitsChecking, "0"},
    After(DefaultFrom({"UserDataDirectory", Kind::Text, &S::UserDataDirectory, ""}, DefaultUserDataDirectory),
          CheckUserDataDirectory),
    {"ExtendedMenu", Kind::Flag, &S::ExtendedMenu, "0"},
    {"AutoAnalyze", Kind::Flag, &S::AutoAnalyze, "0"},
    {"StatusAlwaysOnTop", Kind::Flag, &S::StatusAlwaysOnTop, "0"},
    {"FaradayAlwaysOnTop", Kind::Flag, &S::FaradayAlwaysOnTop, "0"},
    {"ColumnConditionChangeDelay", Kind::Number, &S::ColumnConditionChangeDelay, "10", Range(0, 100), "Column Condition Change Delay out of range in ", D},
    {"SurferOutputVersionNumber", Kind::Whole, &S::SurferOutputVersionNumber, "6", Range(6, 7), "Surfer Output Version Number out of range in ", D},
    {"SelPrintStartDoc", Kind::Flag, &S::SelPrintStartDoc, "-1"},
    {"UseMultiplePeakCalibrationOffset", Kind::Flag, &S::UseMultiplePeakCalibrationOffset, "0"},
};

// Stops the build when a row's kind does not suit the type of its member, for example a text key
// pointing at a float.
static_assert(KindsMatchTargets(kGeneralKeys));
static_assert(KindsMatchTargets(kSoftwareKeys));

}  // namespace

// The table has internal linkage, so this view is how other sources reach it. The array is static
// and constant, so the span stays valid for the whole run and nothing is copied.
std::span<const SettingKey> GeneralKeys() { return kGeneralKeys; }
std::span<const SettingKey> SoftwareKeys() { return kSoftwareKeys; }

}  // namespace vexal
