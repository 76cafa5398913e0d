/*
 * Each start-up step runs only if the one before it succeeded; Done is set last, so a start that
 * ended early begins again at InitFiles when called again.
 */
#include "calc/startup_run.h"

#include "init/init_ini.h"
#include "init/startup.h"
#include "program.h"

namespace vexal {

Outcome RunStartup(Program& p, std::string_view executablePath) {
  if (p.startup.Done) return Outcome::Continue;
  InitFiles(p, executablePath);
  if (p.ErrorFlag) return Outcome::End;
  if (InitINI(p) == Outcome::End || p.ErrorFlag) return Outcome::End;
  if (InitData(p) == Outcome::End) return Outcome::End;
  p.calc.MACMethod = kMACMethodMcMaster;
  p.startup.Done = true;
  return Outcome::Continue;
}

}  // namespace vexal
