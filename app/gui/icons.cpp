#include "icons.h"

// The icons live in a static library, whose resources are not registered by themselves.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace vexal::gui {

// Drawn beforehand from assets/*.svg (tools/make_icons.sh), so that showing
// an icon loads no SVG renderer.
QIcon SuiteIcon(int16_t number) {
  RegisterIconResources();
  const QString name = number == 1 ? QStringLiteral("vexal") : QStringLiteral("tesserin");
  QIcon icon;
  for (const int size : {16, 32, 48, 64})
    icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
  return icon;
}

}  // namespace vexal::gui
