/*
 * Gives a window one shortcut per key sequence, each calling close(), so the window's close event
 * still has its say.
 */
#include "close_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace vexal::gui {

void CloseOnEscapeAndCtrlW(QWidget& window) {
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setObjectName(QStringLiteral("ShortcutClose"));
    // Works whichever child widget has the focus.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
  }
}

}  // namespace vexal::gui
