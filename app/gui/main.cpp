// vexal: the desktop calculator of X-ray mass absorption coefficients.
#include "run_desktop.h"

int main(int argc, char** argv) { return vexal::gui::RunDesktop(argc, argv); }
