#include "help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include "close_keys.h"
#include "place_window.h"

namespace vexal::gui {
namespace {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelHelpStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* external = buttons->addButton(QStringLiteral("Open in &Web Browser"), QDialogButtonBox::ActionRole);
    external->setObjectName(QStringLiteral("CommandOpenInWebBrowser"));
    connect(external, &QPushButton::clicked, this, &HelpWindow::OpenInWebBrowser);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    setMinimumSize(400, 300);
    CloseOnEscapeAndCtrlW(*this);
    resize(720, 640);
  }

  // Shows the help at `url`. Over a modal window (F1 in the About window) the
  // help is modal too, so that it can be read and closed before that window.
  void Show(const QUrl& url) {
    file_ = url.adjusted(QUrl::RemoveFragment);
    browser_->setSource(url);
    setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Help") : browser_->documentTitle());
    status_->hide();
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality = modal != nullptr && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (modality != windowModality()) {
      hide();  // the modality of a shown window does not change
      setWindowModality(modality);
    }
    // Beside its owner, never over the main window's calculation controls.
    if (!isVisible() && parentWidget() != nullptr) PlaceBeforeShowing(*this, *parentWidget()->window(), places_, false);
    show();
    raise();
    activateWindow();
  }

 protected:
  void hideEvent(QHideEvent* event) override {
    places_.Remember(*this);
    QWidget::hideEvent(event);
  }

 private:
  // Without a program that opens web pages (xdg-open), nothing would happen:
  // say so, with the file to open by hand.
  void OpenInWebBrowser() {
    if (QDesktopServices::openUrl(file_)) {
      status_->hide();
      return;
    }
    status_->setText(QStringLiteral("No web browser could be started (is xdg-open installed?). Open %1 in your "
                                    "web browser.")
                         .arg(file_.toLocalFile()));
    status_->show();
  }

  QTextBrowser* browser_;
  QLabel* status_;
  QUrl file_;
  // Where the user left the window on each screen, for the next one opened.
  static inline PlacesByScreen places_;
};

QPointer<HelpWindow> theHelpWindow;

}  // namespace

QUrl HelpUrl(const QString& helpFile, int16_t context) {
  QUrl url = QUrl::fromLocalFile(helpFile);
  url.setFragment(QStringLiteral("topic-%1").arg(context));
  return url;
}

void ShowHelp(QWidget* parent, const QString& helpFile, int16_t context) {
  if (!QFileInfo::exists(helpFile)) {
    QMessageBox::warning(parent, QStringLiteral("Help"), QStringLiteral("The help file %1 was not found").arg(helpFile));
    return;
  }
  if (!theHelpWindow) theHelpWindow = new HelpWindow(parent);
  theHelpWindow->Show(HelpUrl(helpFile, context));
}

}  // namespace vexal::gui
