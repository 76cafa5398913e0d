// Help context numbers of the windows, looked up in TESSHELP.INI in the
// program folder: one section per program (the executable's name without its
// extension, letter case ignored), one key per window.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexal {

struct Suite;

// The help context number of a window ("FormMAIN", "FormABOUT"): the window's
// own key, else the program's "FormMAIN" key, else 1 (also when the file or
// the section is missing). An empty name gives the "FormMAIN" number. An
// unexpected failure (a value outside the 16-bit range) shows the critical
// box titled "IOGetHelpContextID", sets ErrorFlag and gives the number found
// so far.
//
// The program folder is p.files.ProgramPath once start-up has set it, and the
// executable's folder before that, so the main window, which asks while it
// loads, finds its number too.
int16_t IOGetHelpContextID(Suite& p, std::string_view windowName);

}  // namespace vexal
