// Program-wide values read once from the suite settings file, named after
// their keys. A default-constructed Settings holds the value of every key when
// it is absent from the file, so the library works before the file is read:
// Settings{} equals what InitINI produces from an empty settings file, except
// UserDataDirectory, which InitINI forms from the program folder.
//
// Kinds: a number key is a float, a whole key an int16_t (LogWindowBufferSize
// an int32_t), a flag a bool, a text key a std::string. A key read only under
// a condition (noted on the field) keeps the value here when not read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/misc/one_based.h"

namespace vexal {

namespace settings_detail {
template <class T, std::size_t N>
OneBased<T, N> FirstEntry(T first) {
  OneBased<T, N> table;
  table[1] = std::move(first);
  return table;
}
}  // namespace settings_detail

struct Settings {
  // [General]
  float DefaultKiloVolts = 15.0f;  // kV, key KiloVolts (1..100); replaced by the KeV box at every request
  float DefaultTakeoff = 40.0f;    // degrees, key Takeoff (1..90)
  float BeamCurrent = 30.0f;       // nA (0.1..1000)
  float BeamSize = 2.0f;           // µm (0..500)
  float Magnification = 400.0f;    // (10..10000)
  int16_t OxideOrElemental = 2;    // 1..2
  int16_t PeakCenterMethod = 1;    // 0..2; 2 (ROM peaking) falls back to 1 without ROMPeakingPresent
  bool DebugMode = false;
  std::string Description = "File Description";
  std::string FileViewer = "xdg-open";
  std::string CustomLabel1 = "Department";
  std::string CustomLabel2 = "Account #";
  std::string CustomLabel3 = "Group";
  std::string CustomText1;
  std::string CustomText2;
  std::string CustomText3;
  std::string SMTPServerAddress;
  std::string SMTPAddressFrom;
  std::string SMTPAddressTo;
  std::string UseWavFileAfterAutomationString;

  // [Software]
  std::string LogWindowFontName = "Courier New";
  int16_t LogWindowFontSize = 10;  // points, 6..32
  bool LogWindowFontBold = true;
  int16_t AcquirePositionFontSize = 12;  // points, 6..32
  int16_t AcquireCountFontSize = 12;     // points, 6..32
  float LogWindowInterval = 0.5f;        // seconds, 0.1..10
  float RealTimeInterval = 0.2f;         // seconds, 0.1..10
  float AutomateConfirmDelay = 10.0f;    // seconds, 0..100
  bool EnterPositionsRelative = false;
  bool UpdatePeakWaveScanPositions = false;
  int16_t MaxMenuFileArray = 5;  // the key's value (0..12) plus 1
  bool ExtendedFormat = false;
  int16_t MACTypeFlag = 1;  // 1..5: LINEMU, CITZMU, MCMASTER, MAC30, MACJTA
  int16_t PositionImportExportFileType = 1;  // 1..2
  int16_t DeadtimeCorrectionType = 1;        // 1..2
  int16_t AutoFocusStyle = 1;                // 1..4
  int16_t AutoFocusInterval = 5;             // 1..1000
  float BiasChangeDelay = 2.0f;              // seconds, 0..100
  bool UseEmpiricalPHADefaults = false;
  float KilovoltChangeDelay = 5.0f;     // seconds, 0..100
  float BeamCurrentChangeDelay = 5.0f;  // seconds, 0..100
  float BeamSizeChangeDelay = 5.0f;     // seconds, 0..100
  int32_t LogWindowBufferSize = 512000;  // characters, 1000..10000000
  int16_t CommandPacingInterval = 0;     // 0..100
  bool PeakOnAssignedStandards = false;
  bool PrintAnalyzedAndSpecifiedOnSameLine = false;
  bool NoMotorPositionLimitsChecking = false;
  std::string UserDataDirectory;  // an existing folder, no trailing "/"; set from ProgramPath at start-up
  bool ExtendedMenu = false;
  bool AutoAnalyze = false;
  bool StatusAlwaysOnTop = false;
  bool FaradayAlwaysOnTop = false;
  float ColumnConditionChangeDelay = 10.0f;  // seconds, 0..100
  int16_t SurferOutputVersionNumber = 6;     // 6..7
  bool SelPrintStartDoc = true;
  bool UseMultiplePeakCalibrationOffset = false;

  // [Hardware]: interface and counts
  int16_t InterfaceType = 0;  // 0..8
  int16_t NumberOfFixedSpecs = 0;    // 0..9; scalers 1..F
  int16_t NumberOfTunableSpecs = 0;  // 0..6; motors 1..T, scalers F+1..F+T
  int16_t NumberOfStageMotors = 0;   // 0, 2, 3 or 4
  // Derived: the stage axes are the motors after the tunable spectrometers.
  int16_t StageMotorX = 1;  // NumberOfTunableSpecs + 1
  int16_t StageMotorY = 2;
  int16_t StageMotorZ = 3;
  int16_t StageMotorW = 4;

  // [Hardware]: joystick
  bool JoyStickPresent = false;
  int16_t JoyStickType = 0;            // 0..1
  int16_t JoyStickXDeadBand = 2000;    // 1..32000
  int16_t JoyStickYDeadBand = 2000;
  int16_t JoyStickZDeadBand = 2000;
  int16_t JoyStickXPolarity = 0;       // flag key held as 0 or -1
  int16_t JoyStickYPolarity = 0;
  int16_t JoyStickZPolarity = 0;
  int16_t JoyStickXBufferSize = 1000;  // 1..32000
  int16_t JoyStickYBufferSize = 1000;
  int16_t JoyStickZBufferSize = 100;

  // [Hardware]: motors and backlash
  int16_t RotationMotorIndexNumber = 4;  // taken only when the value read is above 0
  int16_t RotationMotorDirectionType = 0;  // 0..1
  bool SpecBacklashFlag = false;
  bool StageBacklashFlag = false;
  int16_t SpecBacklashType = 1;   // 1..2
  int16_t StageBacklashType = 1;  // 1..2

  // [Hardware]: filament, EDS and network interfaces
  bool FilamentStandbyPresent = false;
  int16_t FilamentStandbyType = 0;  // 0..1
  bool EDSInterfacePresent = false;
  int16_t EDSInterfaceType = 0;  // 0..4
  bool EDSThinWindowPresent = false;
  std::string EDS_IPAddress;     // read only when EDSInterfaceType = 2
  std::string EDS_ServicePort;   // read only when EDSInterfaceType = 2
  std::string WDS_IPAddress;     // read only when InterfaceType = 2
  std::string WDS_ServicePort;   // read only when InterfaceType = 2
  std::string Rlogin_IPAddress;  // read only when InterfaceType = 7
  std::string Rlogin_Login;      // read only when InterfaceType = 7
  std::string Rlogin_Password;   // read only when InterfaceType = 7; held in memory, never logged or shown

  // [Hardware]: column devices
  bool OperatingVoltagePresent = false;
  int16_t OperatingVoltageType = 0;          // 0..1
  float OperatingVoltageTolerance = 0.002f;  // fraction, 0.0001..0.1
  bool BeamCurrentPresent = false;
  int16_t BeamCurrentType = 0;          // 0..1
  float BeamCurrentTolerance = 0.02f;   // fraction, 0.0001..0.1
  bool BeamSizePresent = false;
  int16_t BeamSizeType = 0;  // 0..1
  bool MagnificationPresent = false;
  int16_t MagnificationType = 0;  // 0..1
  bool AutoFocusPresent = false;
  int16_t AutoFocusType = 0;  // 0..1
  bool ROMPeakingPresent = false;
  int16_t ROMPeakingType = 0;  // 0..1

  // [Hardware]: counter-timer and position access
  int16_t CounterTimerType = 0;  // -1..1
  std::string CounterTimerDeviceName = "IOMapper0";  // 1..128 characters, comma-separated
  OneBased<std::string, 5> CounterTimerDeviceNames =  // the list split from CounterTimerDeviceName
      settings_detail::FirstEntry<std::string, 5>("IOMapper0");
  int16_t CounterTimerbeamChannel = 1;  // 0..1
  bool ReadOnlySpecPositions = false;
  bool ReadOnlyStagePositions = false;
  bool WriteOnlyPHAHardware = true;
  bool StageMotorsAlwaysOn = false;

  // [Hardware]: SX50 interface (ranges tested only when InterfaceType = 6)
  int16_t SX50InterfaceBoardType = 1;  // 0..2
  std::string SX50SEMDeviceName = "IOMapper5";  // at most 128 characters
  std::string SX50WDSDeviceName = "IOMapper6";  // at most 128 characters
  std::string SX50PreAcquireString;
  std::string SX50PostAcquireString;
  int16_t SX50nPacing = 2;  // 1..50
  bool SX50UseTripleRedundancyMotor = false;
  bool SX50UseTripleRedundancyCounter = false;
  bool SX50UseDriverLocking = false;

  // [Hardware]: optional stage and detector hardware
  bool ColumnConditionPresent = false;
  int16_t ColumnConditionType = 0;    // 0..1, read only when ColumnConditionPresent
  int16_t ColumnConditionMethod = 0;  // 0..1, read only when ColumnConditionPresent
  std::string ColumnConditionString;  // at most 64 characters, read only when ColumnConditionPresent
  bool ScanRotationPresent = false;
  float ScanRotation = 0.0f;  // degrees, 0..360
  bool DetectorSlitSizePresent = false;
  int16_t DetectorSlitSizeType = 0;  // 0 only, read only when DetectorSlitSizePresent
  bool DetectorSlitPositionPresent = false;
  int16_t DetectorSlitPositionType = 0;  // 0 only, read only when DetectorSlitPositionPresent
  bool DetectorModePresent = false;
  int16_t DetectorModeType = 0;  // 0 only, read only when DetectorModePresent
  bool EdaxStagePresent = false;
  int16_t EdaxStageType = 0;  // 0 only, read only when EdaxStagePresent
  bool TiltRotationPresent = false;
  int16_t TiltRotationType = 0;  // 0 only, read only when TiltRotationPresent
  bool MoveAllStageMotorsHardwarePresent = false;
  std::string Jeol8900PreAcquireString;   // at most 64 characters; default "eos_cmd pb off" when InterfaceType = 7
  std::string Jeol8900PostAcquireString;  // at most 64 characters; default "eos_cmd pb on" when InterfaceType = 7

  // [Image]
  bool ImageInterfacePresent = false;
  int16_t ImageInterfaceType = 0;  // 0..3
  std::string ImageInterfaceNameChan1 = "Not Assigned";  // at most 64 characters
  std::string ImageInterfaceNameChan2 = "Not Assigned";  // at most 64 characters
  bool ImageInterfacePolarityChan1 = false;
  bool ImageInterfacePolarityChan2 = false;
  float ImageInterfaceImageIxIy = 1.0f;        // aspect ratio, 0.5..10
  float ImageInterfaceCalKeV = 15.0f;          // kV, 5..50
  float ImageInterfaceCalMag = 400.0f;         // 10..10000
  float ImageInterfaceCalXMicrons = 300.0f;    // µm, 10..10000
  float ImageInterfaceCalYMicrons = 200.0f;    // µm, 10..10000
  std::string ImageInterfaceADRange = "bipolar5";  // "unipolar5" or "bipolar5", held trimmed in lower case
  int16_t ImageInterfaceBaseAddress = 576;          // 512..1024
  int16_t ImageInterfaceProgrammableGain1 = 1;      // 1, 2, 4 or 8
  int16_t ImageInterfaceProgrammableGain2 = 1;      // 1, 2, 4 or 8
  bool ImageInterfaceControlLogic = false;
  bool ImageInterfaceBeamXPolarity = false;
  bool ImageInterfaceBeamYPolarity = false;
  bool ImageInterfaceStageXPolarity = false;
  bool ImageInterfaceStageYPolarity = false;

  // [Faraday]
  bool FaradayCupPresent = false;
  int16_t FaradayCupType = 0;     // 0..1
  float FaradayCountTime = 1.0f;  // seconds, 0.1..1000; default 5 when InterfaceType = 1
  float FaradayWaitInTime = 0.5f;   // seconds, 0..100
  float FaradayWaitOutTime = 0.5f;  // seconds, 0..100
  bool DefaultBlankBeamFlag = true;
  bool AbsorbedCurrentPresent = false;
  int16_t AbsorbedCurrentType = 0;   // 0..1
  float MinimumFaradayCounts = 0.1f;  // 0.001..1000; default 1 when InterfaceType = 1
  float FaradayCountsToCurrentFactor = 1.0f;  // 1..100000; default 100 when InterfaceType = 1 and CounterTimerType = 0
  float FaradayBeamCurrentSafeThreshold = 500.0f;  // nA, 1..10000
  bool FaradayStagePresent = false;
  OneBased<float, 6> FaradayStagePositions;  // axes X, Y, Z, W, T (tilt, 0..90), R (rotation, 0..360)

  // [Counting], seconds, each 0.01..1000
  float OnPeakCountTime = 10.0f;
  float OffPeakCountTime = 5.0f;
  float PeakingCountTime = 8.0f;
  float WavescanCountTime = 6.0f;
  float QuickscanCountTime = 0.5f;

  // [PHA]: device names and counts are read only when InterfaceType = 1;
  // board (1..8) and channel (8 or 16) counts are tested only when the device is present.
  bool PHAHardwarePresent = false;
  int16_t PHAHardwareType = 0;  // 0..1
  std::string PHAHardwareDeviceName;  // at most 128 characters; default "IOMapper1"
  int16_t PHAHardwareNumberofBoards = 0;
  int16_t PHAHardwareNumberofChannels = 0;
  bool PHAGainBiasPresent = false;
  int16_t PHAGainBiasType = 0;  // 0..1
  std::string PHAGainBiasDeviceName;  // default "IOMapper2"
  int16_t PHAGainBiasNumberofBoards = 0;
  int16_t PHAGainBiasNumberofChannels = 0;
  bool PHAInteDiffPresent = false;
  int16_t PHAInteDiffType = 0;  // 0..1
  std::string PHAInteDiffDeviceName;  // default "IOMapper3"
  int16_t PHAInteDiffNumberofBoards = 0;
  int16_t PHAInteDiffNumberofChannels = 0;
  bool PHADeadtimePresent = false;
  int16_t PHADeadtimeType = 0;  // 0..1
  std::string PHADeadtimeDeviceName;  // default "IOMapper4"
  int16_t PHADeadtimeNumberofBoards = 0;
  int16_t PHADeadtimeNumberofChannels = 0;
  float PHACountTime = 0.5f;  // seconds, 0.1..1000
  int16_t PHAIntervals = 20;  // 5..500

  // [Plot]
  float MinimumKLMDisplay = 0.5f;  // 0.01..10
  int16_t GraphType = 1;           // 0..3

  // [Standards]
  int16_t IncrementXForAdditionalPoints = 0;    // -100..100
  int16_t IncrementYForReStandardizations = 0;  // -100..100
  int16_t StandardPointsToAcquire = 5;          // 0..50
  int16_t StageBitMapCount = 0;                 // 0..12; entries 1..count of the lists below are used
  OneBased<std::string, 12> StageBitMapFile;    // picture file names in the program folder (.WMF)
  OneBased<float, 12> StageBitMapXmin;          // stage units
  OneBased<float, 12> StageBitMapXmax;
  OneBased<float, 12> StageBitMapYmin;
  OneBased<float, 12> StageBitMapYmax;
  OneBased<std::string, 99> StandardPositions;  // keys 1STDPOS..99STDPOS

  // [Serial]
  int16_t Port = 1;          // 1..4
  int16_t HandShaking = 1;   // 0..3; must be 0 when InterfaceType = 4
  int16_t Baud = 9600;       // 110..19200
  std::string Parity = "N";  // one of E, M, N, O, S
  int16_t DataBits = 8;      // 4..8
  int16_t StopBits = 1;      // 1..2

  bool operator==(const Settings&) const = default;
};

}  // namespace vexal
