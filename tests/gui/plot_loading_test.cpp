// The main window's View menu loads the plot window's module as the program
// does (QLibrary, beside the executable or in the installed library folder)
// and tells the window of each calculation; without the module it says why
// and everything else goes on. Neither the program nor the module loads
// xraylib: the references are the library's own tables.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>

#include "window_fixture.h"

using namespace vexal;
using namespace vexal::testing;

namespace {

void Calculate(WindowFixture& f, const QString& element, const QString& line, const QString& absorber) {
  f.element()->setEditText(element);
  f.xray()->setEditText(line);
  f.absorber()->setEditText(absorber);
  QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
}

QList<QWidget*> PlotWindows() {
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "FormPLOT") windows << w;
  return windows;
}

// Whether a shared library whose file name contains `name` is loaded into this process.
bool LoadedLibrary(const std::string& name) { return ReadFile("/proc/self/maps").find(name) != std::string::npos; }

QString LabelText(QWidget* window, const char* name) {
  return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

}  // namespace

class PlotLoadingTest : public QObject {
  Q_OBJECT

 private slots:

  void theViewMenuSitsBetweenOutputAndHelp() {
    WindowFixture f;
    QVERIFY(f.Start());
    QStringList menus;
    for (QAction* menu : f.window->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, QStringList({"&File", "&Method", "&Output", "&View", "&Help"}));
    const QList<QAction*> view = f.window->menuBar()->actions()[3]->menu()->actions();
    QCOMPARE(view, QList<QAction*>{f.menu("menuViewMacPlot")});
    QCOMPARE(view[0]->text(), QString::fromUtf8("MAC &Plot\u2026"));
  }

  void withoutTheModuleTheMenuSaysWhyAndTheRestWorks() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.menu("menuViewMacPlot")->trigger();
    const std::string module = f.folder.ProgramPath() + "vexal-plot.so";
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
    const QString message = QString::fromStdString(f.platform.Lines()[0]);
    QVERIFY2(message.startsWith(QString::fromStdString("Warning: MAC Plot: The MAC plot window could not be loaded from " +
                                                       module + ":\n")),
             qPrintable(message));
    QVERIFY2(message.contains("No such file or directory"), qPrintable(message));
    QVERIFY(PlotWindows().isEmpty());
    // The program itself brings no Qt Charts: it comes with the module.
    QVERIFY(!LoadedLibrary("libQt6Charts"));
    QVERIFY(!LoadedLibrary("libxrl"));

    Calculate(f, "Fe", "ka", "Fe");
    QCOMPARE(f.row(1)[3], "   6.4039");
  }

  void theMenuLoadsTheModuleAndTheWindowFollowsTheCalculations_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("module");
    QTest::newRow("a build: beside the executable") << "vexal" << "vexal-plot.so";
    QTest::newRow("installed: in lib/vexal/modules") << "bin/vexal" << "lib/vexal/modules/vexal-plot.so";
  }
  void theMenuLoadsTheModuleAndTheWindowFollowsTheCalculations() {
    QFETCH(QString, executable);
    QFETCH(QString, module);
    WindowFixture f;
    QVERIFY(f.Start());
    const std::filesystem::path modulePath = f.folder.path() / module.toStdString();
    std::filesystem::create_directories(modulePath.parent_path());
    std::filesystem::copy_file(VEXAL_PLOT_MODULE, modulePath);
    f.platform.executablePath = f.folder.ProgramPath() + executable.toStdString();

    Calculate(f, "Fe", "ka", "Fe");
    f.menu("menuViewMacPlot")->trigger();
    QVERIFY(LoadedLibrary(modulePath.string()) && LoadedLibrary("libQt6Charts"));
    QVERIFY(!LoadedLibrary("libxrl"));
    QVERIFY2(f.platform.messages.empty(), f.platform.messages.empty() ? "" : f.platform.Lines()[0].c_str());
    QCOMPARE(PlotWindows().size(), 1);
    QWidget* plot = PlotWindows()[0];
    QVERIFY(plot->isVisible());
    QCOMPARE(plot->windowTitle(), "Vexal MAC Plot");
    // It shows the calculation made before it opened...
    QCOMPARE(plot->findChild<QLineEdit*>("TextAbsorber")->text(), "Fe");
    QCOMPARE(LabelText(plot, "LabelLine"), "Fe ka 6.404 keV");
    // ...and each one after.
    Calculate(f, "Si", "ka", "Si");
    QCOMPARE(plot->findChild<QLineEdit*>("TextAbsorber")->text(), "Si");
    QCOMPARE(LabelText(plot, "LabelLine"), "Si ka 1.740 keV");
    // A refused request leaves it as it was.
    Calculate(f, "Xx", "ka", "Fe");
    QCOMPARE(LabelText(plot, "LabelLine"), "Si ka 1.740 keV");
    // The menu brings the same window back.
    plot->hide();
    f.menu("menuViewMacPlot")->trigger();
    QCOMPARE(PlotWindows(), QList<QWidget*>{plot});
    QVERIFY(plot->isVisible());
    // F1 in it opens the help at its own topic, through the main window's viewer.
    plot->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(plot));
    QTest::keyClick(plot->findChild<QLineEdit*>("TextAbsorber"), Qt::Key_F1);
    QCOMPARE(f.platform.helpRequests.size(), std::size_t{1});
    QCOMPARE(f.platform.helpRequests[0].first, f.folder.ProgramPath() + "TESSERIN.html");
    QCOMPARE(f.platform.helpRequests[0].second, int16_t{7120});
  }
};

QTEST_MAIN(PlotLoadingTest)
#include "plot_loading_test.moc"
