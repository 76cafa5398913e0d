// The look the windows share: the controls' font and the grey design labels.
#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QStyle;

namespace vexal::gui {

// "MS Sans Serif" 8.25 point bold; Qt's font matching finds the nearest
// installed sans-serif font where that one is missing.
QFont ControlFont();

// The light grey (red, green and blue 192) of the design labels and the
// grid's heading row, and the black of their text. The grey stays on a dark
// desktop too, so its text colour is fixed with it, not taken from the
// desktop's palette (whose window text is then near-white).
QColor FixedBackground();
QColor FixedBackgroundText();

// A label on the fixed light grey background, in black.
void StyleDesignLabel(QLabel& label);

// The application's style: the platform's, except that the overflow buttons
// of menu and tool bars get no icon. The windows have a fixed size and their
// menus always fit, and loading that icon would load every image plugin
// before the main window is first painted.
QStyle* ProgramStyle();

}  // namespace vexal::gui
