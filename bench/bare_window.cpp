// The yardstick of the desktop program's start-up: a bare Qt Widgets window
// with one text box that ends as soon as it has been painted the first time,
// the way `vexal --quit-after-first-paint` ends once its start-up is done.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// Ends the program after the watched widget's first paint has been handled,
// printing the moment as vexal does: "first-paint-ns " and CLOCK_MONOTONIC.
class QuitAtFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QTimer::singleShot(0, qApp, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  QLineEdit box(&window);
  box.setGeometry(40, 24, 105, 19);
  window.resize(639, 306);
  QuitAtFirstPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
