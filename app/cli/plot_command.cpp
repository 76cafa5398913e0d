// plot: the chart written by the plot module, loaded here and only here.
#include <dlfcn.h>

#include "calc/request.h"
#include "cli_commands.h"
#include "cli_plot_link.h"
#include "module_path.h"

namespace vexal::cli {
namespace {

// The module's function, or none with the reason written. The module stays
// loaded until the program ends.
WritePlotFunction LoadModule(CommandRun& run) {
  const std::string path = ModulePath(run.p.platform.ExecutablePath(), kPlotModuleFile);
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* function = module != nullptr ? ::dlsym(module, kWritePlotSymbol) : nullptr;
  if (function == nullptr) {
    const char* reason = ::dlerror();
    run.err << "vexal-cli: the plot module " << path
            << " could not be loaded: " << (reason != nullptr ? reason : "no reason given") << "\n";
    return nullptr;
  }
  return reinterpret_cast<WritePlotFunction>(function);
}

}  // namespace

bool RunPlot(CommandRun& run, const PlotOptions& own) {
  const std::optional<Compound> absorber = ReadAbsorber(run, own.absorber);
  if (!absorber) return false;
  PlotRequest request{&run.p, &*absorber, own.fromKeV, own.toKeV, {}, 0.0f, own.outPath};
  if (const std::optional<EmitterLine>& line = own.line) {
    request.lineEnergy = VexalLineEnergy(run.p, line->emitter, line->line);
    if (run.p.ErrorFlag) return false;
    request.lineName = line->emitter + " " + line->line;
  }
  const WritePlotFunction write = LoadModule(run);
  if (write == nullptr) return false;
  std::string error;
  if (!write(request, error)) {
    if (!error.empty()) run.err << "vexal-cli: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace vexal::cli
