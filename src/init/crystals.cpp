#include "init/crystals.h"

#include "core/misc/delimited_reader.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "suite.h"

namespace vexal {
namespace {

constexpr float kMinCrystal2d = 1.0f;    // exclusive, ångströms
constexpr float kMaxCrystal2d = 300.0f;  // inclusive

Crystal ReadCrystal(DelimitedReader& in) {
  Crystal c;
  c.CrystalName = in.ReadText();
  c.Crystal2d = in.ReadSingle();
  c.CrystalK = in.ReadSingle();
  c.CrystalElement = in.ReadText();
  c.CrystalXray = in.ReadText();
  return c;
}

// A record with an empty name is an empty slot and is not validated. The
// element symbol is kept as read.
bool IsValidCrystal(const Crystal& c, const ElementTables& elements) {
  if (c.CrystalName.empty()) return true;
  if (!(c.Crystal2d > kMinCrystal2d && c.Crystal2d <= kMaxCrystal2d)) return false;
  if (!(c.CrystalK >= 0.0f)) return false;
  return IPOS1(kMaxXrayLines, c.CrystalXray, LineSymbols(elements)) != 0;
}

}  // namespace

int16_t CrystalIndex(const CrystalTable& table, std::string_view name) {
  // The rule of IPOS1, read in place: the element file asks once per element.
  for (int slot = 1; slot <= kMaxCrystals; ++slot)
    if (MiscStringsAreSame(table[slot].CrystalName, name)) return static_cast<int16_t>(slot);
  return 0;
}

void InitCrystals(Suite& p, DelimitedReader& in) {
  RunProcedure(p, "InitCrystals", [&] {
    for (int slot = 1; slot <= kMaxCrystals && !in.AtEnd(); ++slot) {
      p.crystals[slot] = ReadCrystal(in);
      if (!IsValidCrystal(p.crystals[slot], p.elements)) {
        p.Warn("Invalid crystal data in " + p.files.CrystalsFile + " on line " + PlainNumber(slot), "InitCrystals");
        return;
      }
    }
  });
}

void MiscGetCrystalParameters(Suite& p, std::string_view name, float& twoD, float& k, std::string& element,
                              std::string& xray) {
  RunProcedure(p, "MiscGetCrystalParameters", [&] {
    const int slot = CrystalIndex(p.crystals, name);
    if (slot == 0) {
      p.Warn("Crystal name not found in crystal list from " + p.files.CrystalsFile, "MiscGetCrystalParameters");
      return;
    }
    const Crystal& c = p.crystals[slot];
    twoD = c.Crystal2d;
    k = c.CrystalK;
    element = c.CrystalElement;
    xray = c.CrystalXray;
  });
}

}  // namespace vexal
