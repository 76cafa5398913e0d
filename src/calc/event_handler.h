// The rule every event handler of the windows follows. DebugMode is read as
// the handler starts. With it off, a failure inside one step of the handler
// is skipped and the handler goes on with its next step. With it on, the
// first failure ends the program: a critical box titled with the handler's
// name shows the failure, the text still waiting for the log goes to the open
// disk log, and the disk log is closed, so that nothing logged is lost.
//
// The procedures a handler calls report their own failures and set
// ErrorFlag; a failure here is an exception that escapes a step.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

namespace vexal {

struct Program;

enum class HandlerEnd { Normal, EndProgram };

// Runs the handler's steps in order. EndProgram means the front end must end
// the program now (the box has been shown and the disk log closed).
HandlerEnd RunEventHandler(Program& p, std::string_view handler, std::initializer_list<std::function<void()>> steps);

}  // namespace vexal
