#include "io/log.h"

#include "program.h"

namespace vexal {

void IOWriteLog(Program& p, std::string_view text) {
  RunProcedure(p, "IOWriteLog", [&] {
    p.log.PendingLogText.append(text);
    p.log.PendingLogText.append("\r\n");
  });
}

}  // namespace vexal
