// The Output menu in the window: the disk log's flows, the viewer, typing
// into the log, the log font, and the Save To Disk Log check mark, which
// always tells whether the disk log file is open.
#include <QApplication>
#include <QFontDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "io/log.h"
#include "window_fixture.h"

using namespace vexal;
using namespace vexal::testing;

namespace {

// A started window with the request Fe ka Fe in its boxes and the welcome lines shown.
struct Started : WindowFixture {
  // The tick brings out the waiting welcome lines before a test opens the disk log, so the file
  // holds only what the test itself logs and can be compared with kResultLines byte for byte.
  Started() {
    QVERIFY(Start());
    tick();
    element()->setEditText("Fe");
    xray()->setEditText("ka");
    absorber()->setEditText("Fe");
  }
  std::string UserFile(const std::string& name) const { return program->settings.UserDataDirectory + "/" + name; }
  // The path is queued before the trigger because the platform answers the save dialog while
  // trigger() runs. The same menu item closes a disk log that is open, so call this only while it
  // is closed.
  void ChooseDiskLog(const std::string& path) {
    platform.saveAnswers.push_back(path);
    menu("menuOutputSaveToDiskLog")->trigger();
  }
  // The click leaves the result lines waiting; the tick then brings them into the window and the
  // disk log, so a test can read the file straight after this call.
  void Calculate() {
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    tick();
  }
  bool DiskLogChecked() const { return menu("menuOutputSaveToDiskLog")->isChecked(); }
};

// One request adds exactly these three lines to the disk log, each ended by CR LF. The two table
// rows have eight columns of nine characters, 72 in all. Two requests with the log open give the
// whole string twice.
const std::string kResultLines =
    "  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total\r\n"
    "       Fe       ka       Fe   6.4039 6.83e+01 2.01e+00 6.32e-02 7.03e+01\r\n"
    "Recommended: 70.47 cm\u00b2/g \u00b1 11 % (MAC30 and the references)\r\n";

// The format of the last line logged (the document ends with an empty block).
QTextCharFormat LastLineFormat(const QPlainTextEdit& log) {
  // The first fragment stands for the whole line, so the line must hold text: an empty block has
  // no fragment to take a format from.
  return log.document()->lastBlock().previous().begin().fragment().charFormat();
}

// Runs `choose` on Qt's font dialog as soon as the menu item has opened it.
void OnFontDialog(const std::function<void(QFontDialog&)>& choose) {
  // Call this before triggering the menu item: the timer fires inside the dialog's own event loop,
  // while trigger() is still blocked. The function is captured by copy because the caller's
  // temporary is gone by then.
  QTimer::singleShot(0, [choose] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFontDialog*>(modal)) return choose(*dialog);
    // A modal window of another kind is closed so that trigger() returns and the test fails on its
    // comparisons instead of hanging.
    if (modal != nullptr) modal->close();
  });
}

// As QStringLists, two lists that differ are reported by QCOMPARE with the index and the text of
// the first difference.
QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  for (const auto& t : texts) list << QString::fromStdString(t);
  return list;
}

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Every test builds its own Started, so no window, queued answer or log
// file passes from one to the next.
class DiskLogWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void aNewFileIsOpenedWithoutAQuestion() {
    Started f;
    const std::string path = f.UserFile("run1.out");
    f.ChooseDiskLog(path);
    QVERIFY(f.DiskLogChecked());
    QVERIFY(f.platform.messages.empty());
    const SaveFileRequest& asked = f.platform.saveRequests.at(0);
    QCOMPARE(asked.title, std::string("Open File To Output Tesserin Data To"));
    QCOMPARE(asked.filter, std::string("Tesserin Output Files (*.OUT)|*.OUT|All Files (*.*)|*.*|"));
    QCOMPARE(asked.proposedName, std::string("untitled.out"));
    QCOMPARE(asked.initialFolder, f.program->settings.UserDataDirectory);
    QCOMPARE(asked.defaultExtension, std::string("OUT"));
    f.Calculate();
    // The file is read while the disk log is still open, so the lines must have reached the file
    // by the end of the tick and not only when the log is closed.
    QCOMPARE(ReadFile(path), kResultLines);
    // Closing keeps the file as written; the check mark goes.
    f.menu("menuOutputSaveToDiskLog")->trigger();
    QVERIFY(!f.DiskLogChecked());
    // A second request after closing shows that nothing more is written: with the log still open
    // the file would hold the result lines twice.
    f.Calculate();
    QCOMPARE(ReadFile(path), kResultLines);
  }

  void anExistingFileIsReplacedAppendedOrLeft_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("content");
    // The existing file holds "old" and a line end. Yes leaves only the new result lines, No puts
    // them after the old line, and Cancel leaves the old line alone.
    QTest::newRow("Yes: start anew") << int(Answer::Yes) << true << QString::fromStdString(kResultLines);
    QTest::newRow("No: append") << int(Answer::No) << true << QString::fromStdString("old\r\n" + kResultLines);
    QTest::newRow("Cancel: stays closed") << int(Answer::Cancel) << false << "old\r\n";
  }
  void anExistingFileIsReplacedAppendedOrLeft() {
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(QString, content);
    Started f;
    const std::string path = f.folder.Write("UserData/old.out", "old\r\n");
    // The column holds the answer as a plain int, a type QtTest can store and print without
    // registration, and it is turned back into an Answer here.
    f.platform.answers.push_back(static_cast<Answer>(answer));
    f.ChooseDiskLog(path);
    QCOMPARE(ToQt(f.platform.Lines()),
             QStringList{QString::fromStdString("Question: IOOpenOUTFile: Output File: \r\n" + path +
                                                "\r\n already exists, are you sure you want to overwrite it (click "
                                                "No to append)?")});
    QCOMPARE(f.platform.messages[0].buttons, Buttons::YesNoCancel);
    QCOMPARE(f.DiskLogChecked(), open);
    // The request is made after Cancel too: only then does the unchanged content show that a log
    // left closed receives nothing.
    f.Calculate();
    QCOMPARE(QString::fromStdString(ReadFile(path)), content);
  }

  void refusedNamesLeaveTheDiskLogClosed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong extension") << "run.txt"
                                     << "Warning: IOGetFileName: Missing or wrong .OUT extension in data file name";
    QTest::newRow("reserved name") << "USER.MDB.out"
                                   << "Warning: MiscCheckName: Filename %1 is a reserved filename, please select "
                                      "another filename";
    // An empty message means the name is accepted. The reserved name is refused only in capitals,
    // while the viewer's copy below is refused in either case.
    QTest::newRow("reserved name in small letters") << "user.mdb.out" << "";
    QTest::newRow("the viewer's copy")
        << "temp.out"
        << "Warning: IOGetFileName: Filename %1 is the copy that View Disk Log makes, please select another filename";
    QTest::newRow("the viewer's copy in capitals")
        << "TEMP.OUT"
        << "Warning: IOGetFileName: Filename %1 is the copy that View Disk Log makes, please select another filename";
  }
  void refusedNamesLeaveTheDiskLogClosed() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    Started f;
    const std::string path = f.UserFile(name.toStdString());
    f.ChooseDiskLog(path);
    const bool refused = !message.isEmpty();
    // Only messages with a place marker go through arg(), since Qt prints a warning when there is
    // nothing to replace.
    if (message.contains("%1")) message = message.arg(QString::fromStdString(path));
    QCOMPARE(ToQt(f.platform.Lines()), refused ? QStringList{message} : QStringList{});
    QCOMPARE(f.DiskLogChecked(), !refused);
    // An accepted name has its file as soon as the log is opened, before anything is logged; a
    // refused one must leave no file behind.
    QCOMPARE(std::filesystem::exists(path), !refused);
  }

  // Qt's save dialog takes a name in a folder that does not exist: the
  // dialog says so and stays open for another choice.
  void theSaveDialogTakesOnlyAFolderThatExists() {
    Started f;
    f.platform.realSaveFileDialog = true;
    const QString missingFolder = QString::fromStdString(f.UserFile("no such folder"));
    QString warning;
    // The handlers take their turns in order: one that returns false has not yet met its window,
    // and true passes on to the next. They are set up before the trigger, which blocks until the
    // dialog is closed.
    AnswerModals({[](QWidget& w) {
                    auto* dialog = qobject_cast<QFileDialog*>(&w);
                    if (dialog == nullptr) return false;
                    // The name is relative to the folder the dialog opens in, the user data
                    // directory, so it leads to missingFolder.
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("no such folder/run.out");
                    // accept() is protected in QFileDialog, so it is called by name through the
                    // meta-object system.
                    QMetaObject::invokeMethod(dialog, "accept");  // the Save button
                    return true;
                  },
                  [&](QWidget& w) {
                    auto* box = qobject_cast<QMessageBox*>(&w);
                    if (box == nullptr) return false;
                    warning = box->text();
                    box->accept();
                    return true;
                  },
                  [](QWidget& w) {
                    auto* dialog = qobject_cast<QFileDialog*>(&w);
                    // The file dialog must still be visible after the warning is closed, which
                    // shows that it stayed open for another choice; rejecting it then lets
                    // trigger() return.
                    if (dialog == nullptr || !dialog->isVisible()) return false;
                    dialog->reject();
                    return true;
                  }});
    f.menu("menuOutputSaveToDiskLog")->trigger();
    QCOMPARE(warning, "The folder " + missingFolder + " does not exist.\nChoose an existing folder.");
    QVERIFY(!f.DiskLogChecked());
    QVERIFY(!std::filesystem::exists(missingFolder.toStdString()));
    // The warning is a message box of the dialog itself, so the platform's list of messages stays
    // empty.
    QVERIFY(f.platform.messages.empty());
  }

  void viewingWithoutADiskLogSaysSo() {
    Started f;
    f.menu("menuOutputViewDiskLog")->trigger();
    QCOMPARE(ToQt(f.platform.Lines()), QStringList{"Warning: IOViewLog: There is no current disk log file"});
    QVERIFY(f.platform.started.empty());
  }

  void viewingWhileOpenShowsACopyAndLoggingGoesOn() {
    Started f;
    const std::string path = f.UserFile("run.out");
    f.ChooseDiskLog(path);
    f.Calculate();
    f.menu("menuOutputViewDiskLog")->trigger();
    QVERIFY(f.platform.messages.empty());
    const std::string copy = f.UserFile("temp.out");
    QCOMPARE(f.platform.started.size(), std::size_t{1});
    QCOMPARE(f.platform.started[0].program, std::string("xdg-open"));
    QCOMPARE(ToQt(f.platform.started[0].arguments), QStringList{QString::fromStdString(copy)});
    // The viewer gets a copy under a fixed name in the user data directory, which is why temp.out
    // is refused as a disk log. The copy holds the lines logged so far.
    QCOMPARE(ReadFile(copy), kResultLines);
    QVERIFY(f.DiskLogChecked());
    f.Calculate();
    // The second set of lines goes to the log file itself, after the first: making the copy
    // neither closes nor truncates it.
    QCOMPARE(ReadFile(path), kResultLines + kResultLines);
  }

  void aViewerThatCannotStartIsNamed() {
    Started f;
    const std::string path = f.UserFile("run.out");
    f.ChooseDiskLog(path);
    f.platform.startFailure = "Unable to start xdg-open: No such file or directory";
    f.menu("menuOutputViewDiskLog")->trigger();
    QCOMPARE(ToQt(f.platform.Lines()),
             QStringList{"Critical: IOViewLog: Unable to start xdg-open: No such file or directory\r\nMake sure that "
                         "the file viewer executable xdg-open, is correctly specified."});
    // A viewer that fails to start costs only a message: the log stays open and the next request
    // still reaches it.
    QVERIFY(f.DiskLogChecked());
    f.Calculate();
    QCOMPARE(ReadFile(path), kResultLines);
  }

  void theCheckMarkFollowsAFailedDump() {
    Started f;
    const std::string path = f.UserFile("full.out");
    // Linux's /dev/full can be opened for writing but fails each write with "no space left", so
    // the log opens normally and the failure comes only with the first dump.
    std::filesystem::create_symlink("/dev/full", path);
    f.ChooseDiskLog(path);
    QVERIFY(f.DiskLogChecked());
    f.Calculate();  // the dump cannot write: the disk log is closed with a message
    QVERIFY(!f.program->log.DiskLogOpen);
    QVERIFY(!f.DiskLogChecked());
    // A device of that name is a file that exists: the overwrite question
    // comes first (answered No: append).
    QCOMPARE(f.platform.messages.size(), std::size_t{2});
    QCOMPARE(f.platform.messages[0].title, std::string("IOOpenOUTFile"));
    QCOMPARE(f.platform.messages[1].title, std::string("IODumpLog"));
  }

  void keysTypedIntoTheLogGoToTheDiskLog() {
    Started f;
    const std::string path = f.UserFile("keys.out");
    f.ChooseDiskLog(path);
    f.log()->setFocus();
    // No tick() comes between the keys and the reading of the file, so typed keys must be written
    // directly and not wait with the logged lines. Return is written as CR LF, and Backspace as
    // the byte \b after the text: the file records the key and does not take back what was
    // written.
    QTest::keyClicks(f.log(), "ab");
    QTest::keyClick(f.log(), Qt::Key_Return);
    QTest::keyClick(f.log(), Qt::Key_Backspace);
    // A character outside the Basic Multilingual Plane comes as two UTF-16 units.
    QKeyEvent smile(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QApplication::sendEvent(f.log(), &smile);
    QCOMPARE(ReadFile(path), std::string("ab\r\n\b\xF0\x9F\x98\x80"));
    QVERIFY(f.log()->toPlainText().contains(QString::fromUtf8("\xF0\x9F\x98\x80")));
  }

  void closingTheWindowKeepsWhatWasLogged() {
    Started f;
    const std::string path = f.UserFile("end.out");
    f.ChooseDiskLog(path);
    // No tick follows, so the line is still waiting when the window closes. Closing must write out
    // what waits before it closes the file, or the line would be lost.
    IOWriteLog(*f.program, "waiting for the next tick");
    f.window->close();
    QCOMPARE(ReadFile(path), std::string("waiting for the next tick\r\n"));
    QVERIFY(!f.program->log.DiskLogOpen);
  }

  void theLogFontAppliesToLaterTextAndTheSelection() {
    Started f;
    const QTextCharFormat welcome = f.log()->document()->firstBlock().begin().fragment().charFormat();
    const LogFont fromSettings = f.program->log.Font;
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    // The third value is bold and the fourth italic, as the formats checked below show.
    QCOMPARE(fromSettings, (LogFont{"Courier New", 10, true, false, false, false}));
    LogFont chosen{"DejaVu Serif", 12, true, false, false, false};
    f.platform.fontAnswers.push_back(chosen);
    f.menu("menuOutputLogWindow")->trigger();
    QCOMPARE(f.platform.fontPresets.at(0), fromSettings);
    QCOMPARE(f.program->log.Font, chosen);
    // Earlier text keeps its font; the next batch comes in the new one.
    QCOMPARE(f.log()->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), welcome.fontPointSize());
    f.Calculate();
    const QTextCharFormat last = f.log()->document()->lastBlock().previous().begin().fragment().charFormat();
    QCOMPARE(last.fontFamilies().toStringList().value(0), QString("DejaVu Serif"));
    QCOMPARE(last.fontPointSize(), 12.0);
    QCOMPARE(last.fontWeight(), int(QFont::Bold));

    // A selection takes the chosen font too.
    QTextCursor first(f.log()->document());
    // Moving with KeepAnchor from the start of the document selects the first line, whose text was
    // written in the earlier font.
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    f.log()->setTextCursor(first);
    f.platform.fontAnswers.push_back(LogFont{"DejaVu Sans", 14, false, true, false, false});
    f.menu("menuOutputLogWindow")->trigger();
    const QTextCharFormat selected = f.log()->document()->firstBlock().begin().fragment().charFormat();
    QCOMPARE(selected.fontPointSize(), 14.0);
    QVERIFY(selected.fontItalic());
    // With a selection the choice does both: it changes the selected text and becomes the font for
    // later text.
    QCOMPARE(f.program->log.Font, (LogFont{"DejaVu Sans", 14, false, true, false, false}));
  }

  // The dialog opens on the font the log is drawn in ("Courier New" is drawn
  // in a substitute here), so OK without a change leaves the log as it is,
  // and a new size keeps the family and the weight.
  void theFontDialogOpensOnTheLogsDrawnFont() {
    Started f;
    f.platform.realFontDialog = true;
    const LogFont before = f.program->log.Font;
    // QFontInfo tells the font that is really drawn, while the format still carries the name that
    // was asked for.
    const QFontInfo drawn(LastLineFormat(*f.log()).font());
    QVERIFY(drawn.fixedPitch());
    QFont opened;
    OnFontDialog([&](QFontDialog& dialog) {
      opened = dialog.currentFont();
      dialog.accept();
    });
    f.menu("menuOutputLogWindow")->trigger();
    QCOMPARE(opened.family(), drawn.family());
    QCOMPARE(QFontInfo(opened).styleName(), drawn.styleName());
    QCOMPARE(opened.pointSize(), 10);
    QVERIFY(opened.bold());
    // OK without a change keeps the stored name "Courier New": the name of the substitute must not
    // replace it merely because the dialog showed it.
    QCOMPARE(f.program->log.Font, before);
    f.Calculate();
    QCOMPARE(QFontInfo(LastLineFormat(*f.log()).font()).family(), drawn.family());
    QCOMPARE(LastLineFormat(*f.log()).fontWeight(), int(QFont::Bold));
    QCOMPARE(LastLineFormat(*f.log()).fontPointSize(), 10.0);

    OnFontDialog([](QFontDialog& dialog) {
      QFont larger = dialog.currentFont();
      larger.setPointSize(12);
      dialog.setCurrentFont(larger);
      dialog.accept();
    });
    f.menu("menuOutputLogWindow")->trigger();
    // Once the size is changed, the family stored is the one the dialog showed, that of the
    // substitute, and no longer "Courier New".
    QCOMPARE(f.program->log.Font, (LogFont{drawn.family().toStdString(), 12, true, false, false, false}));
    f.Calculate();
    QCOMPARE(QFontInfo(LastLineFormat(*f.log()).font()).family(), drawn.family());
    QVERIFY(QFontInfo(LastLineFormat(*f.log()).font()).fixedPitch());
    QCOMPARE(LastLineFormat(*f.log()).fontPointSize(), 12.0);
  }

  void cancellingTheFontDialogChangesNothing() {
    Started f;
    const LogFont before = f.program->log.Font;
    f.menu("menuOutputLogWindow")->trigger();  // no answer queued: cancelled
    // One recorded preset shows that the dialog was really asked for, so the unchanged font comes
    // from cancelling and not from a menu item that did nothing.
    QCOMPARE(f.platform.fontPresets.size(), std::size_t{1});
    QCOMPARE(f.platform.fontPresets[0], before);
    QCOMPARE(f.program->log.Font, before);
    QVERIFY(f.platform.messages.empty());
  }
};

// The moc include below is needed because the class with Q_OBJECT is declared in a source file:
// its meta-object code has to be compiled in this same unit.
QTEST_MAIN(DiskLogWindowTest)
#include "disk_log_window_test.moc"
