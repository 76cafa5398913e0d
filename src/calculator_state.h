// The calculator's own state, which the procedures of absorb/ and calc/ share
// through Program: the request's sample record and result grid, the chosen
// method, and the methods' and references' tables, each read once on first
// use and kept for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/absorb/loaded.h"
#include "core/absorb/measured_macs.h"
#include "core/absorb/methods.h"
#include "core/absorb/reference_curve.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "element/sample.h"

namespace vexal {

inline constexpr int kGridRows = 2;
inline constexpr int kGridColumns = 8;
// The result grid: row 0 the headings, row 1 the last result, each cell fitted into nine characters.
using ResultGrid = std::array<std::array<std::string, kGridColumns>, kGridRows>;

// The eight headings of row 0, each right-aligned in nine characters.
inline std::array<std::string, kGridColumns> GridHeadings() {
  static constexpr const char* kHeadings[kGridColumns] = {"Element", "X-ray",   "Absorb",  "Energy",
                                                          "Photo",   "Elastic", "Inelast", "Total"};
  std::array<std::string, kGridColumns> row;
  for (int c = 0; c < kGridColumns; ++c) row[c] = FormatText(kHeadings[c], TextField9);
  return row;
}

// The calculator's MACMethod: the number of a method's row in kMethods.
inline constexpr int16_t kMACMethodMcMaster = MethodNumber(MacMethod::kMcMaster);
inline constexpr int16_t kMACMethodMAC30 = MethodNumber(MacMethod::kMac30);
inline constexpr int16_t kMACMethodMACJTA = MethodNumber(MacMethod::kMacJta);

// ABSORB.DAT's coefficients, read on McMaster's first use.
struct McMasterTable {
  McMasterElements elements;
  bool McMasterLoaded = false;
};

struct Calculator {
  ResultGrid Grid1{GridHeadings(), {}};

  // Slot 1 only: channel 1 holds the emitter and its line, channel 2 the absorber.
  OneBased<SampleRecord, 1> MacSample;
  int16_t MACMethod = kMACMethodMcMaster;

  Mac30EmissionTable Mac30Emission;
  Mac30EdgeTable Mac30Edges;
  bool Mac30DataLoaded = false;

  JtaEmissionTable JtaEmission;
  JtaEdgeTable JtaEdges;
  bool JtaDataLoaded = false;

  // The models of the last absorber MAC30 and MACJTA were asked for, kept so
  // that a run of requests for one absorber works out its coefficients once.
  std::optional<Mac30Absorber> Mac30Model;
  std::optional<JtaAbsorber> JtaModel;

  // The references' tables, each read once on first use, in the order of
  // kReferences; a file that could not be read keeps its reason.
  std::array<Loaded<ReferenceTable>, kReferenceCount> References;
  std::array<bool, kReferenceCount> ReferencesRead{};

  // Every element's edges from EDGES.DAT, read with the recommended value's tables.
  std::optional<EdgeTable> Edges;

  // EMPMAC.DAT's and LITMAC.DAT's records, each file read again when its
  // stamp has changed since it was last read; and both files' records,
  // EMPMAC.DAT's first.
  struct MeasuredFile {
    FileStamp stamp;
    std::optional<MeasuredMacs> read;
  };
  std::array<MeasuredFile, 2> MeasuredFiles;
  MeasuredMacs Measured;
};

}  // namespace vexal
