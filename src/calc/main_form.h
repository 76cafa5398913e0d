// The main window's own procedures that decide what its controls show: the
// selection lists and headings after start-up, the X-ray line that follows the
// element box, and the menu check marks. The window puts the results into
// its widgets; nothing here knows a widget.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator_state.h"

namespace vexal {

struct Program;

// What VexalLoad puts into the selection controls. Indices are 0-based list positions.
struct MainFormLists {
  std::vector<std::string> elements;  // the 100 element symbols, index 1 to 100 in order
  int elementIndex = 11;              // magnesium
  std::vector<std::string> xrayLines;  // "ka" ... "mb"
  int xrayIndex = 0;                   // "ka"
  std::vector<std::string> absorbers;  // the 100 element symbols again
  int absorberIndex = 25;              // iron
  std::string keV;                     // plain number text of DefaultKiloVolts, e.g. " 15"
  std::array<std::string, kGridColumns> headings;  // row 0 of Grid1, each fitted into nine characters
};

// Fills the lists and writes the headings into row 0 of Grid1. ErrorFlag on
// an unexpected failure (critical box titled "VexalLoad").
MainFormLists VexalLoad(Program& p);

// The element box changed to `elementText` while the line box shows
// `xrayText`: the text the line box must take, or nothing to leave it alone
// (an unknown element; or the element of the last request with a line chosen).
std::optional<std::string> VexalChange(Program& p, std::string_view elementText, std::string_view xrayText);

// The check marks the menus show now, from the program's state.
struct MenuMarks {
  bool mcMaster = false, mac30 = false, macJta = false;  // Method menu: MACMethod, once start-up is done
  bool debugMode = false;
  bool extendedFormat = false;
  bool saveToDiskLog = false;  // always DiskLogOpen
};
MenuMarks CurrentMenuMarks(const Program& p);

// The Method menu's items, by MACMethod (0 McMaster, 1 MAC30, 2 MACJTA).
inline constexpr std::array<const char*, kCalculatorMethodCount> kMethodMenuCaptions = {"McMaster MACs", "MAC30 MACs",
                                                                                       "MACJTA MACs"};

// The Method menu: check `method` (0 McMaster, 1 MAC30, 2 MACJTA); another
// number throws std::out_of_range and leaves MACMethod as it is.
void ChooseMethod(Program& p, int16_t method);
// The Output menu toggles: invert the setting.
void ToggleDebugMode(Program& p);
void ToggleExtendedFormat(Program& p);

}  // namespace vexal
