// startup, mac and range: the desktop program's start-up and its two
// requests, whose log lines are their output.
#include "calc/range.h"
#include "calc/request.h"
#include "cli_commands.h"
#include "core/misc/format.h"

namespace vexal::cli {
namespace {

// The request as the main window makes it: --kv as typed, else the voltage of TESSERIN.INI.
MacRequest Request(const CommandRun& run, const LineRequest& own) {
  return {own.emitter, own.line, own.absorber,
          run.shared.kv.value_or(PlainNumber(run.p.settings.DefaultKiloVolts))};
}

}  // namespace

bool RunStartupCommand(CommandRun& /*run*/, const NoOptions& /*own*/) { return true; }

// Each procedure has shown its message where it failed.
bool RunMac(CommandRun& run, const LineRequest& own) {
  VexalCalculate(run.p, Request(run, own));
  return !run.p.ErrorFlag;
}

bool RunRange(CommandRun& run, const LineRequest& own) {
  VexalCalculateRange(run.p, Request(run, own));
  return !run.p.ErrorFlag;
}

}  // namespace vexal::cli
