// Reading the suite settings file: one table of cases, each over a small
// settings file of its own, then the rules that need more than one value.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "init/files.h"
#include "init/init_ini.h"
#include "init/settings_keys.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

using testing::FakePlatform;
using testing::FixturePath;
using testing::ScratchFolder;

// ---- Helpers ---------------------------------------------------------------

std::string Show(float v) {
  // to_chars writes the shortest text that reads back as the same float, so 0.1f shows as 0.1 and
  // 20 as 20, without trailing digits. It adds no terminating zero, so the string is made from the
  // start of the buffer and the returned end pointer.
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
std::string Show(int32_t v) { return std::to_string(v); }
std::string Show(int16_t v) { return std::to_string(v); }
// Without this overload a bool would be promoted to int and shown as 1 or 0.
std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(const std::string& v) { return v; }

using Getter = std::function<std::string(const Settings&)>;

// Turns a pointer to a member into a function that shows that member of a given Settings object,
// so a table row can name its setting briefly. The member's type picks the Show overload. The
// overloads have to stand above this template, since for built-in types and std::string the name
// is looked up where the template is defined.
template <class T>
Getter Get(T Settings::*member) {
  return [member](const Settings& s) { return Show(s.*member); };
}

// Replaces each occurrence of `from`. The search goes on behind the inserted text, so a
// replacement that itself contains `from` is not expanded again. `from` must not be empty: an
// empty text is found at every position and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A program folder with a settings file, the user-data folder and one stage
// bit map. "{prog}" in the settings text stands for the program folder.
struct Start {
  // Members are built in the order of their declaration, so `platform` exists when `p` is made
  // from it. The program path is set before the settings file is written, because Expand takes the
  // folder names from p.files. InitINI is left to the test, which can add files and folders before
  // calling it.
  explicit Start(const std::string& ini) : p(platform) {
    SetProgramPath(p.files, folder.ProgramPath());
    std::filesystem::create_directory(folder.path() / "UserData");
    // An empty file is enough, since the bit map rows depend on its name and presence. BitMapRead
    // asks for stage1.wmf and passes, so the name is matched without regard to case.
    folder.Write("STAGE1.WMF", "");
    folder.Write("TESSERIN.INI", Expand(ini));
  }
  // Used on the settings text and on the expected texts alike, so both name the same scratch
  // folder. ProgramPath ends with a separator, which is why the rows write {prog}UserData without
  // one.
  std::string Expand(const std::string& text) const {
    return Replace(Replace(text, "{prog}", p.files.ProgramPath), "{ini}", p.files.SettingsFile);
  }
  // Log text is either already shown or still pending in p.log. Joining the two in this order
  // gives the whole log, whether or not it has been flushed.
  std::string Logged() const { return platform.log.text + p.log.PendingLogText; }

  ScratchFolder folder;
  FakePlatform platform;
  Program p;
};

// The validity message of the tables: text + the settings file's path.
std::string Bad(const std::string& text) { return "Warning: InitINI: " + text + "{ini}"; }
// Leaves {ini} in the text, as Bad does, because the table is built before a scratch folder
// exists; the test expands it later. The two blanks before the line number belong to the message.
// For Baud=115200 on the second line it ends with "is outside -32768 to 32767 in {ini} on line
// 2".
std::string Overflow(const std::string& key, const std::string& range, int line) {
  return "Critical: InitINI: Overflow: the value of " + key + " is outside " + range + " in {ini} on line  " +
         std::to_string(line);
}

constexpr Outcome Goes = Outcome::Continue;
constexpr Outcome Ends = Outcome::End;

// ---- The table -------------------------------------------------------------

struct Case {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
  // two rows may share it.
  const char* name;
  // Keys left out matter as much as those given, since some are read or tested only when another
  // setting calls for them. PHAHardwareNumberofChannels=12 shows the three ways: without an
  // interface type it is not read and stays 0, with InterfaceType=1 but no PHA hardware it is read
  // as 12 and not tested, and with both it is tested and ends start-up.
  std::string ini;      // the whole settings file
  // The test compares the full list of boxes, so a second box fails the row even if the first is
  // right.
  std::string message;  // "Icon: Title: Text" of the one message box, or empty
  Getter value;         // the setting to look at (not looked at when start-up ends)
  // Compared as the text that Show gives, after {prog} has been expanded: 20 and not 20.0, true
  // and not 1.
  std::string expected;
  // Does not follow from the message alone. KiloVolts= and InterfaceType=9 both give a warning,
  // but the first goes on with the default of 15 and the second ends start-up.
  Outcome outcome;
};

// Found by gtest through the argument's namespace; a failure then shows the row's name and not the
// bytes of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Some rows check values that are derived and not just read. The stage axes are the four motors
// after the tunable spectrometers: four of these give X to W as 5, 6, 7 and 8. Fixed spectrometers
// do not count, so two fixed and six tunable give W = 6 + 4 = 10. MaxMenuFileArray is stored plus
// one, so 12 becomes 13, while 13 in the file is out of range and gives 5.
const std::vector<Case>& Cases() {
  using S = Settings;
  // The rows follow a few common rules. A number key with nothing after "=" is zero and is then
  // tested: KiloVolts= is reported and becomes 15, while BeamSize= is a valid 0. A word where a
  // number belongs gives the default without a message, as DebugMode=yes does. A value out of
  // range brings a warning, then either the default, as LogWindowFontSize=5 becomes 10, or the end
  // of start-up. An overflow is Critical and ends it, as 40000 does for the same key.
  static const std::vector<Case> cases = {
      // General: number, whole, flag and text kinds
      {"KiloVoltsWithUnit", "[General]\nKiloVolts=20 kV", "", Get(&S::DefaultKiloVolts), "20", Goes},
      {"KiloVoltsDecimalComma", "[general]\nkilovolts = 1,5", "", Get(&S::DefaultKiloVolts), "1", Goes},
      {"KiloVoltsUpperBound", "[General]\nKiloVolts=100", "", Get(&S::DefaultKiloVolts), "100", Goes},
      {"KiloVoltsEmptyIsZeroThenDefault", "[General]\nKiloVolts=", Bad("Default kilovolts out of range in "),
       Get(&S::DefaultKiloVolts), "15", Goes},
      {"NumberTooLargeForSingleEnds", "[General]\n\nKiloVolts=1e39",
       "Critical: InitINI: Overflow: the value of KiloVolts is too large in {ini} on line  3", nullptr, "", Ends},
      {"BeamSizeEmptyIsZeroAndValid", "[General]\nBeamSize=", "", Get(&S::BeamSize), "0", Goes},
      {"BeamCurrentLowerBound", "[General]\nBeamCurrent=0.1", "", Get(&S::BeamCurrent), "0.1", Goes},
      {"OxideOrElementalOutOfRange", "[General]\nOxideOrElemental=3",
       Bad("Default OxideOrElemental Mode out of range in "), Get(&S::OxideOrElemental), "2", Goes},
      {"DebugModeTwoIsTrue", "[General]\nDebugMode=2", "", Get(&S::DebugMode), "true", Goes},
      {"DebugModeWordIsDefault", "[General]\nDebugMode=yes", "", Get(&S::DebugMode), "false", Goes},
      {"FileViewerDefault", "", "", Get(&S::FileViewer), "xdg-open", Goes},
      {"FileViewerQuoted", "[General]\nFileViewer=\"kate --new\"", "", Get(&S::FileViewer), "kate --new", Goes},
      {"TextEmptyStaysEmpty", "[General]\nDescription=", "", Get(&S::Description), "", Goes},
      {"MalformedLineReportedOnce", "[General]\nKiloVolts 20\n???\n",
       "Warning: InitINI: Unreadable line (not a [section], a key = value pair or a comment) in {ini} on line  2 "
       "(and 1 more)",
       Get(&S::DefaultKiloVolts), "15", Goes},

      // Software
      {"FontSizeOverflowEnds", "[Software]\nLogWindowFontSize=40000",
       Overflow("LogWindowFontSize", "-32768 to 32767", 2), nullptr, "", Ends},
      {"FontSizeBelowRange", "[Software]\nLogWindowFontSize=5", Bad("Default LogWindowFontSize out of range in "),
       Get(&S::LogWindowFontSize), "10", Goes},
      {"MaxMenuFileArrayStoredPlusOne", "[Software]\nMaxMenuFileArray=12", "", Get(&S::MaxMenuFileArray), "13", Goes},
      {"MaxMenuFileArrayOutOfRange", "[Software]\nMaxMenuFileArray=13", Bad("MaxMenuFileArray out of range in "),
       Get(&S::MaxMenuFileArray), "5", Goes},
      {"LogWindowIntervalEnds", "[Software]\nLogWindowInterval=0.05",
       Bad("Log Window Timer Interval out of range in "), nullptr, "", Ends},
      {"RealTimeIntervalDefaults", "[Software]\nRealTimeInterval=0.05",
       Bad("Real Time Timer Interval out of range in "), Get(&S::RealTimeInterval), "0.2", Goes},
      {"BufferSizeIs32Bit", "[Software]\nLogWindowBufferSize=10000000", "", Get(&S::LogWindowBufferSize), "10000000",
       Goes},
      {"BufferSizeBelowRange", "[Software]\nLogWindowBufferSize=999", Bad("Log Window Buffer Size out of range in "),
       Get(&S::LogWindowBufferSize), "512000", Goes},
      {"BufferSizeOverflowEnds", "[Software]\n\nLogWindowBufferSize=3000000000",
       Overflow("LogWindowBufferSize", "-2147483648 to 2147483647", 3), nullptr, "", Ends},
      {"UserDataDefault", "", "", Get(&S::UserDataDirectory), "{prog}UserData", Goes},
      {"UserDataBlankIsDefault", "[Software]\nUserDataDirectory=\"   \"", "", Get(&S::UserDataDirectory),
       "{prog}UserData", Goes},
      {"UserDataTrailingSlashDropped", "[Software]\nUserDataDirectory={prog}UserData/", "",
       Get(&S::UserDataDirectory), "{prog}UserData", Goes},
      {"UserDataSpelledAsOnDisk", "[Software]\nUserDataDirectory={prog}userdata\\", "", Get(&S::UserDataDirectory),
       "{prog}UserData", Goes},
      {"UserDataMissingEnds", "[Software]\nUserDataDirectory={prog}Nowhere\\",
       "Warning: InitINI: User Data Directory {prog}Nowhere is invalid in {ini}", nullptr, "", Ends},

      // Hardware
      {"InterfaceTypeOutOfRangeEnds", "[Hardware]\nInterfaceType=9", Bad("Interface Type out of range in "),
       nullptr, "", Ends},
      {"StageMotorsOneEnds", "[Hardware]\nNumberOfStageMotors=1", Bad("Number Of Stage Motors out of range in "),
       nullptr, "", Ends},
      {"EightSpectrometersAccepted", "[Hardware]\nNumberOfFixedSpecs=2\nNumberOfTunableSpecs=6", "",
       Get(&S::StageMotorW), "10", Goes},
      {"TunableAboveSixEnds", "[Hardware]\nNumberOfFixedSpecs=2\nNumberOfTunableSpecs=8",
       Bad("Number Of Tunable Spectrometers out of range in "), nullptr, "", Ends},
      {"TooManySpectrometersEnds", "[Hardware]\nNumberOfFixedSpecs=9\nNumberOfTunableSpecs=1",
       Bad("Too many total spectrometers defined in "), nullptr, "", Ends},
      {"StageAxesFollowTunableSpecs", "[Hardware]\nNumberOfTunableSpecs=4\nNumberOfStageMotors=4", "",
       Get(&S::StageMotorX), "5", Goes},
      {"StageAxesAreTheFourMotorsAfterTheSpectrometers", "[Hardware]\nNumberOfTunableSpecs=4\nNumberOfStageMotors=2", "",
       [](const Settings& s) { return Show(s.StageMotorX) + "|" + Show(s.StageMotorY) + "|" + Show(s.StageMotorZ) +
                                      "|" + Show(s.StageMotorW); },
       "5|6|7|8", Goes},
      {"JoystickPolarityHeldAsMinusOne", "[Hardware]\nJoyStickXPolarity=1", "", Get(&S::JoyStickXPolarity), "-1",
       Goes},
      {"RotationMotorNotPositiveIsZero", "[Hardware]\nRotationMotorIndexNumber=-3", "",
       Get(&S::RotationMotorIndexNumber), "0", Goes},
      {"RotationMotorDefault", "", "", Get(&S::RotationMotorIndexNumber), "4", Goes},
      {"WDSAddressMissingEnds", "[Hardware]\nInterfaceType=2", Bad("WDS IP address (TCP/IP interface) is blank in "),
       nullptr, "", Ends},
      {"WDSKeysNotReadOtherwise", "[Hardware]\nWDS_IPAddress=10.0.0.1", "", Get(&S::WDS_IPAddress), "", Goes},
      {"EDSPortBlankEnds", "[Hardware]\nEDSInterfaceType=2\nEDS_IPAddress=10.0.0.2\nEDS_ServicePort=  ",
       Bad("EDS IP service port (TCP/IP interface) is blank in "), nullptr, "", Ends},
      {"ROMPeakingMissingFallsBack", "[General]\nPeakCenterMethod=2", Bad(
           "ROM Peaking was specified as the default peak center method, however ROM Peaking is not available in "),
       Get(&S::PeakCenterMethod), "1", Goes},
      {"ROMPeakingPresentKeepsMethod", "[General]\nPeakCenterMethod=2\n[Hardware]\nROMPeakingPresent=1", "",
       Get(&S::PeakCenterMethod), "2", Goes},
      {"EdaxStageTypeNotReadWhenAbsent", "[Hardware]\nEdaxStageType=3", "", Get(&S::EdaxStageType), "0", Goes},
      {"EdaxStageTypeReadWhenPresent", "[Hardware]\nEdaxStagePresent=1\nEdaxStageType=3",
       Bad("Edax Stage Type out of range in "), nullptr, "", Ends},
      {"SX50PacingUntestedElsewhere", "[Hardware]\nSX50nPacing=99", "", Get(&S::SX50nPacing), "99", Goes},
      {"SX50BoardTypeUntestedElsewhere", "[Hardware]\nSX50InterfaceBoardType=7", "", Get(&S::SX50InterfaceBoardType),
       "7", Goes},
      {"SX50PacingTestedOnSX50", "[Hardware]\nInterfaceType=6\nSX50nPacing=99",
       Bad("SX50 nPacing is out of range in "), nullptr, "", Ends},
      {"ColumnConditionStringSX50Default", "[Hardware]\nInterfaceType=6\nColumnConditionPresent=1", "",
       Get(&S::ColumnConditionString), "hv15", Goes},
      {"Jeol8900DefaultOnRlogin", "[Hardware]\nInterfaceType=7\nRlogin_IPAddress=h\nRlogin_Login=u", "",
       Get(&S::Jeol8900PreAcquireString), "eos_cmd pb off", Goes},
      {"CounterTimerNamesSplit", "[Hardware]\nCounterTimerDeviceName=A,B,C", "",
       [](const Settings& s) { return s.CounterTimerDeviceNames[1] + "|" + s.CounterTimerDeviceNames[3] + "|" +
                                      s.CounterTimerDeviceNames[4]; },
       "A|C|", Goes},
      {"CounterTimerName128Accepted", "[Hardware]\nCounterTimerDeviceName=" + std::string(128, 'd'), "",
       [](const Settings& s) { return std::to_string(s.CounterTimerDeviceName.size()); }, "128", Goes},
      {"CounterTimerName129Ends", "[Hardware]\nCounterTimerDeviceName=" + std::string(129, 'd'),
       Bad("Counter-Timer device name is empty or too long in "), nullptr, "", Ends},
      {"CounterTimerNameEmptyEnds", "[Hardware]\nCounterTimerDeviceName=",
       Bad("Counter-Timer device name is empty or too long in "), nullptr, "", Ends},

      // Image, Faraday, Counting
      {"ADRangeNormalised", "[Image]\nImageInterfaceADRange=\" BIPOLAR5 \"", "", Get(&S::ImageInterfaceADRange),
       "bipolar5", Goes},
      {"ADRangeOtherWordEnds", "[Image]\nImageInterfaceADRange=tripolar5",
       Bad("Image Interface A/D Range String is not unipolar5 or bipolar5 in "), nullptr, "", Ends},
      {"GainNotPowerOfTwo", "[Image]\nImageInterfaceProgrammableGain1=3",
       Bad("Image Interface Programmable Gain1 is out of range in "), Get(&S::ImageInterfaceProgrammableGain1), "1",
       Goes},
      {"FaradayDefaultsFollowInterface", "[Hardware]\nInterfaceType=1", "",
       [](const Settings& s) { return Show(s.FaradayCountTime) + "|" + Show(s.MinimumFaradayCounts) + "|" +
                                      Show(s.FaradayCountsToCurrentFactor); },
       "5|1|100", Goes},
      {"FaradayFactorNeedsCounterTimerZero", "[Hardware]\nInterfaceType=1\nCounterTimerType=1", "",
       [](const Settings& s) { return Show(s.FaradayCountTime) + "|" + Show(s.MinimumFaradayCounts) + "|" +
                                      Show(s.FaradayCountsToCurrentFactor); },
       "5|1|1", Goes},
      {"FaradayPositionX", "[Faraday]\nFaradayStagePositionsX=-12.5", "",
       [](const Settings& s) { return Show(s.FaradayStagePositions[1]); }, "-12.5", Goes},
      {"FaradayTiltEndsEvenWithoutStage", "[Faraday]\nFaradayStagePositionsT=95",
       Bad("Faraday Cup T (tilt) Stage Position out of range in "), nullptr, "", Ends},
      {"OnPeakBelowRange", "[Counting]\nOnPeakCountTime=0.005", Bad("Default On Peak Count Time out of range in "),
       Get(&S::OnPeakCountTime), "10", Goes},
      {"OnPeakLowerBoundInSinglePrecision", "[Counting]\nOnPeakCountTime=0.01", "", Get(&S::OnPeakCountTime), "0.01",
       Goes},

      // PHA, Plot, Standards, Serial
      {"PHAChannelsTestedWhenPresent",
       "[Hardware]\nInterfaceType=1\n[PHA]\nPHAHardwarePresent=1\nPHAHardwareNumberofBoards=1\n"
       "PHAHardwareNumberofChannels=12",
       Bad("PHA Hardware Number of Channels is out of range (must be 8 or 16) in "), nullptr, "", Ends},
      {"PHAChannelsNotReadOtherwise", "[PHA]\nPHAHardwarePresent=1\nPHAHardwareNumberofChannels=12", "",
       Get(&S::PHAHardwareNumberofChannels), "0", Goes},
      {"PHAChannelsNotTestedWhenAbsent", "[Hardware]\nInterfaceType=1\n[PHA]\nPHAHardwareNumberofChannels=12", "",
       Get(&S::PHAHardwareNumberofChannels), "12", Goes},
      {"IncrementXNegativeValid", "[Standards]\nIncrementXForAdditionalPoints=-50", "",
       Get(&S::IncrementXForAdditionalPoints), "-50", Goes},
      {"IncrementXBelowRange", "[Standards]\nIncrementXForAdditionalPoints=-101",
       Bad("Increment X For Additional Points is out of range in "), Get(&S::IncrementXForAdditionalPoints), "0",
       Goes},
      {"IncrementXAboveRange", "[Standards]\nIncrementXForAdditionalPoints=101",
       Bad("Increment X For Additional Points is out of range in "), Get(&S::IncrementXForAdditionalPoints), "0",
       Goes},
      {"StandardPositions", "[Standards]\n1STDPOS=Fe metal\n99stdpos=MgO\n100STDPOS=x", "",
       [](const Settings& s) { return s.StandardPositions[1] + "|" + s.StandardPositions[2] + "|" +
                                      s.StandardPositions[99]; },
       "Fe metal||MgO", Goes},
      {"BitMapRead", "[Standards]\nStageBitMapCount=1\nStageBitMapFile=stage1.wmf\nStageBitMapXmin=-10\n"
                     "StageBitMapXmax=10\nStageBitMapYmin=-5\nStageBitMapYmax=5",
       "", [](const Settings& s) { return s.StageBitMapFile[1] + "|" + Show(s.StageBitMapXmax[1]); },
       "stage1.wmf|10", Goes},
      {"BitMapFileKeyMissingEnds", "[Standards]\nStageBitMapCount=1",
       Bad("Stage Bit Map File string is empty in "), nullptr, "", Ends},
      {"BitMapSecondNameEmptyEnds", "[Standards]\nStageBitMapCount=2\nStageBitMapFile=STAGE1.WMF",
       "Warning: InitINI: Stage Bit Map File  in {ini} is not a Windows MetaFile (.WMF)", nullptr, "", Ends},
      {"BitMapWithFolderEnds", "[Standards]\nStageBitMapCount=1\nStageBitMapFile=../STAGE1.WMF",
       "Warning: InitINI: Stage Bit Map File string ../STAGE1.WMF in {ini}, specifies a full path. Please move the "
       "file to the {prog} directory and edit the INI entry so that only the actual file name is specified.",
       nullptr, "", Ends},
      {"BitMapNotFoundEnds", "[Standards]\nStageBitMapCount=1\nStageBitMapFile=OTHER.WMF",
       "Warning: InitINI: Stage Bit Map File OTHER.WMF in {ini} was not found", nullptr, "", Ends},
      {"BitMapExtentsEqualEnds", "[Standards]\nStageBitMapCount=1\nStageBitMapFile=STAGE1.WMF",
       "Warning: InitINI: Stage Bit Map  1 X or Y min and max values are equal for STAGE1.WMF in {ini}", nullptr, "",
       Ends},
      {"BitMapExtentEmptyEnds", "[Standards]\nStageBitMapCount=1\nStageBitMapFile=STAGE1.WMF\nStageBitMapXmin=",
       "Warning: InitParseStringToReal: Empty string", nullptr, "", Ends},
      {"ParityLowerCase", "[Serial]\nParity=n", Bad("Serial Parity out of range in "), Get(&S::Parity), "N", Goes},
      {"TracorWithoutHandshakingPasses", "[Hardware]\nInterfaceType=4\n[Serial]\nHandShaking=0", "",
       Get(&S::HandShaking), "0", Goes},
      {"TracorDefaultHandshakingEnds", "[Hardware]\nInterfaceType=4",
       Bad("TRACOR interface requires no serial port handshaking in "), nullptr, "", Ends},
      {"BaudOverflowEnds", "[Serial]\nBaud=115200", Overflow("Baud", "-32768 to 32767", 2), nullptr, "", Ends},
      {"StopBitsLast", "[Serial]\nStopBits=2", "", Get(&S::StopBits), "2", Goes},
  };
  return cases;
}

class SettingsCase : public ::testing::TestWithParam<Case> {};

// Runs InitINI once on the row's own file and folder, then compares the boxes, the outcome, the
// error flag and, if the row has a getter, one setting. The checks are EXPECT and not ASSERT, so
// one run shows everything that differs in a row.
TEST_P(SettingsCase, ReadsTestsAndReports) {
  const Case& c = GetParam();
  Start start(c.ini);
  const Outcome outcome = InitINI(start.p);

  // An empty message has to become an empty list; a list holding one empty line would not match a
  // run without boxes.
  const std::vector<std::string> expected =
      c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{start.Expand(c.message)};
  EXPECT_EQ(start.platform.Lines(), expected);
  EXPECT_EQ(outcome, c.outcome);
  // The icon word at the front of the message decides. A warning leaves the flag clear even when
  // it ends start-up.
  EXPECT_EQ(start.p.ErrorFlag, c.message.starts_with("Critical"));  // only unexpected failures set the flag
  // A getter made from nullptr is an empty function, which is false here; calling it would throw.
  if (c.value) {
    EXPECT_EQ(c.value(start.p.settings), start.Expand(c.expected));
  }
}

// The row names replace gtest's running numbers, so a filter can pick a row by name and adding a
// row does not rename the others.
INSTANTIATE_TEST_SUITE_P(InitINI, SettingsCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// ---- Whole-file behaviour --------------------------------------------------

TEST(InitINI, MissingFileEnds) {
  // Start cannot be used here, because it writes a settings file. A missing file ends start-up,
  // while the empty one in the next test is valid.
  ScratchFolder folder;
  FakePlatform platform;
  Program p(platform);
  SetProgramPath(p.files, folder.ProgramPath());
  EXPECT_EQ(InitINI(p), Outcome::End);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: InitINI: Unable to open file " + folder.ProgramPath() +
                                                       "TESSERIN.INI"});
}

// Compares the whole Settings object, so a default in the key tables that differs from the one in
// the struct fails here even if no row of the table names that setting. A setup without
// spectrometers or motors is only noted in the log; it opens no box.
TEST(InitINI, EmptyFileGivesEveryDefaultAndTheHardwareWarnings) {
  Start start("");
  EXPECT_EQ(InitINI(start.p), Outcome::Continue);
  EXPECT_TRUE(start.platform.messages.empty());

  Settings expected;  // the defaults of a settings file without any key
  // This default depends on the program folder, so a newly made Settings cannot hold it and it is
  // filled in by hand.
  expected.UserDataDirectory = start.p.files.ProgramPath + "UserData";
  EXPECT_TRUE(start.p.settings == expected);
  // The comparison is exact: the spectrometer line comes first, both lines end with CR LF, and
  // nothing else may have been logged.
  EXPECT_EQ(start.Logged(), "Warning- No spectrometers defined in " + start.p.files.SettingsFile +
                                "\r\nWarning- No stage motors defined in " + start.p.files.SettingsFile + "\r\n");
}

// Every key of the fixture has a valid value that differs from its default,
// so a key whose name the tables misspell (or read from the wrong section)
// shows up here as a field left at its default.
TEST(InitINI, EveryKeyOfTheTablesIsReadFromItsSection) {
  // The fixture goes through Start as text, so that {prog} in it would become the scratch folder.
  Start start(ReadWholeFile(FixturePath("ini/every_key.ini")));
  // Has to exist before InitINI runs, since a bit map that is named but not found ends start-up,
  // as the row BitMapNotFoundEnds shows.
  start.folder.Write("STAGE2.WMF", "");
  std::filesystem::create_directory(start.folder.path() / "Elsewhere");
  // Has to stop the test: after an early end, keys not yet reached would still be at their
  // defaults and the loop would blame their names.
  ASSERT_EQ(InitINI(start.p), Outcome::Continue);
  EXPECT_EQ(start.platform.Lines(), std::vector<std::string>{});

  const Settings defaults;
  const Settings& read = start.p.settings;
  int checked = 0;
  // Walks the same tables that InitINI reads from, so a key added there is checked without a
  // change here. The fixture then needs a value for it that is valid and not the default.
  for (const SettingSection& section : SettingSections()) {
    for (const SettingKey& key : section.keys) {
      // A key without a condition is read in any case. A condition is asked of the finished
      // settings, so it follows the interfaces that the fixture chose.
      if (key.readWhen && !key.readWhen(read)) continue;  // conditional keys of other interfaces
      // With equal bounds, a valid value in the fixture could not differ from a valid default, and
      // the check below would fail for a key that was read properly.
      if (key.valid.test == vexal::Test::Range && key.valid.min == key.valid.max) continue;  // only one valid value
      // Shows the setting that the key fills, for whichever Settings object it is given, so the
      // read and the default value are turned into text in the same way. The stated return type
      // gives std::visit the same type for each kind of target.
      const auto field = [&key](const Settings& s) {
        return std::visit(
            [&s](auto member) -> std::string {
              // A pointer to a member cannot name one element of an array, so the Faraday
              // positions are kept as an index. The test has to be `if constexpr`, because neither
              // branch compiles for the other kind of target.
              if constexpr (std::is_same_v<decltype(member), FaradayAxis>)
                return Show(s.FaradayStagePositions[member.index]);
              else
                return Show(s.*member);
            },
            key.target);
      };
      // The message names section and key, since a failed comparison alone would show only two
      // equal values.
      EXPECT_NE(field(read), field(defaults)) << "[" << section.name << "] " << key.name;
      ++checked;
    }
  }
  // Keeps the loop from passing on empty tables or on conditions that skip nearly everything. It
  // is a lower bound and not the exact count, so adding keys does not break it.
  EXPECT_GT(checked, 180);
  // Show takes no lists, so the loop cannot cover these settings and one element of each is
  // checked on its own.
  EXPECT_EQ(read.StageBitMapFile[2], "STAGE2.WMF");
  EXPECT_EQ(read.StageBitMapYmax[2], 40.0f);
  EXPECT_EQ(read.StandardPositions[42], "Si metal");
  // The axes follow from the number of tunable spectrometers, as in the table's rows, so this
  // checks a derived value and not a key.
  EXPECT_EQ(read.StageMotorW, 7);
}

// The font is held twice: platform.log.font is what the log shows and p.log.Font is what the
// settings asked for. A name that is not installed in exactly that spelling changes only the shown
// one, to Courier New; size and weight are applied all the same.
TEST(InitINI, LogFontIsAppliedOnlyWhenInstalledWithExactCase) {
  struct FontCase {
    const char* name;
    const char* shown;
  };
  // One name as installed, the same name in lower case, and one that is not installed. The second
  // would pass as the first if names were compared without regard to case.
  for (const FontCase c : {FontCase{"DejaVu Sans Mono", "DejaVu Sans Mono"}, FontCase{"dejavu sans mono", "Courier New"},
                           FontCase{"No Such Font", "Courier New"}}) {
    // The size of 14 differs from the default of 10, so a size that was not applied would be
    // noticed.
    Start start(std::string("[Software]\nLogWindowFontName=") + c.name + "\nLogWindowFontSize=14\nLogWindowFontBold=0");
    ASSERT_EQ(InitINI(start.p), Outcome::Continue);
    const LogFont& shown = start.platform.log.font;
    EXPECT_EQ(shown.name, c.shown) << c.name;
    EXPECT_EQ(shown.size, 14);
    EXPECT_FALSE(shown.bold);
    // The requested name is kept even when another font is shown, so the setting is not
    // overwritten by the fallback.
    EXPECT_EQ(start.p.log.Font.name, c.name);
    EXPECT_EQ(start.p.log.Font.size, 14);
    EXPECT_FALSE(start.p.log.Font.bold);
  }
}

// Debug mode is on and the [Serial] values are bad, so the run produces boxes and ends early; none
// of that text may hold the password.
TEST(InitINI, RloginPasswordIsNeitherShownNorLogged) {
  Start start("[General]\nDebugMode=1\n[Hardware]\nInterfaceType=7\nRlogin_IPAddress=h\nRlogin_Login=u\n"
              "Rlogin_Password=s3cret-pw\n[Serial]\nBaud=1\nParity=x\nStopBits=99999");
  EXPECT_EQ(InitINI(start.p), Outcome::End);
  // Shows that the password was really read. Without this, the searches below would also pass for
  // a key that was skipped.
  EXPECT_EQ(start.p.settings.Rlogin_Password, "s3cret-pw");
  // With no messages the loop below would have nothing to search and would pass.
  ASSERT_FALSE(start.platform.messages.empty());
  // Searches for the first part only, so a password that was cut short is found as well.
  for (const std::string& line : start.platform.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  EXPECT_EQ(start.Logged().find("s3cret"), std::string::npos);
}

// Feeds InitINI a fixed run of bytes, the same each time, so a failure can be repeated. The header
// in front puts the first of them inside a known section.
TEST(InitINI, ArbitraryBytesNeverCrashOrPassSilently) {
  std::string junk = "[General]\n";
  // 7919 is odd, so each 256 steps in a row give every byte value once, among them zero, line
  // ends, quotes and brackets. The run starts 0, 239, 222. The largest product is about 158
  // million and fits an int.
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 7919) % 256);
  Start start(junk);
  // The outcome is left open: the test asks only that the call returns and that something was
  // reported.
  InitINI(start.p);
  EXPECT_FALSE(start.platform.messages.empty());  // at least the unreadable lines are reported
}

}  // namespace
}  // namespace vexal
