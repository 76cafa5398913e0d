/*
 * Sets the paths first, because the crystal and element readers open files named by them, then
 * loads each method's tables and checks for errors once at the end.
 */
#include "bench_program.h"

#include <stdexcept>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "core/misc/delimited_reader.h"
#include "element/element_file.h"
#include "init/crystals.h"

namespace vexal::bench {

std::unique_ptr<Program> LoadedProgram(NullPlatform& platform) {
  auto p = std::make_unique<Program>(platform);
  SetProgramPath(p->files, std::string(VEXAL_DATA_DIR) + "/");
  SetXrayLineSymbols(p->elements);
  DelimitedReader crystals = DelimitedReader::Open(p->files.CrystalsFile);
  InitCrystals(*p, crystals);
  DelimitedReader elements = DelimitedReader::Open(p->files.ElementsFile);
  InitElements(*p, elements);
  auto& c = p->calc;
  AbsorbLoadLINES2DataFile(*p, c.Mac30Emission, c.Mac30Edges);
  c.Mac30DataLoaded = true;
  AbsorbLoadLINESDataFile(*p, c.JtaEmission, c.JtaEdges);
  c.JtaDataLoaded = true;
  float photo, coherent, incoherent, total;
  // The four results are discarded; the call is made for its file read, which would otherwise land
  // in a timed loop.
  AbsorbGetMAC(*p, 26, 6.4f, photo, coherent, incoherent, total);  // reads ABSORB.DAT
  // NullPlatform shows no message boxes, so a failed load surfaces only through this flag.
  if (p->ErrorFlag) throw std::runtime_error("the shipped program folder does not load");
  return p;
}

}  // namespace vexal::bench
