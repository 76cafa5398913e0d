/*
 * Supplies the font, fixed colours and application style the windows share.
 */
#include "control_style.h"

#include <QLabel>
#include <QPalette>
#include <QProxyStyle>

namespace vexal::gui {

QFont ControlFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

QColor FixedBackground() { return {192, 192, 192}; }
QColor FixedBackgroundText() { return Qt::black; }

void StyleDesignLabel(QLabel& label) {
  // Starts from the label's own palette, so its other colour roles are kept.
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, FixedBackground());
  palette.setColor(QPalette::WindowText, FixedBackgroundText());
  label.setPalette(palette);
  // Without this the label would not paint its Window colour.
  label.setAutoFillBackground(true);
}

namespace {

class NoOverflowIconStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    // An empty icon means no image file is looked up; other icons go to the base style.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

}  // namespace

// Has no parent, so the caller must take ownership.
QStyle* ProgramStyle() { return new NoOverflowIconStyle; }

}  // namespace vexal::gui
