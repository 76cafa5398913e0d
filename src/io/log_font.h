// The Output menu's "Log Window Font": the font dialog, preset from LogFont,
// applied to the log view's selection and read back into LogFont, so that
// every later batch of log text is written in it.
#pragma once

namespace vexal {

struct Suite;

// ErrorFlag when the dialog is cancelled (quietly: nothing changes) or fails
// (critical box titled "IOLogFont").
void IOLogFont(Suite& p);

}  // namespace vexal
