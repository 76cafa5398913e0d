// The desktop program's run, from its command line to its exit status: the
// application, the program over its program folder, the main window and the
// event loop. main() is this alone; the start-up benchmark's build of vexal
// runs it too, so that it times the program's own start.
#pragma once

#include <functional>

namespace vexal::gui {

class FormMain;

// Runs vexal and returns its exit status. `argc` and `argv` stay in use until
// it returns (Qt takes its own options out of them). `beforeShow`, when given,
// is called with the main window after its load, just before it is shown.
int RunDesktop(int& argc, char** argv, const std::function<void(FormMain&)>& beforeShow = {});

}  // namespace vexal::gui
