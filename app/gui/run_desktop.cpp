#include "run_desktop.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "control_style.h"
#include "form_main.h"
#include "init/program_folder.h"
#include "init/program_info.h"
#include "program.h"
#include "qt_platform.h"
#include "single_instance.h"

namespace vexal::gui {

int RunDesktop(int& argc, char** argv, const std::function<void(FormMain&)>& beforeShow) {
  QApplication app(argc, argv);
  QApplication::setStyle(ProgramStyle());
  QApplication::setApplicationName(QStringLiteral("vexal"));
  QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersionText));
  QApplication::setDesktopFileName(QStringLiteral("vexal"));

  QtPlatform platform;
  auto program = std::make_unique<Program>(platform);
  // The program folder: --program-folder, VEXAL_PROGRAM_FOLDER, this program's
  // folder or the per-user one. Qt has taken its own options out of argv.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  program->files.ProgramFolder =
      ChooseProgramFolder(ReadProgramFolderFacts(ProgramFolderOption(arguments), platform.ExecutablePath()));
  FormMain window(*program, platform);

  const QString executable = QFileInfo(QString::fromStdString(platform.ExecutablePath())).completeBaseName();
  const LockFileChoice lock = LockFilePath(executable);
  // Where the lock goes instead of XDG_RUNTIME_DIR is worth a line on the
  // terminal, not a box: the program starts all the same.
  if (!lock.note.isEmpty() && !lock.path.isEmpty())
    std::fprintf(stderr, "%s: %s: the lock is kept in %s instead\n", executable.toLocal8Bit().constData(),
                 lock.note.toLocal8Bit().constData(), QFileInfo(lock.path).absolutePath().toLocal8Bit().constData());
  if (lock.path.isEmpty()) {
    platform.ShowMessage(lock.problem.toStdString(), "VEXAL", Icon::Critical, Buttons::Ok);
    return 1;
  }
  if (!window.Load(lock.path)) return 1;
  if (beforeShow) beforeShow(window);
  window.show();
  return QApplication::exec();
}

}  // namespace vexal::gui
