// How the start-up benchmark's programs end: at their window's first paint.
// Both vexal's timed build and the bare window it is compared with watch
// their window with this filter, so that both are timed to the same moment.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

namespace vexal::bench {

// Installed on a window: once the window's first paint has been handled, it
// prints "first-paint-ns " and the CLOCK_MONOTONIC time of that moment and
// ends the program with status 0. When `ready` is given and says no at that
// moment (the start-up did not complete), it prints nothing and ends with 1.
class QuitAtFirstPaint : public QObject {
 public:
  explicit QuitAtFirstPaint(std::function<bool()> ready = {}) : ready_(std::move(ready)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      // After the paint event has been handled, children included.
      QTimer::singleShot(0, this, [this] {
        if (ready_ && !ready_()) return QCoreApplication::exit(1);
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
  std::function<bool()> ready_;
  bool quitting_ = false;
};

}  // namespace vexal::bench
