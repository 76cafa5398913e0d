// The main window driven as a user drives it: the real widgets under the
// offscreen platform, the dialogs and message boxes answered by the
// recording platform, and what a user reads checked: the boxes, the grid,
// the log, the check marks and the files written.
#include <QApplication>
#include <QAbstractItemView>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTextBrowser>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "form_about.h"
#include "window_fixture.h"

using namespace vexal;
using namespace vexal::testing;

namespace {

// The same row is checked in two places: these 72 characters are a line of the log and also the
// eight grid cells joined, nine characters each. The line ends are left out because logLines()
// gives lines without them.
const std::string kHeadingLine = "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total";
const std::string kFeKaFeLine = "       Fe       ka       Fe   6.4039 6.83e+01 2.01e+00 6.32e-02 7.03e+01";
const std::string kFeKaFeRecommended = "Recommended: 70.47 cm\u00b2/g \u00b1 11 % (MAC30 and the references)";

// The help window, when one is open.
QWidget* HelpWindow() {
  // Hidden windows are passed over, so nullptr also means that a help window opened earlier has
  // been closed. The tests use it in that sense after sending the closing keys.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
  return nullptr;
}

QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  for (const auto& t : texts) list << QString::fromStdString(t);
  return list;
}

// Selecting the old text first makes the first key replace it. Real key events are sent, so the
// box reacts as it does to a user's typing.
void Type(QComboBox* combo, const QString& text) {
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), text);
}

// The order matters: typing a known element sets the line box to that element's default line, so
// the line has to be typed after the element or it would be overwritten.
void Request(WindowFixture& f, const QString& element, const QString& line, const QString& absorber) {
  Type(f.element(), element);
  Type(f.xray(), line);
  Type(f.absorber(), absorber);
}

// The contrast ratio of two colours by their relative luminance (WCAG 2):
// 1 for equal colours, 21 for black on white; 4.5 is enough for body text.
double Contrast(const QColor& a, const QColor& b) {
  // For the grey 192 used here, 192 / 255 = 0.753 becomes a luminance of about 0.527. Black on it
  // gives 0.577 / 0.05, about 11.5. The light text of DarkPalette has a luminance of about 0.854
  // and gives 0.904 / 0.577, about 1.6, far below 4.5.
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top whichever argument it is, so the order of the arguments does
  // not matter and the result is never below 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop's palette, as a dark GTK theme gives it: light text on dark grey.
QPalette DarkPalette() {
  QPalette dark;
  const QColor text(238, 238, 236);
  for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                     {QPalette::Base, QColor(45, 45, 45)},
                                     {QPalette::Button, QColor(60, 60, 60)},
                                     {QPalette::WindowText, text},
                                     {QPalette::Text, text},
                                     {QPalette::ButtonText, text}})
    dark.setColor(role, colour);
  return dark;
}

// Sets the application's palette for the life of the object.
struct ScopedPalette {
  // The old palette is saved in the initialiser list, before the body replaces it. Declare the
  // object before the window: the window is then built under the new palette and is gone before
  // the old one returns.
  explicit ScopedPalette(const QPalette& palette) : before(QApplication::palette()) { QApplication::setPalette(palette); }
  ~ScopedPalette() { QApplication::setPalette(before); }
  QPalette before;
};

}  // namespace

// Every test starts from a WindowFixture of its own, with its own folder and its own recording
// platform. Most tests call tick() before they read the log, since logged lines appear there only
// at a tick.
class FormMainTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithTheShippedDefaults() {
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(f.window->StartupComplete());
    QCOMPARE(f.element()->currentText(), "Mg");
    QCOMPARE(f.xray()->currentText(), "ka");
    QCOMPARE(f.absorber()->currentText(), "Fe");
    QCOMPARE(f.keV()->text(), " 20");
    QCOMPARE(f.element()->count(), 100);
    QCOMPARE(f.xray()->count(), 6);
    QVERIFY(f.menu("menuMethodMcMasterMACs")->isChecked());
    QVERIFY(!f.menu("menuMethodMAC30MACs")->isChecked());
    QVERIFY(!f.menu("menuOutputDebugMode")->isChecked());
    QVERIFY(!f.menu("menuOutputSaveToDiskLog")->isChecked());
    // The headings carry their padding to nine characters, the same as in the log's heading line.
    QCOMPARE(ToQt(f.row(0)), QStringList({"  Element", "    X-ray", "   Absorb", "   Energy", "    Photo",
                                          "  Elastic", "  Inelast", "    Total"}));
    // A result row that has not been filled reads as eight empty strings; other tests use the same
    // comparison to show that no request was made.
    QCOMPARE(ToQt(f.row(1)), QStringList(8, QString()));
    QVERIFY(f.platform.messages.empty());
    QCOMPARE(f.window->HelpContext(), 7100);
    // The welcome lines wait for the first tick.
    QVERIFY(f.log()->toPlainText().isEmpty());
    f.tick();
    QVERIFY(f.log()->toPlainText().startsWith("Welcome to vexal, Tesserin (64 Bit for Linux, Enterprise Edition) v.  6.09\n"));
  }

  void layoutFollowsTheWindow() {
    WindowFixture f;
    QVERIFY(f.Start());
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());  // fixed border
    const QWidget* inside = f.window->centralWidget();
    QCOMPARE(f.log()->x(), 0);
    QCOMPARE(f.log()->width(), inside->width());
    QCOMPARE(f.log()->y() + f.log()->height(), inside->height());
    QCOMPARE(f.grid()->width(), inside->width());
    // Equal columns, the last one taking what the division leaves, up to the
    // grid's right edge: no empty strip.
    for (int c = 1; c < 7; ++c) QCOMPARE(f.grid()->columnWidth(c), f.grid()->columnWidth(0));
    // The width is divided by eight in whole pixels, so at most 7 are left over. A width of 805
    // would give seven columns of 100 and a last one of 105.
    QVERIFY(f.grid()->columnWidth(7) - f.grid()->columnWidth(0) < 8);
    QVERIFY(f.grid()->columnWidth(7) >= f.grid()->columnWidth(0));
    QCOMPARE(f.grid()->columnViewportPosition(7) + f.grid()->columnWidth(7), f.grid()->viewport()->width());
    QCOMPARE(f.grid()->rowHeight(0), f.grid()->height() / 2);
  }

  // The grey design labels and the grid's heading row keep dark text on a
  // dark desktop too; the boxes, the grid's result row and the log follow the
  // desktop's palette.
  void textOnTheFixedGreyStaysReadable_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
  }
  void textOnTheFixedGreyStaysReadable() {
    QFETCH(bool, dark);
    // The light case sets the style's standard palette instead of keeping the current one, so the
    // result does not depend on the theme of the machine running the test.
    const ScopedPalette desktop(dark ? DarkPalette() : QApplication::style()->standardPalette());
    WindowFixture f;
    QVERIFY(f.Start());
    const QColor grey(192, 192, 192);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
      const QLabel* label = f.window->findChild<QLabel*>(name);
      // A label paints its background colour only with autoFillBackground set. Without it the
      // palette could say grey while the user saw the window's colour.
      QVERIFY(label->autoFillBackground());
      QCOMPARE(label->palette().color(label->backgroundRole()), grey);
      QVERIFY2(Contrast(label->palette().color(label->foregroundRole()), grey) >= 4.5, name);
    }
    for (int column = 0; column < 8; ++column) {
      const QTableWidgetItem* heading = f.grid()->item(0, column);
      QCOMPARE(heading->background().color(), grey);
      QVERIFY2(Contrast(heading->foreground().color(), grey) >= 4.5, qPrintable(heading->text()));
      // An item without colour data of its own is drawn in the grid's palette, which is how the
      // result row follows the desktop.
      QVERIFY(!f.grid()->item(1, column)->data(Qt::ForegroundRole).isValid());
      QVERIFY(!f.grid()->item(1, column)->data(Qt::BackgroundRole).isValid());
    }
    const QPalette& palette = QApplication::palette();
    // The list names its type because the four widgets are pointers to different classes, from
    // which no common type would be deduced.
    for (QWidget* followsTheDesktop : std::initializer_list<QWidget*>{f.grid(), f.log(), f.keV(), f.element()}) {
      QCOMPARE(followsTheDesktop->palette().color(QPalette::Base), palette.color(QPalette::Base));
      QCOMPARE(followsTheDesktop->palette().color(QPalette::Text), palette.color(QPalette::Text));
    }
  }

  void calculateMacFillsTheGridAndTheLog() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.tick();
    Request(f, "Fe", "ka", "Fe");
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    // The grid is checked before the tick: the click fills it at once, while the log lines still
    // wait.
    QCOMPARE(QString::fromStdString(f.row(1)[0] + f.row(1)[1] + f.row(1)[2] + f.row(1)[3] + f.row(1)[4] + f.row(1)[5] +
                                    f.row(1)[6] + f.row(1)[7]),
             QString::fromStdString(kFeKaFeLine));
    f.tick();
    const auto lines = f.logLines();
    // The log ends with an empty line at size() - 1, so the three new lines are counted back from
    // there: recommended value, result, heading.
    QCOMPARE(lines.at(lines.size() - 4), kHeadingLine);
    QCOMPARE(lines.at(lines.size() - 3), kFeKaFeLine);
    QCOMPARE(kFeKaFeLine.size(), std::size_t{72});
    QCOMPARE(lines.at(lines.size() - 2), kFeKaFeRecommended);
    QVERIFY(f.platform.messages.empty());
  }

  void noValueLeavesTheGridCellsEmptyAndSaysWhy() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.tick();
    Request(f, "O", "ka", "Fe");
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    // The cells may hold padding, so they are trimmed before they are compared with an empty
    // string.
    for (int c = 4; c < 8; ++c) QCOMPARE(QString::fromStdString(f.row(1)[c]).trimmed(), QString());
    f.tick();
    const auto lines = f.logLines();
    // The note advises no method: none agrees with the measured value within its 3 %.
    QCOMPARE(lines.at(lines.size() - 6), kHeadingLine);
    // The first four columns take 36 characters and the four without a value are 36 blanks, so the
    // row keeps its full width of 72. An energy below 1 is written without a leading zero.
    QCOMPARE(lines.at(lines.size() - 5), "        O       ka       Fe    .5249" + std::string(36, ' '));
    QCOMPARE(lines.at(lines.size() - 4),
             "McMaster has no value below 1 keV (O ka, .5249 keV): no other method agrees with the recommended value "
             "here");
    QCOMPARE(lines.at(lines.size() - 3), "Measured: 3630 cm\u00b2/g (Bastin & Heijligers 1985-1989, literature)");
    QCOMPARE(lines.at(lines.size() - 2),
             "Recommended: 3630 cm\u00b2/g \u00b1 3 % (literature, Bastin & Heijligers 1985-1989)");
    QVERIFY(f.platform.messages.empty());
  }

  void enterInABoxCalculatesTheMac_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    // Four boxes with two keys each give eight runs. Qt tells the main Return key from the
    // keypad's Enter, so a handler that knows only one of them fails half the rows.
    for (const char* box : {"ComboElement", "ComboXRay", "ComboAbsorber", "TextKeV"}) {
      QTest::addRow("Return in %s", box) << box << int(Qt::Key_Return);
      QTest::addRow("keypad Enter in %s", box) << box << int(Qt::Key_Enter);
    }
  }
  void enterInABoxCalculatesTheMac() {
    QFETCH(QString, box);
    QFETCH(int, key);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    Request(f, "Fe", "ka", "Fe");
    // The three combo boxes are editable, and it is their inner line edit that receives the keys;
    // the energy box is a line edit itself.
    QWidget* edit = box == "TextKeV" ? static_cast<QWidget*>(f.keV())
                                     : f.window->findChild<QComboBox*>(box)->lineEdit();
    edit->setFocus();
    // A real keypad key arrives with KeypadModifier, so a handler that compares modifiers strictly
    // is tested as well.
    QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(QString::fromStdString(f.row(1)[0] + f.row(1)[1] + f.row(1)[2] + f.row(1)[3] + f.row(1)[4] + f.row(1)[5] +
                                    f.row(1)[6] + f.row(1)[7]),
             QString::fromStdString(kFeKaFeLine));
    f.tick();
    QCOMPARE(f.logLines().at(f.logLines().size() - 3), kFeKaFeLine);
  }

  void enterOrSpaceOnAButtonPressesIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (const char* button : {"Command1", "CommandCalculateRange"}) {
      QTest::addRow("Return on %s", button) << button << int(Qt::Key_Return);
      QTest::addRow("keypad Enter on %s", button) << button << int(Qt::Key_Enter);
      QTest::addRow("Space on %s", button) << button << int(Qt::Key_Space);
    }
  }
  void enterOrSpaceOnAButtonPressesIt() {
    QFETCH(QString, button);
    QFETCH(int, key);
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    // The welcome lines must be out before the blocks are counted, or they would be counted as
    // output of the button.
    f.tick();
    Request(f, "Fe", "ka", "Fe");
    const int before = f.log()->blockCount();
    QPushButton* pressed = f.button(button.toLatin1().constData());
    pressed->setFocus();
    QTest::keyClick(pressed, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    f.tick();
    if (button == "Command1") {
      QCOMPARE(f.row(1)[3], "   6.4039");
      QCOMPARE(f.log()->blockCount() - before, 3);  // the two rows and the recommended value
    } else {
      // A range goes to the log only: the result row stays empty although the same request is in
      // the boxes.
      QCOMPARE(ToQt(f.row(1)), QStringList(8, QString()));
      QCOMPARE(f.log()->blockCount() - before, 205);
    }
  }

  // Return in the log starts a new line of the user's notes, not a request.
  void enterInTheLogCalculatesNothing() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    Request(f, "Fe", "ka", "Fe");
    f.log()->setFocus();
    // The boxes hold a request that would succeed, so the row can stay empty only because the key
    // in the log did not start it.
    QTest::keyClick(f.log(), Qt::Key_Return);
    QCOMPARE(ToQt(f.row(1)), QStringList(8, QString()));
  }

  // Symbols are recognised in either case, but what the user typed is neither corrected in the box
  // nor in the grid.
  void symbolsStayAsTyped() {
    WindowFixture f;
    QVERIFY(f.Start());
    Request(f, "fe", "KA", "fe");
    QCOMPARE(f.element()->currentText(), "fe");
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(f.row(1)[0] + f.row(1)[1] + f.row(1)[2]), "       fe       KA       fe");
  }

  void aRefusedRequestChangesNothing_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown element") << "Xx" << "ka"
                                     << "Warning: ElementCheckElement: Element Xx is not a legal element on channel  1 "
                                        "for sample St    0 ";
    QTest::newRow("line kc") << "Fe" << "kc"
                             << "Warning: ElementCheckElement: X-ray kc is not a legal xray line on channel  1 for "
                                "sample St    0 ";
    // Hydrogen and ka are both accepted as symbols; it is the later check, for lines the element
    // can emit, that refuses them. The message therefore has another title and names no channel or
    // sample.
    QTest::newRow("hydrogen") << "H" << "ka"
                              << "Warning: VexalCheckMAC: No x-ray lines are available for emitting element H";
  }
  void aRefusedRequestChangesNothing() {
    QFETCH(QString, element);
    QFETCH(QString, line);
    QFETCH(QString, message);
    WindowFixture f;
    QVERIFY(f.Start());
    // A good request comes first so that the grid and the log hold something: against an empty
    // row, "unchanged" could not be told from "cleared".
    Request(f, "Fe", "ka", "Fe");
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    f.tick();
    const auto rowBefore = f.row(1);
    const QString logBefore = f.log()->toPlainText();

    Request(f, element, line, "Fe");
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    f.tick();
    QCOMPARE(ToQt(f.row(1)), ToQt(rowBefore));
    QCOMPARE(f.log()->toPlainText(), logBefore);
    QCOMPARE(ToQt(f.platform.Lines()), QStringList{message});
  }

  void theLineFollowsTheElement() {
    WindowFixture f;
    QVERIFY(f.Start());
    // Typing something that is no element leaves the line alone.
    f.xray()->setEditText("lb");
    Type(f.element(), "Qq");
    QCOMPARE(f.xray()->currentText(), "lb");
    // " mg " in any case is magnesium: its default line.
    Type(f.element(), " mG ");
    QCOMPARE(f.xray()->currentText(), "ka");
    // Picking another element resets the line to that element's default.
    f.xray()->setEditText("kb");
    // In Qt, setCurrentIndex does not emit activated, which is kept for choices made by the user,
    // so the test emits it itself. The list counts from 0, so gold, element 79, is at index 78.
    f.element()->setCurrentIndex(78);  // Au
    emit f.element()->activated(78);
    QCOMPARE(f.xray()->currentText(), "ma");

    // After a request for Au la, picking Au again keeps the line...
    f.xray()->setEditText("la");
    // The request is what makes the program remember la for gold. Before it, the same pick gave
    // the default line ma.
    QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
    f.element()->setCurrentIndex(78);
    emit f.element()->activated(78);
    QCOMPARE(f.xray()->currentText(), "la");
    // ...unless the line box is empty.
    f.xray()->setEditText("");
    emit f.element()->activated(78);
    QCOMPARE(f.xray()->currentText(), "ma");
  }

  void theElementListOpensAndAPickSetsTheLine() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.xray()->setEditText("kb");
    f.element()->showPopup();
    QVERIFY(f.element()->view()->isVisible());
    QCOMPARE(f.element()->view()->model()->rowCount(), 100);
    const QModelIndex gold = f.element()->view()->model()->index(78, 0);
    f.element()->view()->setCurrentIndex(gold);
    // Return in the open list makes the box emit activated by itself, so this goes through the
    // whole path that the test above shortens by emitting the signal.
    QTest::keyClick(f.element()->view(), Qt::Key_Return);
    QCOMPARE(f.element()->currentText(), "Au");
    QCOMPARE(f.xray()->currentText(), "ma");
  }

  void theMethodMenuKeepsOneMark() {
    WindowFixture f;
    QVERIFY(f.Start());
    const char* items[] = {"menuMethodMcMasterMACs", "menuMethodMAC30MACs", "menuMethodJTAMACs"};
    const auto marks = [&] {
      QList<bool> m;
      for (const char* item : items) m << f.menu(item)->isChecked();
      return m;
    };
    f.menu("menuMethodMAC30MACs")->trigger();
    QCOMPARE(marks(), QList<bool>({false, true, false}));
    QCOMPARE(f.program->calc.MACMethod, int16_t{1});
    // A checkable menu item left to itself would lose its mark when triggered a second time,
    // leaving no method marked.
    f.menu("menuMethodMAC30MACs")->trigger();  // chosen again: stays chosen
    QCOMPARE(marks(), QList<bool>({false, true, false}));
    QCOMPARE(f.program->calc.MACMethod, int16_t{1});
    f.menu("menuMethodJTAMACs")->trigger();
    QCOMPARE(marks(), QList<bool>({false, false, true}));
  }

  void calculateRangeLogsItsTable_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("heading");
    QTest::newRow("McMaster") << "menuMethodMcMasterMACs" << "McMaster MAC +-100 eV Range";
    QTest::newRow("MAC30") << "menuMethodMAC30MACs" << "MAC30 MAC +-100 eV Range";
    QTest::newRow("MACJTA") << "menuMethodJTAMACs" << "JTA MAC +-100 eV Range";
  }
  void calculateRangeLogsItsTable() {
    QFETCH(QString, item);
    QFETCH(QString, heading);
    WindowFixture f;
    QVERIFY(f.Start());
    f.tick();
    // The count is taken after the tick, so the welcome lines are already in it and the difference
    // is the table alone.
    const int before = f.log()->blockCount();
    f.menu(item.toLatin1().constData())->trigger();
    Request(f, "Fe", "ka", "Fe");
    QTest::mouseClick(f.button("CommandCalculateRange"), Qt::LeftButton);
    f.tick();
    const auto lines = f.logLines();
    // The 205 lines are an empty one, the heading, another empty one, 201 energies from -100 to
    // +100 eV, and a closing empty one: 3 + 201 + 1.
    QCOMPARE(f.log()->blockCount() - before, 205);
    // The log's last block is empty, and new text starts in it. With 10 blocks before, that block
    // has index 9, so the table's first line is at before - 1.
    const std::size_t first = static_cast<std::size_t>(before - 1);
    QCOMPARE(lines.at(first), std::string());
    QCOMPARE(QString::fromStdString(lines.at(first + 1)), heading);
    QCOMPARE(lines.at(first + 2), std::string());
    // The energies start at first + 3, so the one in the middle, 100 rows further on, is at first
    // + 103 and is the line's own energy of 6.4039 keV.
    QVERIFY(lines.at(first + 103).starts_with("Energy=  6.40390 Angstrom= "));
    QCOMPARE(lines.at(first + 204), std::string());
    // The hourglass showed during the range, and the arrow is back.
    QCOMPARE(f.platform.busyCount, 1);
    QVERIFY(!f.platform.busy);
  }

  void debugModeAndExtendedFormatToggle() {
    WindowFixture f;
    QVERIFY(f.Start());
    // The setting and the check mark are checked together after each trigger, since the program
    // reads the setting while the user sees only the mark.
    f.menu("menuOutputDebugMode")->trigger();
    QVERIFY(f.program->settings.DebugMode);
    QVERIFY(f.menu("menuOutputDebugMode")->isChecked());
    f.menu("menuOutputExtendedFormat")->trigger();
    QVERIFY(f.program->settings.ExtendedFormat);
    QVERIFY(f.menu("menuOutputExtendedFormat")->isChecked());
    f.menu("menuOutputDebugMode")->trigger();
    QVERIFY(!f.program->settings.DebugMode);
    QVERIFY(!f.menu("menuOutputDebugMode")->isChecked());
  }

  void theEnergyBoxSelectsItsTextOnFocus() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    f.keV()->setFocus(Qt::TabFocusReason);
    // QTRY_COMPARE keeps the event loop running until the text is selected or its time is up, so
    // the selection may also come after the focus event has been handled.
    QTRY_COMPARE(f.keV()->selectedText(), " 20");
  }

  void f1OpensTheHelpAtTheWindowsTopic() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The key goes to the log, not to the window, to show that F1 works from a widget that takes
    // keys itself. The platform only records the request here; realHelp is needed for a real help
    // window.
    QTest::keyClick(f.log(), Qt::Key_F1);
    QCOMPARE(f.platform.helpRequests.size(), std::size_t{1});
    QCOMPARE(f.platform.helpRequests[0].first, f.folder.ProgramPath() + "TESSERIN.html");
    QCOMPARE(f.platform.helpRequests[0].second, int16_t{7100});
  }

  // F1 in the modal About window shows the help modal over it: the help can
  // be read and closed, and OK closes About afterwards.
  void f1InTheAboutWindowShowsTheHelpOverIt() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.platform.realHelp = true;
    QString topic;
    bool aboutBackOnTop = false;
    // The handlers run in order inside the modal loops that trigger() starts: make About active,
    // press F1 in it, read and close the help, then press OK in About.
    AnswerModals({[](QWidget& w) {
                    // F1 is a shortcut of the active window.
                    if (qobject_cast<gui::FormAbout*>(&w) == nullptr) return false;
                    w.activateWindow();
                    // Activation can take a while, so the handler keeps returning false until
                    // About is the active window; F1 sent earlier would not reach its shortcut.
                    return QApplication::activeWindow() == &w;
                  },
                  [](QWidget& w) {
                    QTest::keyClick(&w, Qt::Key_F1);
                    return true;
                  },
                  [&](QWidget& w) {
                    if (w.objectName() != "HelpWindow") return false;
                    // The part after # in the page's address names the topic. Here it must be
                    // About's own 7110 and not the main window's 7100.
                    topic = w.findChild<QTextBrowser*>("HelpBrowser")->source().fragment();
                    w.close();
                    return true;
                  },
                  [&](QWidget& w) {
                    if (qobject_cast<gui::FormAbout*>(&w) == nullptr) return false;
                    aboutBackOnTop = true;
                    QTest::keyClick(&w, Qt::Key_Return);
                    return true;
                  }});
    f.menu("menuHelpAbout")->trigger();
    QCOMPARE(topic, "topic-7110");
    QVERIFY(aboutBackOnTop);
    // With both modal windows closed, the main window takes input again, which the next step
    // needs.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Opened from the main window afterwards, the help is an ordinary window again.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.log(), Qt::Key_F1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(HelpWindow()->windowModality(), Qt::NonModal);
  }

  // Where no web browser can be started, the help window says so and names the file.
  void openInWebBrowserSaysWhenNoBrowserStarts() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.platform.realHelp = true;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.log(), Qt::Key_F1);
    QWidget* help = HelpWindow();
    QVERIFY(help != nullptr && help->isVisible());
    auto* status = help->findChild<QLabel*>("LabelHelpStatus");
    QVERIFY(status != nullptr && status->isHidden());
    // PATH is put back straight after the click and before the next check, because a failing
    // QVERIFY leaves the function at once and would carry the changed PATH into later tests.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(f.folder.ProgramPath()));  // no xdg-open there
    QTest::mouseClick(help->findChild<QPushButton*>("CommandOpenInWebBrowser"), Qt::LeftButton);
    qputenv("PATH", path);
    QVERIFY(!status->isHidden());
    QCOMPARE(status->text(), QString::fromStdString("No web browser could be started (is xdg-open installed?). Open " +
                                                    f.folder.ProgramPath() + "TESSERIN.html in your web browser."));
    help->close();
  }

  // Esc and Ctrl+W close the help window; it opens beside the main window,
  // never over its boxes and buttons, and on the screen.
  void escapeAndCtrlWCloseTheHelpWindow() {
    WindowFixture f;
    QVERIFY(f.Start());
    f.platform.realHelp = true;
    // The second round opens the help again after Esc has closed it, so it also shows that a
    // closed help window can come back.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      f.window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
      QTest::keyClick(f.log(), Qt::Key_F1);
      QWidget* help = HelpWindow();
      QVERIFY(help != nullptr);
      const QRect controls(f.window->frameGeometry().topLeft(),
                           QSize(f.window->frameGeometry().width(),
                                 f.button("CommandCalculateRange")->mapTo(f.window.get(), QPoint(0, 0)).y()));
      QVERIFY(!help->frameGeometry().intersects(controls));
      QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
      QApplication::setActiveWindow(help);
      QVERIFY(QTest::qWaitForWindowActive(help));
      // The keys are sent to the text browser, where a reader's focus would be, so they must close
      // the window from there and not be used up by the browser.
      QTest::keySequence(help->findChild<QTextBrowser*>("HelpBrowser"), keys);
      QVERIFY2(HelpWindow() == nullptr, qPrintable(keys.toString()));
    }
  }

  void debugModeStartsWithADiskLog() {
    // The fixture passes the settings text through this function before the start. "DebugMode=0"
    // is 11 characters long, the length that is replaced.
    WindowFixture f([](std::string& ini) { ini.replace(ini.find("DebugMode=0"), 11, "DebugMode=1"); });
    QVERIFY(f.Start());
    QVERIFY(f.menu("menuOutputDebugMode")->isChecked());
    QVERIFY(f.menu("menuOutputSaveToDiskLog")->isChecked());
    f.tick();
    const std::string log = ReadFile(f.folder.ProgramPath() + "vexal.OUT");
    // In debug mode the disk log is opened during the start, before the first tick, so the welcome
    // lines are in the file as well.
    QVERIFY(log.find("\r\nWelcome to vexal, Tesserin (64 Bit for Linux") != std::string::npos);
    // An empty endStatus means that the program was not asked to end.
    QCOMPARE(f.platform.endStatus, std::optional<int>());
  }

  void aFailedStartUpEndsTheProgram() {
    WindowFixture f;
    std::filesystem::remove(f.folder.path() / "LINEMU.DAT");
    // Start() returns true although the start-up fails: false is its answer when another copy
    // holds the lock. The failure itself shows in endStatus and StartupComplete().
    QVERIFY(f.Start());
    QCOMPARE(ToQt(f.platform.Lines()),
             QStringList{QString::fromStdString("Warning: InitCheckFiles: The " + f.folder.ProgramPath() +
                                                "LINEMU.DAT file was not found")});
    QCOMPARE(f.platform.endStatus, std::optional<int>(1));
    QVERIFY(!f.window->StartupComplete());
    f.window->Activate();  // nothing runs after the end
    QCOMPARE(f.platform.messages.size(), std::size_t{1});
  }

  void aSecondCopyIsRefusedBeforeAnyStartUpWork() {
    WindowFixture first;
    QVERIFY(first.Start());
    WindowFixture second;
    // The test holds the second fixture's lock file itself, in place of another running copy. The
    // first fixture has a lock of its own, so tryLock(0), which does not wait, must succeed.
    QLockFile held(second.lockFile());
    QVERIFY(held.tryLock(0));
    QVERIFY(!second.Start());
    QCOMPARE(ToQt(second.platform.Lines()),
             QStringList{"Warning: VEXAL: VEXAL is already running, click OK, then switch to its window, or end the "
                         "running vexal from your desktop's system monitor"});
    QVERIFY(!second.window->StartupComplete());
    // The empty program path and the absent UserData folder show that the refusal came before any
    // path was set or any folder was made.
    QVERIFY(second.program->files.ProgramPath.empty());
    QVERIFY(!std::filesystem::exists(second.folder.path() / "UserData"));
  }

  void aboutIsModalAndNamesTheExecutable() {
    WindowFixture f;
    f.platform.executablePath = f.folder.ProgramPath() + "vexal";
    QVERIFY(f.Start());
    QString shown;
    bool modal = false;
    // The timer is started before the trigger because About blocks in its own event loop; the
    // function runs inside that loop, and its Return key ends it. The values are carried out in
    // variables and checked after trigger() has returned.
    QTimer::singleShot(0, [&] {
      auto* about = qobject_cast<gui::FormAbout*>(QApplication::activeModalWidget());
      QVERIFY(about != nullptr);
      modal = about->isModal();
      shown = about->findChild<QLabel*>("LabelAbout")->text();
      QCOMPARE(about->HelpContext(), 7110);
      QTest::keyClick(about, Qt::Key_Return);  // Enter presses OK
    });
    f.menu("menuHelpAbout")->trigger();
    QVERIFY(modal);
    QVERIFY(shown.startsWith("Program vexal v.  6.09\n64 Bit for Linux\n\n"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
};

QTEST_MAIN(FormMainTest)
#include "form_main_test.moc"
