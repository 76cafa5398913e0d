#include "help_window.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* external = buttons->addButton(QStringLiteral("Open in &Web Browser"), QDialogButtonBox::ActionRole);
    connect(external, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(file_); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    resize(720, 640);
  }

  void Show(const QUrl& url) {
    file_ = url.adjusted(QUrl::RemoveFragment);
    browser_->setSource(url);
    setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Help") : browser_->documentTitle());
    show();
    raise();
    activateWindow();
  }

 private:
  QTextBrowser* browser_;
  QUrl file_;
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
