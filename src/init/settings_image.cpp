// Sections Image, Faraday and Counting of the suite settings file.
#include "init/settings_keys.h"
#include "suite.h"

namespace vexal {
namespace {

using S = Settings;
// Short names for the onInvalid column. Rows without a test leave the column out, since nothing
// can fail there.
constexpr auto D = OnInvalid::Default;
constexpr auto E = OnInvalid::End;

// Held as doubles because OneOf takes a span of double, although the gain fields are whole
// numbers: 4 passes, while 3 fails and falls back to 1. The rows keep only a span onto this array,
// so it has to live as long as the tables do.
constexpr double kProgrammableGains[] = {1, 2, 4, 8};
// Must stay in lower case. The row that uses this list is LowerTrimmed, so " BiPolar5 " is tested
// as "bipolar5", and the comparison counts letter case; an entry with a capital could never match.
constexpr std::string_view kADRanges[] = {"unipolar5", "bipolar5"};

// Defaults that follow the interface (InterfaceType 1 counts the Faraday
// current on a counter-timer board).
std::string FaradayCountTimeDefault(const Suite& p) { return p.settings.InterfaceType == 1 ? "5" : "1"; }
// Returned as text because it stands in for the defaultText column. It uses whatever InterfaceType
// holds at the moment of the call, so that key has to be read before the Faraday rows.
std::string MinimumFaradayCountsDefault(const Suite& p) { return p.settings.InterfaceType == 1 ? "1" : "0.1"; }
// Both conditions must hold for 100: interface 1 with counter-timer 0 gives "100", interface 1
// with counter-timer 1 gives "1", and so does every other interface. Both results lie inside the
// row's range of 1 to 100000. CounterTimerType, like InterfaceType, has to be read earlier.
std::string FaradayCountsToCurrentFactorDefault(const Suite& p) {
  return p.settings.InterfaceType == 1 && p.settings.CounterTimerType == 0 ? "100" : "1";
}

// Messages end in "in " because the reader appends the settings file's path. Numeric rows that
// fail go back to their default, so each default must pass its own test, as 576 does in 512 to
// 1024. The texts end the program instead: a name of 64 characters passes and one of 65 does not.
// Flags need no test, since any whole number reads as true or false.
constexpr SettingKey kImageKeys[] = {
    {"ImageInterfacePresent", Kind::Flag, &S::ImageInterfacePresent, "0"},
    {"ImageInterfaceType", Kind::Whole, &S::ImageInterfaceType, "0", Range(0, 3), "Image Interface Type is out of range in ", D},
    {"ImageInterfaceNameChan1", Kind::Text, &S::ImageInterfaceNameChan1, "Not Assigned", Length(0, 64), "Image Interface Name Chan1 string is too long in ", E},
    {"ImageInterfaceNameChan2", Kind::Text, &S::ImageInterfaceNameChan2, "Not Assigned", Length(0, 64), "Image Interface Name Chan2 string is too long in ", E},
    {"ImageInterfacePolarityChan1", Kind::Flag, &S::ImageInterfacePolarityChan1, "0"},
    {"ImageInterfacePolarityChan2", Kind::Flag, &S::ImageInterfacePolarityChan2, "0"},
    {"ImageInterfaceImageIxIy", Kind::Number, &S::ImageInterfaceImageIxIy, "1", Range(0.5, 10), "Image Interface Image Ix/Iy out of range in ", D},
    {"ImageInterfaceCalKeV", Kind::Number, &S::ImageInterfaceCalKeV, "15", Range(5, 50), "Image Interface Cal KeV out of range in ", D},
    {"ImageInterfaceCalMag", Kind::Number, &S::ImageInterfaceCalMag, "400", Range(10, 10000), "Image Interface Cal Mag out of range in ", D},
    {"ImageInterfaceCalXMicrons", Kind::Number, &S::ImageInterfaceCalXMicrons, "300", Range(10, 10000), "Image Interface Cal X Microns out of range in ", D},
    {"ImageInterfaceCalYMicrons", Kind::Number, &S::ImageInterfaceCalYMicrons, "200", Range(10, 10000), "Image Interface Cal Y Microns out of range in ", D},
    LowerTrimmed({"ImageInterfaceADRange", Kind::Text, &S::ImageInterfaceADRange, "bipolar5", OneOfText(kADRanges),
                  "Image Interface A/D Range String is not unipolar5 or bipolar5 in ", E}),
    {"ImageInterfaceBaseAddress", Kind::Whole, &S::ImageInterfaceBaseAddress, "576", Range(512, 1024), "Image Interface Base Address is out of range in ", D},
    {"ImageInterfaceProgrammableGain1", Kind::Whole, &S::ImageInterfaceProgrammableGain1, "1", OneOf(kProgrammableGains), "Image Interface Programmable Gain1 is out of range in ", D},
    {"ImageInterfaceProgrammableGain2", Kind::Whole, &S::ImageInterfaceProgrammableGain2, "1", OneOf(kProgrammableGains), "Image Interface Programmable Gain2 is out of range in ", D},
    {"ImageInterfaceControlLogic", Kind::Flag, &S::ImageInterfaceControlLogic, "0"},
    {"ImageInterfaceBeamXPolarity", Kind::Flag, &S::ImageInterfaceBeamXPolarity, "0"},
    {"ImageInterfaceBeamYPolarity", Kind::Flag, &S::ImageInterfaceBeamYPolarity, "0"},
    {"ImageInterfaceStageXPolarity", Kind::Flag, &S::ImageInterfaceStageXPolarity, "0"},
    {"ImageInterfaceStageYPolarity", Kind::Flag, &S::ImageInterfaceStageYPolarity, "0"},
};

// Nothing after "=" reads as 0, and the range decides what follows: FaradayCountTime refuses 0 and
// returns to its default, while FaradayWaitInTime accepts it as no wait. The DefaultFrom rows
// leave defaultText empty because their function supplies it. The stage positions name an axis
// number instead of a field, and a bad tilt or rotation ends the program where the other rows fall
// back.
constexpr SettingKey kFaradayKeys[] = {
    {"FaradayCupPresent", Kind::Flag, &S::FaradayCupPresent, "0"},
    {"FaradayCupType", Kind::Whole, &S::FaradayCupType, "0", Range(0, 1), "Faraday Cup Type is out of range in ", D},
    DefaultFrom({"FaradayCountTime", Kind::Number, &S::FaradayCountTime, "", Range(0.1, 1000), "Faraday Count Time out of range in ", D},
                FaradayCountTimeDefault),
    {"FaradayWaitInTime", Kind::Number, &S::FaradayWaitInTime, "0.5", Range(0, 100), "Faraday Wait In Time out of range in ", D},
    {"FaradayWaitOutTime", Kind::Number, &S::FaradayWaitOutTime, "0.5", Range(0, 100), "Faraday Wait Out Time out of range in ", D},
    {"DefaultBlankBeamFlag", Kind::Flag, &S::DefaultBlankBeamFlag, "-1"},
    {"AbsorbedCurrentPresent", Kind::Flag, &S::AbsorbedCurrentPresent, "0"},
    {"AbsorbedCurrentType", Kind::Whole, &S::AbsorbedCurrentType, "0", Range(0, 1), "Absorbed Current Type is out of range in ", D},
    DefaultFrom({"MinimumFaradayCounts", Kind::Number, &S::MinimumFaradayCounts, "", Range(0.001, 1000), "Minimum Faraday Counts out of range in ", D},
                MinimumFaradayCountsDefault),
    DefaultFrom({"FaradayCountsToCurrentFactor", Kind::Number, &S::FaradayCountsToCurrentFactor, "", Range(1, 100000), "Faraday Counts To Current Factor out of range in ", D},
                FaradayCountsToCurrentFactorDefault),
    {"FaradayBeamCurrentSafeThreshold", Kind::Number, &S::FaradayBeamCurrentSafeThreshold, "500", Range(1, 10000), "Faraday Beam Current Safe Threshold out of range in ", D},
    {"FaradayStagePresent", Kind::Flag, &S::FaradayStagePresent, "0"},
    // X to W are tested against the stage motors' travel limits later in start-up.
    {"FaradayStagePositionsX", Kind::Number, FaradayAxis{1}, "0"},
    {"FaradayStagePositionsY", Kind::Number, FaradayAxis{2}, "0"},
    {"FaradayStagePositionsZ", Kind::Number, FaradayAxis{3}, "0"},
    {"FaradayStagePositionsW", Kind::Number, FaradayAxis{4}, "0"},
    {"FaradayStagePositionsT", Kind::Number, FaradayAxis{5}, "0", Range(0, 90), "Faraday Cup T (tilt) Stage Position out of range in ", E},
    {"FaradayStagePositionsR", Kind::Number, FaradayAxis{6}, "0", Range(0, 360), "Faraday Cup R (rotation) Stage Position out of range in ", E},
};

// The lower limit of 0.01 keeps a zero time out: "OnPeakCountTime=" reads as 0, fails the test and
// becomes 10 again.
constexpr SettingKey kCountingKeys[] = {
    {"OnPeakCountTime", Kind::Number, &S::OnPeakCountTime, "10", Range(0.01, 1000), "Default On Peak Count Time out of range in ", D},
    {"OffPeakCountTime", Kind::Number, &S::OffPeakCountTime, "5", Range(0.01, 1000), "Default Off Peak Count Time out of range in ", D},
    {"PeakingCountTime", Kind::Number, &S::PeakingCountTime, "8", Range(0.01, 1000), "Default Peaking Count Time out of range in ", D},
    {"WavescanCountTime", Kind::Number, &S::WavescanCountTime, "6", Range(0.01, 1000), "Default Wavescan Count Time out of range in ", D},
    {"QuickscanCountTime", Kind::Number, &S::QuickscanCountTime, "0.5", Range(0.01, 1000), "Default Quickscan Count Time out of range in ", D},
};

// Stops the build when a row's kind and field disagree, for example a Whole row pointing at a
// bool. It looks at nothing else, so a default outside its own range still compiles.
static_assert(KindsMatchTargets(kImageKeys));
// Here the check also covers the axis rows, which are accepted only with Kind::Number.
static_assert(KindsMatchTargets(kFaradayKeys));
static_assert(KindsMatchTargets(kCountingKeys));

}  // namespace

// The tables are private to this file and leave it only as spans. The arrays are static, so a span
// stays valid for the whole run and nothing is copied.
std::span<const SettingKey> ImageKeys() { return kImageKeys; }
std::span<const SettingKey> FaradayKeys() { return kFaradayKeys; }
std::span<const SettingKey> CountingKeys() { return kCountingKeys; }

}  // namespace vexal
