// What the About window shows: the program line, the authorship and support
// lines, the disclaimer, and the number of its icon in the suite's icon list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexal {

struct Program;

// The icon number of a program of the suite: its position in the suite's list
// of program names (letter case and surrounding blanks ignored), else 7, the
// suite's main program. "Vexal" is 1.
int16_t MiscLoadIcon(std::string_view programName);

struct AboutTexts {
  std::string about;       // LabelAbout: lines each ended by CR LF
  std::string disclaimer;  // LabelDisclaimer, in capitals
};

// "Program " + the executable's name + " v. " + the plain number text of
// ProgramVersion, the platform line, an empty line, the authorship lines, an
// empty line and the support lines.
AboutTexts AboutWindowTexts(const Program& p);

}  // namespace vexal
