// The suite's reference tables of the chemical elements, indexed 1..100 by
// atomic number, and the X-ray line symbols.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/misc/one_based.h"

namespace vexal {

inline constexpr int kMaxElements = 100;

// X-ray line numbers: 1 ka, 2 kb, 3 la, 4 lb, 5 ma, 6 mb; 7 means no line.
inline constexpr int kMaxXrayLines = 6;
inline constexpr int16_t kNoXrayLine = 7;

struct ElementTables {
  OneBased<int16_t, kMaxElements> AtomicNumbers;
  OneBased<std::string, kMaxElements> ElementSymbols;         // used for every lookup
  OneBased<std::string, kMaxElements> ElementFormulaSymbols;  // as written in formulas and messages
  OneBased<std::string, kMaxElements> DefaultXrayLines;
  OneBased<std::string, kMaxElements> DefaultCrystals;
  OneBased<float, kMaxElements> AtomicWeights;
  OneBased<int16_t, kMaxElements> OxideCations;
  OneBased<int16_t, kMaxElements> OxideOxygens;

  // Entries 1..7: "ka", "kb", "la", "lb", "ma", "mb" and "" once set at start-up.
  OneBased<std::string, kNoXrayLine> XrayLineSymbols;
};

// Fills XrayLineSymbols; done at start-up before any data file is read.
void SetXrayLineSymbols(ElementTables& tables);

// The symbol lists searched by IPOS1.
inline std::span<const std::string> Symbols(const OneBased<std::string, kMaxElements>& table) {
  return {table.begin(), table.end()};
}
inline std::span<const std::string> LineSymbols(const ElementTables& tables) {
  return {tables.XrayLineSymbols.begin(), static_cast<std::size_t>(kMaxXrayLines)};
}

}  // namespace vexal
