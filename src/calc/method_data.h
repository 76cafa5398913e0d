// The data files of the three MAC methods and of the references, each read
// once on first use and kept for the whole run, and the compounds' models
// built on them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/absorb/compound_mac.h"

namespace vexal {

struct Program;

// Reads the data file of `method` unless it has been read: ABSORB.DAT for
// McMaster, LINES2.DAT for MAC30, LINES.DAT for MACJTA. ErrorFlag and the
// reader's message when it cannot be read; a later call tries again. A
// reference's file (its row's dataFile) is tried once: when it cannot be read
// the reason goes to the log, ErrorFlag stays clear and the reference gives
// no value, "The Chantler data file could not be read".
void VexalLoadMethodData(Program& p, MacMethod method);

// Every element's edges from EDGES.DAT, read on first use and kept; throws
// InputError, naming the file and line, when it cannot be read.
const EdgeTable& VexalEdgeTable(Program& p);

// The tables of the program as the core takes them: the element tables and
// each method's tables that have been read.
MethodTables LoadedMethodTables(const Program& p);

// Reads the data file of `method` unless it has been read or no constituent
// of the compound needs it; false, with ErrorFlag and the reader's message,
// when it cannot be read.
bool ReadMethodDataFor(Program& p, const Compound& c, MacMethod method);

// The compound by `method`, its data file read first unless it has been or
// no constituent needs it; none, with ErrorFlag and the reader's message,
// when it cannot be read. The element tables must have been read.
std::optional<CompoundMethod> PrepareCompound(Program& p, const Compound& c, MacMethod method);

// Whether the tables of `method` are read, or the compound needs none of them:
// false where its data file could not be read (a reference's, whose reason
// is in the log), so that the method has no value at any energy.
bool MethodDataRead(const Program& p, const Compound& c, MacMethod method);

// The compound's MAC by `method` at `energyKeV`, as CompoundMethod gives it.
// The method's data file is read on first use as for the main window's
// request; when it cannot be read, ErrorFlag is set, the reader's message
// shown and the reason is "The MAC30 data file could not be read". A "no
// value" leaves ErrorFlag clear and writes nothing to the log, in debug mode
// too. Each call prepares the compound anew: for many energies use
// PrepareCompound.
MethodMac CompoundGetMAC(Program& p, const Compound& c, MacMethod method, float energyKeV);

}  // namespace vexal
