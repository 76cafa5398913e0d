// vexal: the desktop calculator of X-ray mass absorption coefficients.
#include <QApplication>
#include <QFileInfo>
#include <memory>
#include <string>
#include <vector>

#include "control_style.h"
#include "font_warm_up.h"
#include "form_main.h"
#include "init/program_folder.h"
#include "init/program_info.h"
#include "program.h"
#include "qt_platform.h"
#include "single_instance.h"

int main(int argc, char** argv) {
  vexal::gui::FontWarmUp fonts;
  QApplication app(argc, argv);
  QApplication::setStyle(vexal::gui::ProgramStyle());
  QApplication::setApplicationName(QStringLiteral("vexal"));
  QApplication::setApplicationVersion(QString::fromLatin1(vexal::kProgramVersionText));
  QApplication::setDesktopFileName(QStringLiteral("vexal"));

  vexal::gui::QtPlatform platform;
  fonts.Wait();
  auto program = std::make_unique<vexal::Program>(platform);
  // The program folder: --program-folder, VEXAL_PROGRAM_FOLDER, this program's
  // folder or the per-user one. Qt has taken its own options out of argv.
  const std::vector<std::string> args(argv + 1, argv + argc);
  program->files.ProgramFolder = vexal::ChooseProgramFolder(
      vexal::ReadProgramFolderFacts(vexal::ProgramFolderOption(args), platform.ExecutablePath()));
  vexal::gui::FormMain window(*program, platform);
  if (QApplication::arguments().contains(QStringLiteral("--quit-after-first-paint"))) window.QuitAfterFirstPaint();

  const QString executable = QFileInfo(QString::fromStdString(platform.ExecutablePath())).completeBaseName();
  const vexal::gui::LockFileChoice lock = vexal::gui::LockFilePath(executable);
  if (lock.path.isEmpty()) {
    platform.ShowMessage(lock.problem.toStdString(), "VEXAL", vexal::Icon::Critical, vexal::Buttons::Ok);
    return 1;
  }
  if (!window.Load(lock.path)) return 1;
  window.show();
  return QApplication::exec();
}
