// The log view of the library, shown in a QPlainTextEdit. Positions and
// lengths are the edit's own (UTF-16 units, one per line end): the log's CR LF
// pairs become a single line break in the view.
#pragma once

#include <QPlainTextEdit>

#include "misc/platform.h"

namespace vexal::gui {

class QtLogView : public LogView {
 public:
  explicit QtLogView(QPlainTextEdit& edit);

  long TextLength() const override;
  void Select(long start, long length) override;
  void ReplaceSelection(std::string_view text) override;
  void SetSelectionFont(const LogFont& font) override;
  LogFont SelectionFont() const override;

 private:
  QPlainTextEdit& edit_;
};

// Text with CR LF (and a lone CR) turned into LF, as a QString from UTF-8.
QString ToViewText(std::string_view text);

LogFont ToLogFont(const QFont& font);
QFont ToQFont(const LogFont& font);

}  // namespace vexal::gui
