// A program for the library benchmarks: a platform that swallows everything
// and the shipped program folder, read as at start-up, with every method's
// data file loaded, so that a benchmark times the calculation alone.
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

// The program on VEXAL_DATA_DIR with the crystals and elements read and every
// method loaded; throws when the folder does not load.
std::unique_ptr<Program> LoadedProgram(NullPlatform& platform);

}  // namespace vexal::bench
