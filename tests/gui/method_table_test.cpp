// Every front end names the methods as the method table does: the Method
// menu, the command line's --method keys and JSON, the plot's legend (every
// row, then the references' band) and its CSV header.
#include <QAction>
#include <QLegendMarker>
#include <QTest>

#include <sstream>
#include <string>

#include "calc/main_form.h"
#include "cli.h"
#include "core/absorb/methods.h"
#include "mac_chart.h"
#include "plot_csv.h"
#include "test_paths.h"
#include "window_fixture.h"

using vexal::kMethods;

// Checks the menu, the command line and the plot against one shared method table. Each slot builds
// its own window, streams or chart, so the slots share no state and can run in any order.
// Expectations built in loops follow the table when a row changes, while those spelled out as
// literals have to be edited by hand along with it.
class MethodTableTest : public QObject {
  Q_OBJECT

 private slots:
  void theMethodMenuShowsEachMethodsCaptionInOrder() {
    vexal::testing::WindowFixture f;
    QVERIFY(f.Start());
    const char* items[] = {"menuMethodMcMasterMACs", "menuMethodMAC30MACs", "menuMethodJTAMACs"};
    // A failed QCOMPARE returns from the slot, so the loop below runs only when there is one
    // action name for each calculator method. A method added there fails here until its action's
    // object name is listed.
    QCOMPARE(std::size(items), vexal::kCalculatorMethods.size());
    for (std::size_t i = 0; i < std::size(items); ++i)
      QCOMPARE(f.menu(items[i])->text().toStdString(), std::string(vexal::kMethodMenuCaptions[i]));
  }

  void theCommandLineTakesEachKeyAndWritesIt() {
    for (const vexal::MethodInfo& method : kMethods) {
      const std::string key(method.key);
      // Declared inside the loop so that each key's run gets a fresh copy of the data files.
      vexal::testing::ScratchFolder folder;
      std::ostringstream out, err;
      const int status = vexal::cli::RunCli({"--program-folder", folder.CopyFilesOf(vexal::testing::DataPath()),
                                             "--method", key, "energy", "Fe", "6.4", "--format", "json"},
                                            out, err);
      QCOMPARE(status, 0);
      // The closing quote makes the key match whole, not as the start of a longer one; the match
      // also depends on the single space after the colon.
      QVERIFY2(out.str().find("\"method\": \"" + key + "\"") != std::string::npos, out.str().c_str());
    }
    std::ostringstream help, none;
    QCOMPARE(vexal::cli::RunCli({"--help"}, help, none), 0);
    for (const vexal::MethodInfo& method : kMethods) {
      const std::string row = "  " + std::string(method.key);
      QVERIFY2(help.str().find(row) != std::string::npos, row.c_str());
      QVERIFY2(help.str().find(std::string(method.citation)) != std::string::npos, row.c_str());
    }
    // Keys are padded to ten columns after a two-space indent ("mcmaster" and 2 spaces, "mac30"
    // and 5), so a citation line is indented by 12.
    const std::string methods =
        "Methods and references:\n"
        "  mcmaster  McMaster, 1 to 1000 keV, the total with its photo, coherent and incoherent parts, from "
        "ABSORB.DAT\n"
        "            McMaster, Kerr Del Grande, Mallett and Hubbell, UCRL-50174 Section II Rev. 1 (1969)\n"
        "  mac30     MAC30, .1 to 30 keV, the total alone, from LINES2.DAT\n";
    const std::string elam =
        "  elam      Elam (reference), .0999 to 800.03 keV, the total with its photo, coherent and incoherent parts, "
        "from ELAM.DAT\n"
        "            Elam, Ravel and Sieber, Radiat. Phys. Chem. 63 (2002) 121-128\n";
    QVERIFY2(help.str().find(elam) != std::string::npos, help.str().c_str());
    // At 11 characters this key overruns the ten-column padding, so a single space separates it
    // from the name.
    const std::string recommended =
        "  recommended Recommended (not in the Method menu), .00101 to 966.28 keV, the total alone, from LINES2.DAT, "
        "CHANTLER.DAT, ELAM.DAT and HENKE.DAT\n";
    QVERIFY2(help.str().find(recommended) != std::string::npos, help.str().c_str());
    QVERIFY2(help.str().find(methods) != std::string::npos, help.str().c_str());
  }

  void thePlotsLegendAndCsvHeaderFollowTheTable() {
    const vexal::plot::MacChart chart;
    QStringList legend, names;
    std::string header = "energy_keV";
    for (const vexal::MethodInfo& method : kMethods) {
      legend << chart.CurveLegendEntry(static_cast<int>(Index(method.method)))->label();
      names << QString::fromStdString(std::string(method.name));
      header += "," + std::string(method.key) + "_cm2g";
    }
    QCOMPARE(legend, names);
    QCOMPARE(chart.BandLegendEntry()->label(), "References' band");
    QCOMPARE(vexal::plot::PlotCsvHeader(), header);
    // The header built above would change along with the table; this literal also pins the column
    // names and their order.
    QCOMPARE(vexal::plot::PlotCsvHeader(), std::string("energy_keV,mcmaster_cm2g,mac30_cm2g,macjta_cm2g,chantler_cm2g,"
                                                       "elam_cm2g,henke_cm2g,recommended_cm2g"));
  }
};

QTEST_MAIN(MethodTableTest)
#include "method_table_test.moc"
