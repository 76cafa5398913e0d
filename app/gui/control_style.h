// The look the windows share: the controls' font and the grey design labels.
#pragma once

#include <QFont>

class QLabel;
class QStyle;

namespace vexal::gui {

// "MS Sans Serif" 8.25 point bold; Qt's font matching finds the nearest
// installed sans-serif font where that one is missing.
QFont ControlFont();

// A label on a light grey background (red, green and blue 192) in the
// system's window-text colour.
void StyleDesignLabel(QLabel& label);

// The application's style: the platform's, except that the overflow buttons
// of menu and tool bars get no icon. The windows have a fixed size and their
// menus always fit, and loading that icon would load every image plugin
// before the main window is first painted.
QStyle* ProgramStyle();

}  // namespace vexal::gui
