// All program-wide state: filled at start-up, changed by requests and menu
// actions, and passed to every procedure. Tests make one per case with a
// recording platform. Suite (suite.h) holds what lies below the calculator;
// this adds the MAC tables and the calculator's own state (calculator_state.h).
#pragma once

#include "calculator_state.h"
#include "suite.h"

namespace vexal {

struct Program : Suite {
  explicit Program(Platform& p) : Suite(p) {}

  McMasterTable mcmaster;
  Calculator calc;
};

}  // namespace vexal
