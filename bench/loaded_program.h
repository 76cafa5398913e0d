// What the benchmarks share: a platform that swallows everything, so that a
// benchmark measures the program alone, and a program on the shipped data
// with the crystals and elements read and every method loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "misc/platform.h"
#include "program.h"

namespace vexal::bench {

class NullLogView : public LogView {
 public:
  long TextLength() const override { return length_; }
  void Select(long start, long length) override { start_ = start, selected_ = length; }
  void ReplaceSelection(std::string_view text) override { length_ += static_cast<long>(text.size()) - selected_; }
  void SetSelectionFont(const LogFont&) override {}
  LogFont SelectionFont() const override { return {}; }

 private:
  long length_ = 0, start_ = 0, selected_ = 0;
};

class NullPlatform : public Platform {
 public:
  Answer ShowMessage(std::string_view, std::string_view, Icon, Buttons) override { return Answer::Ok; }
  LogView& Log() override { return log_; }
  std::string ExecutablePath() const override { return ""; }

 private:
  NullLogView log_;
};

// Throws std::runtime_error when the shipped program folder does not load.
std::unique_ptr<Program> LoadedProgram(Platform& platform);

}  // namespace vexal::bench
