#include "icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icons live in a static library, whose resources are not registered by themselves.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace vexal::gui {

// Drawn from the SVG at the usual icon sizes, so that no icon-engine plugin is needed.
QIcon SuiteIcon(int16_t number) {
  RegisterIconResources();
  QSvgRenderer renderer(number == 1 ? QStringLiteral(":/icons/vexal.svg") : QStringLiteral(":/icons/tesserin.svg"));
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace vexal::gui
