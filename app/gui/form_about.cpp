/*
 * Lays out the About dialog at a fixed size, then fills it in two stages: the constructor loads
 * icon and help number, and each showing fetches the texts. These stages, the OK button and F1 all
 * run their work as named handlers through Handle, which closes the dialog and ends the program
 * when a handler asks for that.
 */
#include "form_about.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "calc/about.h"
#include "calc/event_handler.h"
#include "control_style.h"
#include "core/misc/file_system.h"
#include "icons.h"
#include "io/help_context.h"
#include "log_view.h"
#include "program.h"
#include "qt_platform.h"
#include "twips.h"

namespace vexal::gui {
namespace {

// The window's inside, in twips: its controls need the whole design size.
constexpr int kWidthTwips = 7905;
// A twip is 1/1440 inch: at 96 dpi the inside is 527 by 520 pixels.
constexpr int kHeightTwips = 7800;

constexpr TwipsRect kOkButtonPlace{3360, 7200, 1215, 495};
// Ends at 7095 twips, 105 above the OK button.
constexpr TwipsRect kFramePlace{120, 120, 7695, 6975};
// Inside the frame:
constexpr TwipsRect kIconPlace{120, 240, 480, 480};
// Covers the icon's place too; ends at 4335 twips, 105 above the disclaimer.
constexpr TwipsRect kAboutTextPlace{120, 240, 7455, 4095};
constexpr TwipsRect kDisclaimerPlace{120, 4440, 7455, 2415};

QLabel* MakeLabel(QWidget* parent, const char* name, const TwipsRect& place, double dpi) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(ToPixels(place, dpi));
  // Otherwise QLabel would guess the format and could read markup in the text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

FormAbout::FormAbout(Program& program, QtPlatform& platform, QWidget* parent)
    : QDialog(parent), program_(program), platform_(platform) {
  setObjectName(QStringLiteral("FormABOUT"));
  setModal(true);
  // A fixed dialog border without a control box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("About ") + QString::fromStdString(program_.files.ProgramName));
  setFont(ControlFont());
  // The vertical resolution scales both directions, which keeps the proportions.
  const double dpi = logicalDpiY();
  setFixedSize(ToPixels(kWidthTwips, kHeightTwips, dpi));

  auto* okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("Command1"));
  okButton->setGeometry(ToPixels(kOkButtonPlace, dpi));
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, [this] { Handle("Command1_Click", {[this] { accept(); }}); });

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(ToPixels(kFramePlace, dpi));
  aboutText_ = MakeLabel(frame, "LabelAbout", kAboutTextPlace, dpi);
  aboutText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  disclaimerText_ = MakeLabel(frame, "LabelDisclaimer", kDisclaimerPlace, dpi);
  disclaimerText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Made after the about label, so it is stacked above it where the two overlap.
  auto* iconImage = new QLabel(frame);
  iconImage->setObjectName(QStringLiteral("Image1"));
  iconImage->setGeometry(ToPixels(kIconPlace, dpi));

  // The order matters: the last step draws its pixmap from the window icon that the second step
  // sets.
  Handle("Form_Load", {[this] { MiscCenterForm(*this); },
                       [this] { setWindowIcon(SuiteIcon(MiscLoadIcon(program_.files.ProgramName))); },
                       [this] { helpContext_ = IOGetHelpContextID(program_, "FormABOUT"); },
                       [iconImage, this] { iconImage->setPixmap(windowIcon().pixmap(iconImage->size())); }});

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // The help number is read when F1 is pressed, by which time the load handler has run.
  connect(help, &QShortcut::activated, this, [this] {
    Handle("FormABOUT_Help", {[this] {
             platform_.OpenHelp(ResolvePath(program_.files.HelpFile), static_cast<int16_t>(helpContext_));
           }});
  });
}

void FormAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Fetched at every showing, so the texts follow the program's present state.
  Handle("Form_Activate", {[this] {
           const AboutTexts texts = AboutWindowTexts(program_);
           aboutText_->setText(ToViewText(texts.about));
           disclaimerText_->setText(ToViewText(texts.disclaimer));
         }});
}

void FormAbout::Handle(std::string_view name, std::initializer_list<std::function<void()>> steps) {
  // The dialog is dismissed before the platform is told to end the program.
  if (RunEventHandler(program_, name, steps) == HandlerEnd::EndProgram) {
    reject();
    platform_.EndProgram(1);
  }
}

}  // namespace vexal::gui
