// The help viewer: the program's HTML help, opened at the topic of a window's
// help context number (the anchor "topic-<number>"), with a button that hands
// the file to the desktop's web browser.
#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

class QWidget;

namespace vexal::gui {

// The help file's URL at the topic of `context`.
QUrl HelpUrl(const QString& helpFile, int16_t context);

// Shows the help window (one for the program, raised when already open). A
// missing help file is reported in a message box instead.
void ShowHelp(QWidget* parent, const QString& helpFile, int16_t context);

}  // namespace vexal::gui
