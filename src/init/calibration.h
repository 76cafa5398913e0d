// The wavelength calibration files TESSERIN-KA.CAL ... TESSERIN-MB.CAL: per
// line family, three coefficients of the multiple-peak calibration offset for
// each crystal installed on each tunable spectrometer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexal {

struct Suite;
class DelimitedReader;

inline constexpr int kMaxCalibrationPoints = 5;

// One calibration point of a record; read and not used by this program.
struct CalibrationPoint {
  std::string text1, text2;
  float value1 = 0.0f, value2 = 0.0f;
  int16_t integer = 0;
};

struct CalibrationRecord {
  int16_t firstItem = 0;     // read and not used
  std::string crystalName;
  int16_t pointCount = 0;    // at most 5; 0 or less: no points
  std::vector<CalibrationPoint> points;
  int16_t spectrometer = 0;  // tunable spectrometer number k (scaler F+k)
  std::array<float, 3> coefficients{};
};

// Loads the calibration file of line family 0..5 (0 ka, 1 kb, 2 la, 3 lb,
// 4 ma, 5 mb) into p.instrument.CalibrationCoefficients, opening and closing
// the file itself. Does nothing unless UseMultiplePeakCalibrationOffset is on,
// and nothing (silently) when the file does not exist. Expects one record per
// installed crystal slot of each tunable spectrometer, spectrometer 1's first;
// a record whose spectrometer number or crystal name does not fit its place
// gives that place zero coefficients.
void InitCoefficients(Suite& p, int16_t family);

// Reads the next record of an open calibration file. A record with more than
// 5 points or an input failure is reported with a critical message, sets
// ErrorFlag and gives an empty record.
CalibrationRecord WaveCalibrateReadWrite2(Suite& p, DelimitedReader& in);

}  // namespace vexal
