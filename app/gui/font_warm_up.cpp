#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

namespace vexal::gui {

// Qt's font database starts by initialising fontconfig, which parses every
// configuration file of the system: most of the time Qt spends on its first
// text. fontconfig keeps one process-wide configuration and is safe to
// initialise from any thread, so Qt later finds it ready.
FontWarmUp::FontWarmUp()
    : thread_([] {
        pthread_setname_np(pthread_self(), "vexal-fonts");
        FcInit();
      }) {}

void FontWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

FontWarmUp::~FontWarmUp() { Wait(); }

}  // namespace vexal::gui
