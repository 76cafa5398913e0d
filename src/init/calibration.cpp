/*
 * Fills the coefficient table of one line family by walking the tunable spectrometers and their
 * installed crystal slots in step with the records of a sequential file. A record belongs to a
 * slot by its place in the file; its own spectrometer number and crystal name only confirm that
 * place. One record is therefore read for each slot, even where zeros are then stored, since a
 * skipped read would shift the later ones.
 */
#include "init/calibration.h"

#include <algorithm>
#include <stdexcept>

#include "core/misc/delimited_reader.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "misc/runtime.h"
#include "suite.h"

namespace vexal {
namespace {

CalibrationPoint ReadPoint(DelimitedReader& in) {
  CalibrationPoint point;
  point.text1 = in.ReadText();
  point.text2 = in.ReadText();
  point.value1 = in.ReadSingle();
  point.value2 = in.ReadSingle();
  point.integer = in.ReadInteger();
  return point;
}

void Store(CalibrationTables& tables, int family, int slot, int spectrometer, const std::array<float, 3>& values) {
  tables.Coefficient1.at(family, slot, spectrometer) = values[0];
  tables.Coefficient2.at(family, slot, spectrometer) = values[1];
  tables.Coefficient3.at(family, slot, spectrometer) = values[2];
}

}  // namespace

CalibrationRecord WaveCalibrateReadWrite2(Suite& p, DelimitedReader& in) {
  return RunProcedure(p, "WaveCalibrateReadWrite2", CalibrationRecord{}, [&] {
    CalibrationRecord record;
    record.firstItem = in.ReadInteger();
    record.crystalName = in.ReadText();
    record.pointCount = in.ReadInteger();
    // Tested before the loop, so a corrupt count cannot make the loop take later records as
    // points. Zero or a negative count passes and reads none.
    if (record.pointCount > kMaxCalibrationPoints)
      throw InputError("Too many calibration points (" + BareNumber(record.pointCount) + ") in " + in.FileName() +
                       " on line " + PlainNumber(in.Line()));
    for (int i = 1; i <= record.pointCount; ++i) record.points.push_back(ReadPoint(in));
    record.spectrometer = in.ReadInteger();
    for (float& c : record.coefficients) c = in.ReadSingle();
    return record;
  });
}

void InitCoefficients(Suite& p, int16_t family) {
  RunProcedure(p, "InitCoefficients", [&] {
    if (!p.settings.UseMultiplePeakCalibrationOffset) return;
    if (family < 0 || family >= kCalibrationFamilies)
      throw std::out_of_range("Invalid calibration line family " + BareNumber(family));
    const std::string& path = p.files.CalibrationFileNames[family];
    if (!FileExists(path)) return;
    DelimitedReader in = DelimitedReader::Open(path);  // read whole: the file is closed again here

    const int fixed = p.settings.NumberOfFixedSpecs;
    for (int k = 1; k <= p.settings.NumberOfTunableSpecs; ++k) {
      // Fixed spectrometers come first in the scaler table: with 2 of them, tunable spectrometer 1
      // is scaler 3.
      const ScalerRecord& scaler = p.instrument.ScalerTable[fixed + k];
      const int installed = std::min<int>(scaler.NumberOfCrystals, kMaxScalerCrystals);
      for (int slot = 1; slot <= installed; ++slot) {
        const CalibrationRecord record = WaveCalibrateReadWrite2(p, in);
        // A failed read returns an empty record, so the flag is tested before its zeros could be
        // stored. Slots filled earlier keep their values.
        if (p.ErrorFlag) return;
        const bool matches =
            record.spectrometer == k && MiscStringsAreSame(record.crystalName, scaler.ScalerCrystalNames[slot]);
        Store(p.instrument.CalibrationCoefficients, family, slot, k,
              matches ? record.coefficients : std::array<float, 3>{});
      }
    }
  });
}

}  // namespace vexal
