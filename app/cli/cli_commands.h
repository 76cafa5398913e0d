// The commands' runs: startup, mac and range, and those made for scripts
// (energy, compare, table and plot), which write their results alone to
// standard output. Each runs on a started program with its own options.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_output.h"
#include "core/absorb/compound.h"
#include "core/absorb/compound_mac.h"
#include "program.h"

namespace vexal::cli {

struct CommandRun {
  Program& p;
  const SharedOptions& shared;
  std::ostream& out;
  std::ostream& err;
  std::istream& in;  // read by energy for "-"
  Notes notes{err};
  // A usage error found while the command ran (a line of standard input that
  // holds no energy); written after the command's log.
  std::string usageError;
};

// Each returns false when the command failed with its message written: its
// own, or that of a procedure of the library, whose ErrorFlag it reads once,
// where it calls the procedure. The core's values (MethodMac, Loaded) carry
// their own reasons and set no flag.
// startup: nothing beyond the start-up, which runs before every command.
bool RunStartupCommand(CommandRun& run, const NoOptions& own);
bool RunMac(CommandRun& run, const LineRequest& own);
bool RunRange(CommandRun& run, const LineRequest& own);
bool RunEnergy(CommandRun& run, const EnergyOptions& own);
bool RunCompare(CommandRun& run, const LineRequest& own);
bool RunTable(CommandRun& run, const TableOptions& own);
bool RunPlot(CommandRun& run, const PlotOptions& own);

// The compound by the method the command asks for, its data file read first
// (PrepareCompound); none where the file cannot be read, a reference's too,
// its reason shown by the reader or, for a reference, in the log: a method
// asked for by name that cannot give a value for want of its file is a
// failure, not a table of empty fields.
std::optional<CompoundMethod> PrepareAskedFor(CommandRun& run, const Compound& absorber, MacMethod method);

// The absorber `text` names, with the parser's notes on how it was read
// written as notes; or none with the reason written:
// vexal-cli: the absorber "Fe2OXx": Unknown element symbol "Xx" at position 5
std::optional<Compound> ReadAbsorber(CommandRun& run, const std::string& text);

}  // namespace vexal::cli
