// All program-wide state: filled at start-up, changed by requests and menu
// actions, and passed to every procedure. Tests make one per case with a
// recording platform.
#pragma once

#include "absorb/mcmaster.h"
#include "calc/calculator.h"
#include "core/element/element_tables.h"
#include "init/crystals.h"
#include "init/files.h"
#include "init/instrument.h"
#include "init/settings.h"
#include "init/startup_state.h"
#include "io/log.h"
#include "misc/runtime.h"

namespace vexal {

struct Program : Runtime {
  explicit Program(Platform& p) : Runtime(p) {}

  Files files;
  Settings settings;
  ElementTables elements;
  CrystalTable crystals;
  Instrument instrument;
  McMasterTable mcmaster;
  Calculator calc;
  LogState log;
  StartupState startup;
};

}  // namespace vexal
