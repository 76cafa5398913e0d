// Loads the system's font configuration on a second thread while the
// application starts, so that the first text the window lays out does not
// wait for it.
#pragma once

#include <thread>

namespace vexal::gui {

class FontWarmUp {
 public:
  // Starts reading the font configuration at once.
  FontWarmUp();
  // Waits until it has been read: call before the first widget is made.
  void Wait();
  ~FontWarmUp();

  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace vexal::gui
