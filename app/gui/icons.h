// The icons of the suite's programs: number 1 is Vexal's own, every other
// number shows the suite's main program.
#pragma once

#include <QIcon>
#include <cstdint>

namespace vexal::gui {

QIcon SuiteIcon(int16_t number);
// Vexal's own icon.
inline QIcon ProgramIcon() { return SuiteIcon(1); }

}  // namespace vexal::gui
