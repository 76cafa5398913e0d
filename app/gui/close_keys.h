// Esc and Ctrl+W close a window that belongs to the main window (the plot
// window, the help window), as they close such windows elsewhere on the
// desktop.
#pragma once

class QWidget;

namespace vexal::gui {

void CloseOnEscapeAndCtrlW(QWidget& window);

}  // namespace vexal::gui
