#include "control_style.h"

#include <QLabel>
#include <QPalette>

namespace vexal::gui {

QFont ControlFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

void StyleDesignLabel(QLabel& label) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  label.setPalette(palette);
  label.setAutoFillBackground(true);
}

}  // namespace vexal::gui
