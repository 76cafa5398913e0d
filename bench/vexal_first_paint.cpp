// vexal as the start-up benchmark runs it: the desktop program's own run
// (RunDesktop, all that vexal's main() does), watched from outside so that it
// ends once the main window has been painted the first time, its start-up
// done, and prints the moment ("first-paint-ns N", CLOCK_MONOTONIC).
#include "first_paint.h"
#include "form_main.h"
#include "run_desktop.h"

int main(int argc, char** argv) {
  const vexal::gui::FormMain* shown = nullptr;
  vexal::bench::QuitAtFirstPaint quit([&shown] { return shown->StartupComplete(); });
  return vexal::gui::RunDesktop(argc, argv, [&](vexal::gui::FormMain& window) {
    shown = &window;
    window.installEventFilter(&quit);
  });
}
