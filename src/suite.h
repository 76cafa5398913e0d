// The program-wide state below the calculator: the files, the settings, the
// element and crystal tables, the instrument, the log and the start-up state.
// The data-file readers, the settings, the log and start-up work on it alone;
// Program (program.h) adds the MAC tables and the calculator on top.
#pragma once

#include "core/element/element_tables.h"
#include "init/crystals.h"
#include "init/files.h"
#include "init/instrument.h"
#include "init/settings.h"
#include "init/startup_state.h"
#include "io/log.h"
#include "misc/runtime.h"

namespace vexal {

struct Suite : Runtime {
  explicit Suite(Platform& p) : Runtime(p) {}

  Files files;
  Settings settings;
  ElementTables elements;
  CrystalTable crystals;
  Instrument instrument;
  LogState log;
  StartupState startup;
};

}  // namespace vexal
