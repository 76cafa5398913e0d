// The instrument's description read at start-up: motors (MOTORS.DAT),
// scalers (SCALERS.DAT), detectors (DETECTORS.DAT), element charges
// (CHARGES.DAT) and wavelength calibration coefficients (TESSERIN-*.CAL).
//
// Numbering, with F fixed and T tunable spectrometers and S stage motors:
// scalers 1..F are the fixed spectrometers and F+1..F+T the tunable ones
// (F+T at most 9); motors 1..T drive the tunable spectrometers (scaler F+k
// uses motor k) and motors T+1..T+4 are the stage axes X, Y, Z, W, of which
// the first S exist.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

inline constexpr int kMaxMotors = 13;
inline constexpr int kMaxScalers = 9;
inline constexpr int kMaxScalerCrystals = 6;
inline constexpr int kMaxDetectorOptions = 12;
inline constexpr int kCalibrationFamilies = 6;  // 0 ka, 1 kb, 2 la, 3 lb, 4 ma, 5 mb

// One motor: a row of MOTORS.DAT per field. Rows whose purpose the file does
// not state are named by their row.
struct MotorRecord {
  std::string MotorLabel;       // row 1
  float MotorLowLimit = 0.0f;   // row 2, motor units
  float MotorHighLimit = 0.0f;  // row 3, motor units; above the low limit
  float Row4Value = 0.0f;       // not 0
  float Row5Value = 0.0f;       // not 0
  int16_t Row6Value = 0;        // 1 or greater
  float Row7Value = 0.0f;       // magnitude 10 or greater (any for the W stage motor)
  OneBased<double, 7> DcxMotion{};  // rows 8..14, each above 0
  int16_t DcxCode = 0;              // row 15: 7 or 11
  OneBased<float, 2> Joystick{};    // rows 16, 17, each above 0
  float Row18Value = 0.0f;          // magnitude 0.00001..0.1 (any for the W stage motor)
  float Row19Position = 0.0f;       // row 19, motor units, within the limits
};

// One wavelength spectrometer's scaler: a row of SCALERS.DAT per field.
struct ScalerRecord {
  std::string ScalerLabel;          // row 1
  std::string FixedElement;         // row 2, element symbol (fixed spectrometers)
  std::string FixedXray;            // row 3, X-ray line symbol (fixed spectrometers)
  int16_t CrystalFlipFlag = 0;      // row 4, 0..4
  float CrystalFlipValue = 0.0f;    // row 5
  int16_t NumberOfCrystals = 0;     // row 6, 1..6
  OneBased<std::string, kMaxScalerCrystals> ScalerCrystalNames;  // rows 7..12
  float Row13Value = 0.0f;          // the file's value (0.1..10) divided by 1 000 000
  float Row14Value = 0.0f, Row15Value = 0.0f, Row16Value = 0.0f;  // 20..500 (tunable)
  int16_t Row17Value = 0;           // 5..200 (tunable)
  int16_t Row18Value = 0;           // 5..50 (tunable)
  float PeakingStartSize = 0.0f;    // row 19, motor units
  float PeakingStopSize = 0.0f;     // row 20, motor units, below the start size
  int16_t Row21Value = 0;           // 5..50 (tunable)
  float Row22Value = 0.0f;          // 2..200 (tunable)
  float Row23Value = 0.0f;          // 10 or greater (tunable)
  OneBased<float, 10> Rows24To33{}; // index 1 = row 24; rows 24..32 above 0, row 33 -1 or >= 0
  float Row34Value = 0.0f;          // 0 or less in the file becomes 400
  int16_t Row35Value = 0;           // 1..10; 0 in the file is derived from row 13
};

// The detector options of one scaler, from DETECTORS.DAT. Names are stored
// with an empty text as a single blank; counts are at most 12.
struct DetectorRecord {
  int16_t SlitSizeCount = 0;
  OneBased<std::string, kMaxDetectorOptions> SlitSizeNames;
  int16_t SlitSizeExchangeFlag = 0;        // 0 none, 1 any position, 2 at position
  float SlitSizeExchangePosition = 0.0f;   // motor units
  float SlitSizeExchangeRowland = 0.0f;
  int16_t DefaultSlitSizeIndex = 0;        // 1..SlitSizeCount

  int16_t SlitPositionCount = 0;
  OneBased<std::string, kMaxDetectorOptions> SlitPositionNames;
  int16_t SlitPositionExchangeFlag = 0;
  float SlitPositionExchangePosition = 0.0f;
  float SlitPositionExchangeRowland = 0.0f;
  int16_t DefaultSlitPositionIndex = 0;

  int16_t DetectorModeCount = 0;
  OneBased<std::string, kMaxDetectorOptions> DetectorModeNames;
  int16_t DetectorModeExchangeFlag = 0;
  float DetectorModeExchangePosition = 0.0f;
  float DetectorModeExchangeRowland = 0.0f;
  int16_t DefaultDetectorModeIndex = 0;

  bool operator==(const DetectorRecord&) const = default;
};

// Coefficients of the multiple-peak calibration offset, indexed by line
// family (0..5), crystal slot (1..6) and tunable spectrometer k (1..9).
class CalibrationTable {
 public:
  float& at(int family, int slot, int spectrometer) {
    return values_.at(static_cast<std::size_t>(family))[slot][spectrometer];
  }
  float at(int family, int slot, int spectrometer) const {
    return values_.at(static_cast<std::size_t>(family))[slot][spectrometer];
  }

 private:
  std::array<OneBased<OneBased<float, kMaxScalers>, kMaxScalerCrystals>, kCalibrationFamilies> values_{};
};

struct CalibrationTables {
  CalibrationTable Coefficient1, Coefficient2, Coefficient3;
};

struct Instrument {
  OneBased<MotorRecord, kMaxMotors> MotorTable;
  OneBased<ScalerRecord, kMaxScalers> ScalerTable;
  OneBased<DetectorRecord, kMaxScalers> DetectorTable;
  OneBased<float, kMaxElements> ElementCharges{};  // index = atomic number; -10..10
  CalibrationTables CalibrationCoefficients;
};

}  // namespace vexal
