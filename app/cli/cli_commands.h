// The commands made for scripts: energy, compare, table and plot. Each runs
// on a started program and writes its results alone to standard output.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli_options.h"
#include "cli_output.h"
#include "core/absorb/compound.h"
#include "core/absorb/compound_mac.h"
#include "energy_input.h"
#include "program.h"

namespace vexal::cli {

struct CommandRun {
  Program& p;
  const Options& o;
  std::ostream& out;
  std::ostream& err;
  Notes notes{err};
};

// Each returns false when the command failed with its message written: its
// own, or that of a procedure of the library, whose ErrorFlag it reads once,
// where it calls the procedure. The core's values (MethodMac, Loaded) carry
// their own reasons and set no flag.
bool RunEnergy(CommandRun& run, EnergyStream& energies);
bool RunCompare(CommandRun& run);
bool RunTable(CommandRun& run);
bool RunPlot(CommandRun& run);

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
