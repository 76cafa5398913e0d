// DETECTORS.DAT: the detector options of each scaler (slit sizes, slit
// positions, detector modes and a fourth, unused group), 69 rows of one item
// per scaler and a description each. Written with defaults when absent.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexal {

struct Suite;
class DelimitedReader;
class TextWriter;

// Writes the default file (opened by the caller): 69 lines, each holding one
// right-aligned 8-character field per scaler, eight blanks and the quoted row
// description, ended by CR LF. Row 1 repeats the scaler labels; counts are 0,
// names empty, positions 0.0 and default indexes 1.
void InitDetectorsCreate(Suite& p, TextWriter& out);

// Reads and validates DETECTORS.DAT (opened by the caller) into
// p.instrument.DetectorTable. Needs the scaler and motor tables. The first
// value that breaks its row's rule stops the load with a warning. With
// DebugMode on, every complete row is listed in the log.
void InitDetectors(Suite& p, DelimitedReader& in);

// The highest option number (1..count of the group) whose name matches `name`
// (case and surrounding blanks ignored), or 0. A scaler number outside 1..F+T
// shows "Invalid scaler number", sets ErrorFlag and gives 0.
int16_t MiscGetSlitSizeIndex(Suite& p, int16_t scaler, std::string_view name);
int16_t MiscGetSlitPositionIndex(Suite& p, int16_t scaler, std::string_view name);
int16_t MiscGetDetectorModeIndex(Suite& p, int16_t scaler, std::string_view name);

}  // namespace vexal
