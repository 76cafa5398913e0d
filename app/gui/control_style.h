// The look the windows share: the controls' font and the grey design labels.
#pragma once

#include <QFont>

class QLabel;

namespace vexal::gui {

// "MS Sans Serif" 8.25 point bold; Qt's font matching finds the nearest
// installed sans-serif font where that one is missing.
QFont ControlFont();

// A label on a light grey background (red, green and blue 192) in the
// system's window-text colour.
void StyleDesignLabel(QLabel& label);

}  // namespace vexal::gui
