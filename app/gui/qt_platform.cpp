/*
 * Carries out the library's requests with modal Qt dialogs and process calls, turning its UTF-8
 * text into QString on the way in and the answers into the library's own types on the way out.
 * AttachWindow supplies the parent shared by the dialogs and the help viewer, and builds the view
 * that Log() hands out, so Log() throws until it has run. Message boxes work before that too, with
 * a null parent. A cancelled file or font dialog comes back as nullopt, while a program that fails
 * to start is reported by an exception.
 */
#include "qt_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QProcess>
#include <filesystem>
#include <stdexcept>

#include "help_window.h"

namespace vexal::gui {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// The dialog lists underline and strikethrough, which the log font keeps as
// they were: hide the effects box of Qt's own font dialog.
void HideFontEffects(QFontDialog& dialog) {
  // The box is recognised by the check boxes inside it, so no title or object name has to match.
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
    if (!box->findChildren<QCheckBox*>().isEmpty()) box->hide();
}

// The font that text in `requested` is drawn in, after Qt's font matching:
// the dialog lists installed families only, so a family it does not know
// would open it on another font, and OK would then change the log's font.
QFont DrawnFont(const QFont& requested) {
  const QFontInfo drawn(requested);
  QFont font(drawn.family());
  font.setStyleName(drawn.styleName());
  font.setPointSize(drawn.pointSize());
  font.setBold(drawn.bold());
  font.setItalic(drawn.italic());
  return font;
}

// Underline and strikethrough are left out: DrawnFont does not carry them over, and FontDialog
// puts them back from the preset.
bool SameChoice(const QFont& a, const QFont& b) {
  return a.family() == b.family() && a.pointSize() == b.pointSize() && a.bold() == b.bold() &&
         a.italic() == b.italic();
}

}  // namespace

QStringList NameFilters(std::string_view filter) {
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts come in pairs of description and pattern. "Text (*.OUT)|*.OUT|All Files (*.*)|*.*|"
  // splits into five parts, the last one empty: i = 0 and i = 2 each give a filter, and i = 4
  // stops the loop because it has no partner. Only the description is kept, since Qt reads the
  // patterns from its parentheses.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    QString description = parts[i];
    // "*.*" means every file on the original platform; here a name need not have a dot.
    if (parts[i + 1] == QLatin1String("*.*")) description.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
    filters << description;
  }
  return filters;
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::AttachWindow(QWidget* window, QPlainTextEdit* log) {
  window_ = window;
  // A second call would destroy the earlier view and leave references obtained from Log()
  // dangling.
  log_ = std::make_unique<QtLogView>(*log);
}

Answer QtPlatform::ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  QMessageBox box(ToQtIcon(icon), FromUtf8(title), ToViewText(text), QMessageBox::NoButton, window_);
  if (buttons == Buttons::Ok) {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
  }
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Enter answers No, while Escape or closing the box answers Cancel through the default branch
  // below.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

LogView& QtPlatform::Log() {
  if (!log_) throw std::logic_error("The log window does not exist yet");
  return *log_;
}

std::string QtPlatform::ExecutablePath() const {
  std::error_code ec;
  // Resolving the link gives the real file even when the program was started through a symbolic
  // link, so folders beside it are found. The error_code overload does not throw; on failure Qt's
  // own idea of the path is used.
  const auto path = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? QCoreApplication::applicationFilePath().toStdString() : path.string();
}

std::vector<std::string> QtPlatform::InstalledFonts() const {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
  return names;
}

void QtPlatform::SetBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Override cursors form a stack, so this pops until none is left: one call undoes any number of
// SetBusyPointer calls, and does nothing when there were none.
void QtPlatform::SetNormalPointer() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

std::optional<std::string> QtPlatform::SaveFileDialog(const SaveFileRequest& request) {
  QFileDialog dialog(window_, FromUtf8(request.title), FromUtf8(request.initialFolder));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the caller asks its own question
  dialog.setNameFilters(NameFilters(request.filter));
  dialog.setDefaultSuffix(FromUtf8(request.defaultExtension));
  dialog.selectFile(FromUtf8(request.proposedName));
  // A refused choice runs the same dialog object again, so the user continues from where they were
  // instead of starting over. Cancelling leaves the loop and gives nullopt.
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const QString path = dialog.selectedFiles().first();
    const QFileInfo file(path);
    if (!QFileInfo(file.absolutePath()).isDir()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("The folder %1 does not exist.\nChoose an existing folder.")
                               .arg(file.absolutePath()));
      continue;
    }
    // A name that does not exist yet passes; an existing writable file passes too, and overwriting
    // it is left to the caller.
    if (file.exists() && !file.isWritable()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("%1 is read-only.\nChoose another file.").arg(path));
      continue;
    }
    return path.toStdString();
  }
  return std::nullopt;
}

std::optional<LogFont> QtPlatform::FontDialog(const LogFont& preset) {
  const QFont shown = DrawnFont(ToQFont(preset));
  QFontDialog dialog(shown, window_);
  // HideFontEffects needs the child widgets of Qt's own dialog, which a native one would not have.
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  HideFontEffects(dialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont selected = dialog.selectedFont();
  // OK without a change keeps the log font as it is, its name included (a
  // "Courier New" that is drawn in a substitute stays "Courier New").
  if (SameChoice(selected, shown)) return preset;
  LogFont chosen = ToLogFont(selected);
  // The selection started from DrawnFont, which drops these two, so they must be copied back or
  // any change of font would clear them.
  chosen.underline = preset.underline;
  chosen.strikethrough = preset.strikethrough;
  return chosen;
}

void QtPlatform::StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  QProcess process;
  process.setProgram(QString::fromStdString(program));
  process.setArguments(args);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  // Success means only that the program was started: it runs on independently, and its exit status
  // is not seen here.
  if (!process.startDetached())
    throw std::runtime_error("Unable to start " + program + ": " + process.errorString().toStdString());
}

void QtPlatform::OpenHelp(const std::string& helpFile, int16_t context) {
  ShowHelp(window_, QString::fromStdString(helpFile), context);
}

void QtPlatform::EndProgram(int status) {
  if (window_) window_->hide();
  // The status becomes the result of the running exec(), which returns once control is back in the
  // event loop.
  QCoreApplication::exit(status);
}

}  // namespace vexal::gui
