// The analysing crystals that the suite's spectrometers can carry (CRYSTALS.DAT).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/misc/one_based.h"

namespace vexal {

struct Suite;
class DelimitedReader;

inline constexpr int kMaxCrystals = 40;

struct Crystal {
  std::string CrystalName;  // empty: an empty slot
  float Crystal2d = 0.0f;   // 2d spacing, ångströms; (1, 300] for a named crystal
  float CrystalK = 0.0f;    // refractive-index correction constant, 0 or greater
  std::string CrystalElement;
  std::string CrystalXray;  // one of the X-ray line symbols 1..6
};

using CrystalTable = OneBased<Crystal, kMaxCrystals>;

// The first slot (1..40) whose name matches `name` by IPOS1 (case and
// surrounding blanks ignored; a blank name matches an empty slot), or 0.
int16_t CrystalIndex(const CrystalTable& table, std::string_view name);

// Reads CRYSTALS.DAT (opened by the caller) into p.crystals: five items per
// record, record n into slot n, until the end of the file or slot 40. A named
// record with a bad 2d, K or line symbol stops the load with a warning naming
// the record; slots filled before it keep their values.
void InitCrystals(Suite& p, DelimitedReader& in);

// The parameters of the first crystal whose name matches (case and
// surrounding blanks ignored). When none does, shows a warning, sets
// ErrorFlag and leaves the outputs as they were.
void MiscGetCrystalParameters(Suite& p, std::string_view name, float& twoD, float& k, std::string& element,
                              std::string& xray);

}  // namespace vexal
