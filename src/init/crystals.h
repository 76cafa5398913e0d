// The analysing crystals that the suite's spectrometers can carry (CRYSTALS.DAT).
#pragma once

#include <string>

#include "misc/one_based.h"

namespace vexal {

inline constexpr int kMaxCrystals = 40;

struct Crystal {
  std::string CrystalName;  // empty: an empty slot
  float Crystal2d = 0.0f;   // 2d spacing, ångströms
  float CrystalK = 0.0f;    // refractive-index correction constant
  std::string CrystalElement;
  std::string CrystalXray;
};

using CrystalTable = OneBased<Crystal, kMaxCrystals>;

}  // namespace vexal
