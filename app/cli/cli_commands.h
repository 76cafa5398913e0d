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

// The absorber `text` names, with the parser's notes on how it was read
// written as notes; or none with the reason written:
// vexal-cli: the absorber "Fe2OXx": Unknown element symbol "Xx" at position 5
std::optional<Compound> ReadAbsorber(CommandRun& run, const std::string& text);

}  // namespace vexal::cli
