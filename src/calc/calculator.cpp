#include "calc/calculator.h"

#include "misc/format.h"

namespace vexal {

std::array<std::string, kGridColumns> GridHeadings() {
  static constexpr const char* kHeadings[kGridColumns] = {"Element", "X-ray",   "Absorb",  "Energy",
                                                          "Photo",   "Elastic", "Inelast", "Total"};
  std::array<std::string, kGridColumns> row;
  for (int c = 0; c < kGridColumns; ++c) row[c] = FormatText(kHeadings[c], TextField9);
  return row;
}

const char* MethodName(int16_t method) {
  switch (method) {
    case kMcMaster: return "McMaster";
    case kMac30: return "MAC30";
    case kMacJta: return "MACJTA";
    default: return nullptr;
  }
}

const char* RangeHeading(int16_t method) {
  switch (method) {
    case kMcMaster: return "McMaster MAC +-100 eV Range";
    case kMac30: return "MAC30 MAC +-100 eV Range";
    case kMacJta: return "JTA MAC +-100 eV Range";
    default: return nullptr;
  }
}

}  // namespace vexal
