// What every fuzz target shares: a silent platform, one scratch program folder
// per process (a copy of the shipped folder, removed at exit), and the
// program state that start-up leaves before the reader under test runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "misc/platform.h"
#include "program.h"

namespace vexal {
class DelimitedReader;
}

namespace vexal::fuzz {

// A log view that keeps nothing: a long run must not grow with every input.
class SilentLogView : public LogView {
 public:
  long TextLength() const override { return 0; }
  void Select(long, long) override {}
  void ReplaceSelection(std::string_view) override {}
  void SetSelectionFont(const LogFont& f) override { font_ = f; }
  LogFont SelectionFont() const override { return font_; }

 private:
  LogFont font_;
};

// Message boxes are answered with their default button and counted, not kept.
// A critical box whose text comes from the C++ standard library rather than
// from the program (an exception the program never meant to raise, such as
// std::bad_alloc or a std::string range check) aborts, so the fuzzer reports
// it as a crash with the input that caused it.
class SilentPlatform : public Platform {
 public:
  Answer ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) override;
  LogView& Log() override { return log_; }
  std::string ExecutablePath() const override;
  void StartProgram(const std::string&, const std::vector<std::string>&) override {}

  int messages = 0;
  std::string lastMessage;  // "Title: Text" of the last one, for the harness's own failures

 private:
  SilentLogView log_;
};

// The process's scratch program folder, made on first use from the shipped
// folder (VEXAL_DATA_DIR) and started in once, so that it holds the user-data
// folder a first start makes; removed at exit. The path ends in "/".
const std::string& ScratchProgramPath();
// The file locations that start-up forms for the scratch folder.
const Files& ScratchFiles();

// Writes `bytes` as the file `name` of the scratch folder, replacing it.
void WriteScratchFile(const std::string& name, const uint8_t* data, std::size_t size);
// Puts the shipped file `name` back into the scratch folder.
void RestoreScratchFile(const std::string& name);

// The input as text.
inline std::string AsText(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// What start-up has read before a data file's loader runs.
enum class Before {
  Settings,    // the program paths and TESSERIN.INI
  Crystals,    // ... the X-ray line symbols and CRYSTALS.DAT
  Elements,    // ... ELEMENTS.DAT
  Motors,      // ... MOTORS.DAT
  Scalers,     // ... SCALERS.DAT
  Charges,     // ... CHARGES.DAT (written as start-up writes it)
};

// A program on the scratch folder holding what start-up has read up to
// `stage`, from the shipped files. The reading is done once per process; each
// call copies its result into `p` (a fresh program), so no input sees
// another's leftovers.
void PrepareProgram(Program& p, Before stage);

// PrepareProgram up to Before::Elements, and the three MAC methods' tables of
// the shipped folder as a request reads them on first use (read once per
// process, copied in).
void PrepareProgramWithMethods(Program& p);

// The shared platform of the programs the targets make.
SilentPlatform& Silent();

}  // namespace vexal::fuzz

namespace vexal::fuzz {

// A data file's loader as start-up calls it: the file opened, then read.
using DataFileLoader = void (*)(Suite&, DelimitedReader&);

// Writes the input as the data file `name` of the scratch folder, prepares a
// fresh program up to `stage` and runs the loader on the file, as start-up
// does. Odd-sized inputs run in debug mode, so the row listings are read too.
void LoadDataFile(Program& p, const uint8_t* data, std::size_t size, const std::string& name, Before stage,
                  DataFileLoader loader);

}  // namespace vexal::fuzz
