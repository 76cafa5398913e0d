#include "plot_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "qt_platform.h"

namespace vexal::gui {
namespace {

constexpr char kLoadFailureTitle[] = "MAC Plot";

// Where the module may be: beside the executable (a build), then in the
// installed program's library folder. The first one that exists, else the first.
QString ModulePath(const QString& executable) {
  const QDir folder = QFileInfo(executable).absoluteDir();
  const QString candidates[] = {
      folder.filePath(QLatin1String(kPlotModuleFile)),
      QDir::cleanPath(folder.filePath(QLatin1String(kInstalledPlotModuleFolder)) + QLatin1Char('/') +
                      QLatin1String(kPlotModuleFile)),
  };
  for (const QString& path : candidates)
    if (QFileInfo::exists(path)) return path;
  return candidates[0];
}

}  // namespace

PlotWindowLink* LoadPlotWindow(Program& p, QtPlatform& platform, QWidget* parent) {
  const QString path = ModulePath(QString::fromStdString(platform.ExecutablePath()));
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
  return create(p, parent);
}

}  // namespace vexal::gui
