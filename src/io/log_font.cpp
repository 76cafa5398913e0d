#include "io/log_font.h"

#include <optional>

#include "suite.h"

namespace vexal {

void IOLogFont(Suite& p) {
  RunProcedure(p, "IOLogFont", [&] {
    const std::optional<LogFont> chosen = p.platform.FontDialog(p.log.Font);
    if (!chosen) {
      p.ErrorFlag = true;  // cancelled: nothing changes
      return;
    }

    LogView& view = p.platform.Log();
    LogFont applied = *chosen;
    // A dialog without a name keeps the selection's name; a selection of mixed
    // fonts has none to keep and takes the log font's.
    if (applied.name.empty()) applied.name = view.SelectionFont().name;
    if (applied.name.empty()) applied.name = p.log.Font.name;
    view.SetSelectionFont(applied);

    const LogFont shown = view.SelectionFont();
    if (!shown.name.empty()) p.log.Font.name = shown.name;
    p.log.Font.size = shown.size;
    p.log.Font.bold = shown.bold;
    p.log.Font.italic = shown.italic;
    p.log.Font.underline = shown.underline;
    p.log.Font.strikethrough = shown.strikethrough;
  });
}

}  // namespace vexal
