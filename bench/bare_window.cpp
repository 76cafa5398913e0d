// The yardstick of the desktop program's start-up: a bare Qt Widgets window
// with one text box that ends as soon as it has been painted the first time,
// as vexal-first-paint ends once vexal's start-up is done.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  QLineEdit box(&window);
  box.setGeometry(40, 24, 105, 19);
  window.resize(639, 306);
  vexal::bench::QuitAtFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
