// Section Hardware of the suite settings file: the interface, the spectrometer
// and stage motor counts, and the optional devices.
#include "init/list_parsing.h"
#include "init/settings_keys.h"
#include "io/log.h"
#include "suite.h"

namespace vexal {
namespace {

using S = Settings;
// Same short names as in the general settings source. In this section the End policy goes with
// values that others build on, such as the interface type and the motor counts.
constexpr auto D = OnInvalid::Default;
constexpr auto E = OnInvalid::End;

// A count of 1 is left out, so a stage has either no motors or at least X and Y. The array is at
// namespace scope, which gives it static storage that a constexpr row can refer to.
constexpr double kStageMotorCounts[] = {0, 2, 3, 4};

// Motors 1..T drive the tunable spectrometers; the stage axes X, Y, Z, W follow.
Outcome SetStageMotors(const SettingsReader& r) {
  // Attached to NumberOfStageMotors, the last of the three counts in the table, so the fixed and
  // tunable counts are known by now. With 4 tunable spectrometers X, Y, Z and W become motors 5,
  // 6, 7 and 8; with none they become 1 to 4, the values Settings starts with.
  Settings& s = r.s();
  s.StageMotorX = static_cast<int16_t>(s.NumberOfTunableSpecs + 1);
  s.StageMotorY = static_cast<int16_t>(s.NumberOfTunableSpecs + 2);
  s.StageMotorZ = static_cast<int16_t>(s.NumberOfTunableSpecs + 3);
  // All four axes get a number whatever NumberOfStageMotors is. With 2 stage motors Z and W still
  // hold numbers, so a number here does not show that the axis exists; compare with the count.
  s.StageMotorW = static_cast<int16_t>(s.NumberOfTunableSpecs + 4);
  const int spectrometers = s.NumberOfFixedSpecs + s.NumberOfTunableSpecs;
  // An empty configuration is only logged, and loading goes on. Both warnings can appear for one
  // file, as they do with the default counts of 0.
  if (spectrometers < 1) IOWriteLog(r.p, "Warning- No spectrometers defined in " + r.path());
  if (s.NumberOfStageMotors < 1) IOWriteLog(r.p, "Warning- No stage motors defined in " + r.path());
  // Each count passes its own range test, yet the sum can be too high: 5 fixed and 5 tunable are
  // both accepted alone but give 10. The stage motor numbers are already set when this ends the
  // load.
  if (spectrometers > 9) return r.EndWith("Too many total spectrometers defined in ");
  return Outcome::Continue;
}

// Only a motor number above 0 is taken; otherwise the setting stays 0.
Outcome KeepPositiveRotationMotor(const SettingsReader& r) {
  // The row has no range test, so zero and negative values are dealt with here: -2 becomes 0 and 4
  // is kept.
  if (r.s().RotationMotorIndexNumber <= 0) r.s().RotationMotorIndexNumber = 0;
  return Outcome::Continue;
}

// ROM peaking as the default peak center method needs the ROM peaking hardware.
Outcome CheckROMPeaking(const SettingsReader& r) {
  Settings& s = r.s();
  // PeakCenterMethod comes from the General section and must have been read before this runs.
  // Methods 0 and 1 need no hardware and pass straight through, as does 2 when the
  // ROMPeakingPresent flag just read is on.
  if (s.PeakCenterMethod != 2 || s.ROMPeakingPresent) return Outcome::Continue;
  r.Message("ROM Peaking was specified as the default peak center method, however ROM Peaking is not available in ");
  // The user is told and loading continues. Method 1 is also the key's own default, so the result
  // is the same as if the key were absent.
  s.PeakCenterMethod = 1;
  return Outcome::Continue;
}

Outcome SplitCounterTimerDeviceNames(const SettingsReader& r) {
  Settings& s = r.s();
  // The table's own size, 5, is passed as the number of entries, so changing the array in Settings
  // changes it here too. The default "IOMapper0" gives a list with one name in entry 1. The full
  // text stays in CounterTimerDeviceName beside the split list.
  InitParseStringToString(r.p, s.CounterTimerDeviceName, s.CounterTimerDeviceNames.size(), s.CounterTimerDeviceNames);
  // The split call's result is not used directly; the reader supplies the outcome, so a problem in
  // the list can still affect the load.
  return r.AfterSplit();
}

std::string ColumnConditionStringDefault(const Suite& p) {
  // A default that depends on another key. InterfaceType is looked up when the default is asked
  // for, so its row must be handled first. The text matters only when ColumnConditionPresent is
  // on, since the row is not read otherwise.
  return p.settings.InterfaceType == 6 ? "hv15" : "";
}
std::string Jeol8900PreAcquireDefault(const Suite& p) {
  // Used when the key is absent. This default and the one for the post-acquire string form a pair,
  // off before and on after, so change the interface number in both together.
  return p.settings.InterfaceType == 7 ? "eos_cmd pb off" : "";
}
std::string Jeol8900PostAcquireDefault(const Suite& p) {
  return p.settings.InterfaceType == 7 ? "eos_cmd pb on" : "";
}

// Conditions look at the settings as read so far, so the row that fills the tested member must
// stand above each row that uses the condition. This one tests the type alone: with
// EDSInterfaceType 2 the address and port are required even when EDSInterfacePresent is off.
constexpr Condition kEDSOverTCP = [](const Settings& s) { return s.EDSInterfaceType == 2; };
// Tests InterfaceType, not EDSInterfaceType. Both use the number 2 for TCP/IP, but they are
// separate settings and either can be 2 without the other.
constexpr Condition kWDSOverTCP = [](const Settings& s) { return s.InterfaceType == 2; };
// Guards the address, login and password rows. Address and login must not be blank, while the
// password row has no test, so an empty password is accepted without a message.
constexpr Condition kRlogin = [](const Settings& s) { return s.InterfaceType == 7; };
// Used with TestWhen, not ReadWhen: the value is taken from the file for every interface and only
// its range test depends on this. An SX50nPacing of 80 is invalid with InterfaceType 6 and is kept
// unremarked with InterfaceType 1.
constexpr Condition kSX50 = [](const Settings& s) { return s.InterfaceType == 6; };
// Guards three rows. When the flag is off they are skipped, and type, method and string keep the
// values of a default-constructed Settings: 0, 0 and empty.
constexpr Condition kColumnCondition = [](const Settings& s) { return s.ColumnConditionPresent; };
// The type row behind this flag accepts only 0, through Range(0, 0). A file that gives 1 is
// invalid when the device is present and goes unnoticed when it is not. The four conditions after
// it follow the same pattern.
constexpr Condition kDetectorSlitSize = [](const Settings& s) { return s.DetectorSlitSizePresent; };
constexpr Condition kDetectorSlitPosition = [](const Settings& s) { return s.DetectorSlitPositionPresent; };
constexpr Condition kDetectorMode = [](const Settings& s) { return s.DetectorModePresent; };
constexpr Condition kEdaxStage = [](const Settings& s) { return s.EdaxStagePresent; };
constexpr Condition kTiltRotation = [](const Settings& s) { return s.TiltRotationPresent; };

// Order carries meaning in this table. InterfaceType comes first because conditions and computed
// defaults use it, the two spectrometer counts stand before NumberOfStageMotors for
// SetStageMotors, and each Present flag stands before the type row it guards. The wrappers can be
// nested, as for ColumnConditionString, which is read under a condition and also has a computed
// default. A new conditional key belongs below the key its condition tests.
constexpr SettingKey kHardwareKeys[] = {
    // Interface and counts
    {"InterfaceType", Kind::Whole, &S::InterfaceType, "0", Range(0, 8), "Interface Type out of range in ", E},
    {"NumberOfFixedSpecs", Kind::Whole, &S::NumberOfFixedSpecs, "0", Range(0, 9), "Number Of Fixed Spectrometers out of range in ", E},
    {"NumberOfTunableSpecs", Kind::Whole, &S::NumberOfTunableSpecs, "0", Range(0, 6), "Number Of Tunable Spectrometers out of range in ", E},
    After({"NumberOfStageMotors", Kind::Whole, &S::NumberOfStageMotors, "0", OneOf(kStageMotorCounts), "Number Of Stage Motors out of range in ", E},
          SetStageMotors),

    // Joystick; the polarities are flags held as 0 or -1
    {"JoyStickPresent", Kind::Flag, &S::JoyStickPresent, "0"},
    {"JoyStickType", Kind::Whole, &S::JoyStickType, "0", Range(0, 1), "Joystick Type out of range in ", D},
    {"JoyStickXDeadBand", Kind::Whole, &S::JoyStickXDeadBand, "2000", Range(1, 32000), "Joystick X Axis Dead Band out of range in ", D},
    {"JoyStickYDeadBand", Kind::Whole, &S::JoyStickYDeadBand, "2000", Range(1, 32000), "Joystick Y Axis Dead Band out of range in ", D},
    {"JoyStickZDeadBand", Kind::Whole, &S::JoyStickZDeadBand, "2000", Range(1, 32000), "Joystick Z Axis Dead Band out of range in ", D},
    {"JoyStickXPolarity", Kind::Flag, &S::JoyStickXPolarity, "0"},
    {"JoyStickYPolarity", Kind::Flag, &S::JoyStickYPolarity, "0"},
    {"JoyStickZPolarity", Kind::Flag, &S::JoyStickZPolarity, "0"},
    {"JoyStickXBufferSize", Kind::Whole, &S::JoyStickXBufferSize, "1000", Range(1, 32000), "Joystick X Axis Buffer Size out of range in ", D},
    {"JoyStickYBufferSize", Kind::Whole, &S::JoyStickYBufferSize, "1000", Range(1, 32000), "Joystick Y Axis Buffer Size out of range in ", D},
    {"JoyStickZBufferSize", Kind::Whole, &S::JoyStickZBufferSize, "100", Range(1, 32000), "Joystick Z Axis Buffer Size out of range in ", D},

    // Motors and backlash
    After({"RotationMotorIndexNumber", Kind::Whole, &S::RotationMotorIndexNumber, "4"}, KeepPositiveRotationMotor),
    {"RotationMotorDirectionType", Kind::Whole, &S::RotationMotorDirectionType, "0", Range(0, 1), "Rotation Motor Direction Type out of range in ", D},
    {"SpecBacklashFlag", Kind::Flag, &S::SpecBacklashFlag, "0"},
    {"StageBacklashFlag", Kind::Flag, &S::StageBacklashFlag, "0"},
    {"SpecBacklashType", Kind::Whole, &S::SpecBacklashType, "1", Range(1, 2), "Spectrometer Backlash Type out of range in ", D},
    {"StageBacklashType", Kind::Whole, &S::StageBacklashType, "1", Range(1, 2), "Stage Backlash Type out of range in ", D},

    // Filament, EDS and the network interfaces
    {"FilamentStandbyPresent", Kind::Flag, &S::FilamentStandbyPresent, "0"},
    {"FilamentStandbyType", Kind::Whole, &S::FilamentStandbyType, "0", Range(0, 1), "Filament Standby Type is out of range in ", D},
    {"EDSInterfacePresent", Kind::Flag, &S::EDSInterfacePresent, "0"},
    {"EDSInterfaceType", Kind::Whole, &S::EDSInterfaceType, "0", Range(0, 4), "EDS Interface Type is out of range in ", D},
    {"EDSThinWindowPresent", Kind::Flag, &S::EDSThinWindowPresent, "0"},
    ReadWhen({"EDS_IPAddress", Kind::Text, &S::EDS_IPAddress, "", NotBlank(), "EDS IP address (TCP/IP interface) is blank in ", E}, kEDSOverTCP),
    ReadWhen({"EDS_ServicePort", Kind::Text, &S::EDS_ServicePort, "", NotBlank(), "EDS IP service port (TCP/IP interface) is blank in ", E}, kEDSOverTCP),
    ReadWhen({"WDS_IPAddress", Kind::Text, &S::WDS_IPAddress, "", NotBlank(), "WDS IP address (TCP/IP interface) is blank in ", E}, kWDSOverTCP),
    ReadWhen({"WDS_ServicePort", Kind::Text, &S::WDS_ServicePort, "", NotBlank(), "WDS IP service port (TCP/IP interface) is blank in ", E}, kWDSOverTCP),
    ReadWhen({"Rlogin_IPAddress", Kind::Text, &S::Rlogin_IPAddress, "", NotBlank(), "Rlogin IP address (Rlogin interface) is blank in ", E}, kRlogin),
    ReadWhen({"Rlogin_Login", Kind::Text, &S::Rlogin_Login, "", NotBlank(), "Rlogin IP Login (Rlogin interface) is blank in ", E}, kRlogin),
    ReadWhen({"Rlogin_Password", Kind::Text, &S::Rlogin_Password, ""}, kRlogin),

    // Column devices
    {"OperatingVoltagePresent", Kind::Flag, &S::OperatingVoltagePresent, "0"},
    {"OperatingVoltageType", Kind::Whole, &S::OperatingVoltageType, "0", Range(0, 1), "Operating Voltage Type is out of range in ", D},
    {"OperatingVoltageTolerance", Kind::Number, &S::OperatingVoltageTolerance, "0.002", Range(0.0001, 0.1), "Operating Voltage Tolerance out of range in ", D},
    {"BeamCurrentPresent", Kind::Flag, &S::BeamCurrentPresent, "0"},
    {"BeamCurrentType", Kind::Whole, &S::BeamCurrentType, "0", Range(0, 1), "Beam Current Type is out of range in ", D},
    {"BeamCurrentTolerance", Kind::Number, &S::BeamCurrentTolerance, "0.02", Range(0.0001, 0.1), "Beam Current Tolerance out of range in ", D},
    {"BeamSizePresent", Kind::Flag, &S::BeamSizePresent, "0"},
    {"BeamSizeType", Kind::Whole, &S::BeamSizeType, "0", Range(0, 1), "Beam Size Type is out of range in ", D},
    {"MagnificationPresent", Kind::Flag, &S::MagnificationPresent, "0"},
    {"MagnificationType", Kind::Whole, &S::MagnificationType, "0", Range(0, 1), "Magnification Type is out of range in ", D},
    {"AutoFocusPresent", Kind::Flag, &S::AutoFocusPresent, "0"},
    {"AutoFocusType", Kind::Whole, &S::AutoFocusType, "0", Range(0, 1), "AutoFocus Type is out of range in ", D},
    After({"ROMPeakingPresent", Kind::Flag, &S::ROMPeakingPresent, "0"}, CheckROMPeaking),
    {"ROMPeakingType", Kind::Whole, &S::ROMPeakingType, "0", Range(0, 1), "ROM Peaking Type is out of range in ", D},

    // Counter-timer and position access
    {"CounterTimerType", Kind::Whole, &S::CounterTimerType, "0", Range(-1, 1), "Counter-Timer Type is out of range in ", E},
    After({"CounterTimerDeviceName", Kind::Text, &S::CounterTimerDeviceName, "IOMapper0", Length(1, 128), "Counter-Timer device name is empty or too long in ", E},
          SplitCounterTimerDeviceNames),
    {"CounterTimerbeamChannel", Kind::Whole, &S::CounterTimerbeamChannel, "1", Range(0, 1), "Counter-Timer Beam Channel is out of range in ", E},
    {"ReadOnlySpecPositions", Kind::Flag, &S::ReadOnlySpecPositions, "0"},
    {"ReadOnlyStagePositions", Kind::Flag, &S::ReadOnlyStagePositions, "0"},
    {"WriteOnlyPHAHardware", Kind::Flag, &S::WriteOnlyPHAHardware, "-1"},
    {"StageMotorsAlwaysOn", Kind::Flag, &S::StageMotorsAlwaysOn, "0"},

    // SX50 interface
    TestWhen({"SX50InterfaceBoardType", Kind::Whole, &S::SX50InterfaceBoardType, "1", Range(0, 2), "SX50 Interface Board Type is out of range in ", E}, kSX50),
    {"SX50SEMDeviceName", Kind::Text, &S::SX50SEMDeviceName, "IOMapper5", Length(0, 128), "SX50 SEM device name is too long in ", E},
    {"SX50WDSDeviceName", Kind::Text, &S::SX50WDSDeviceName, "IOMapper6", Length(0, 128), "SX50 WDS device name is too long in ", E},
    {"SX50PreAcquireString", Kind::Text, &S::SX50PreAcquireString, ""},
    {"SX50PostAcquireString", Kind::Text, &S::SX50PostAcquireString, ""},
    TestWhen({"SX50nPacing", Kind::Whole, &S::SX50nPacing, "2", Range(1, 50), "SX50 nPacing is out of range in ", E}, kSX50),
    {"SX50UseTripleRedundancyMotor", Kind::Flag, &S::SX50UseTripleRedundancyMotor, "0"},
    {"SX50UseTripleRedundancyCounter", Kind::Flag, &S::SX50UseTripleRedundancyCounter, "0"},
    {"SX50UseDriverLocking", Kind::Flag, &S::SX50UseDriverLocking, "0"},

    // Optional stage and detector hardware
    {"ColumnConditionPresent", Kind::Flag, &S::ColumnConditionPresent, "0"},
    ReadWhen({"ColumnConditionType", Kind::Whole, &S::ColumnConditionType, "0", Range(0, 1), "Column Condition Type out of range in ", E}, kColumnCondition),
    ReadWhen({"ColumnConditionMethod", Kind::Whole, &S::ColumnConditionMethod, "0", Range(0, 1), "Column Condition Method out of range in ", E}, kColumnCondition),
    ReadWhen(DefaultFrom({"ColumnConditionString", Kind::Text, &S::ColumnConditionString, "", Length(0, 64), "Column Condition String is too long in ", E},
                         ColumnConditionStringDefault),
             kColumnCondition),
    {"ScanRotationPresent", Kind::Flag, &S::ScanRotationPresent, "0"},
    {"ScanRotation", Kind::Number, &S::ScanRotation, "0", Range(0, 360), "Scan Rotation out of range in ", D},
    {"DetectorSlitSizePresent", Kind::Flag, &S::DetectorSlitSizePresent, "0"},
    ReadWhen({"DetectorSlitSizeType", Kind::Whole, &S::DetectorSlitSizeType, "0", Range(0, 0), "Detector Slit Size Type out of range in ", E}, kDetectorSlitSize),
    {"DetectorSlitPositionPresent", Kind::Flag, &S::DetectorSlitPositionPresent, "0"},
    ReadWhen({"DetectorSlitPositionType", Kind::Whole, &S::DetectorSlitPositionType, "0", Range(0, 0), "Detector Slit Position Type out of range in ", E}, kDetectorSlitPosition),
    {"DetectorModePresent", Kind::Flag, &S::DetectorModePresent, "0"},
    ReadWhen({"DetectorModeType", Kind::Whole, &S::DetectorModeType, "0", Range(0, 0), "Detector Mode Type out of range in ", E}, kDetectorMode),
    {"EdaxStagePresent", Kind::Flag, &S::EdaxStagePresent, "0"},
    ReadWhen({"EdaxStageType", Kind::Whole, &S::EdaxStageType, "0", Range(0, 0), "Edax Stage Type out of range in ", E}, kEdaxStage),
    {"TiltRotationPresent", Kind::Flag, &S::TiltRotationPresent, "0"},
    ReadWhen({"TiltRotationType", Kind::Whole, &S::TiltRotationType, "0", Range(0, 0), "Tilt Rotation Type out of range in ", E}, kTiltRotation),
    {"MoveAllStageMotorsHardwarePresent", Kind::Flag, &S::MoveAllStageMotorsHardwarePresent, "0"},
    DefaultFrom({"Jeol8900PreAcquireString", Kind::Text, &S::Jeol8900PreAcquireString, "", Length(0, 64), "Jeol 8900 Pre Acquire String is too long in ", E},
                Jeol8900PreAcquireDefault),
    DefaultFrom({"Jeol8900PostAcquireString", Kind::Text, &S::Jeol8900PostAcquireString, "", Length(0, 64), "Jeol 8900 Post Acquire String is too long in ", E},
                Jeol8900PostAcquireDefault),
};

// Flag also suits an int16_t member, as the joystick polarities show: they are flag keys stored as
// 0 or -1 and not as bool.
static_assert(KindsMatchTargets(kHardwareKeys));

}  // namespace

// Returns a view of the static table in its written order, on which the conditions and follow-up
// steps depend.
std::span<const SettingKey> HardwareKeys() { return kHardwareKeys; }

}  // namespace vexal
