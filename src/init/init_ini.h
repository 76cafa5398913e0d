// Reading the suite settings file (TESSERIN.INI) into Suite::settings once
// at start-up, section by section and key by key in the suite's fixed order.
#pragma once

#include "init/outcome.h"

namespace vexal {

struct Suite;

// Reads every key of p.files.SettingsFile into p.settings. Each value is
// tested; a bad one shows its message (text + the file's path, exclamation
// icon, title "InitINI") and either falls back to the key's default or ends
// start-up. Returns Outcome::End when the program must end: the message has
// been shown and the front end only has to quit. ErrorFlag is cleared on entry
// and set only by an unexpected failure (a whole number outside its 16-bit or
// 32-bit range, a number too large for single precision, a failing platform
// call), which is shown with the critical icon and the title "InitINI" and
// also gives End. After End the settings are partly read and must not be used.
//
// Reading starts from zero values, not from the defaults of Settings: a
// number or text key present with nothing after "=" stays 0 or empty, and a
// key read only under a condition that does not hold stays 0, false or empty.
// Lines of the file that are neither a section, a key = value pair nor a
// comment are reported once (first line number and count) and ignored.
Outcome InitINI(Suite& p);

}  // namespace vexal
