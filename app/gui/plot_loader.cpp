#include "plot_loader.h"

#include <QLibrary>

#include "module_path.h"
#include "qt_platform.h"

namespace vexal::gui {
namespace {

constexpr char kLoadFailureTitle[] = "MAC Plot";

}  // namespace

PlotWindowLink* LoadPlotWindow(Program& program, QtPlatform& platform, QWidget* parent) {
  const QString path = QString::fromStdString(ModulePath(platform.ExecutablePath(), kPlotModuleFile));
  // Every symbol bound now, so that a module that does not fit fails here, with
  // its reason, and not in the middle of drawing. The library is never
  // unloaded: the window's code stays in use until the program ends.
  QLibrary module(path);
  module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  auto create = reinterpret_cast<CreatePlotWindowFunction>(module.resolve(kCreatePlotWindowSymbol));
  if (create == nullptr) {
    platform.ShowMessage("The MAC plot window could not be loaded from " + path.toStdString() + ":\n" +
                             module.errorString().toStdString(),
                         kLoadFailureTitle, Icon::Warning, Buttons::Ok);
    return nullptr;
  }
  return create(program, parent);
}

}  // namespace vexal::gui
