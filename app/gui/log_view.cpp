/*
 * Keeps the program's log in a QPlainTextEdit and translates text and fonts between the program's
 * forms and Qt's. The edit's own text cursor is the shared state: Select sets it, and
 * ReplaceSelection, SetSelectionFont and SelectionFont then work on whatever it covers. So
 * appending means selecting the end with length 0 before replacing. Positions count the characters
 * of the document, where a line break is one character.
 */
#include "log_view.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vexal::gui {

// Turns CR LF and a lone CR into one LF: "a\r\nb\rc" becomes "a\nb\nc". A CR that ends the text
// counts as lone, so a pair split over two calls gives two line breaks.
QString ToViewText(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 == text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size()));
}

LogFont ToLogFont(const QFont& font) {
  LogFont logFont;
  logFont.name = font.family().toStdString();
  // pointSizeF() is -1 for a font sized in pixels; ToQFont leaves such a size unset.
  logFont.size = static_cast<int>(std::lround(font.pointSizeF()));
  logFont.bold = font.bold();
  logFont.italic = font.italic();
  logFont.underline = font.underline();
  logFont.strikethrough = font.strikeOut();
  return logFont;
}

QFont ToQFont(const LogFont& logFont) {
  QFont font(QString::fromStdString(logFont.name));
  font.setStyleHint(QFont::TypeWriter);
  if (logFont.size > 0) font.setPointSize(logFont.size);
  font.setBold(logFont.bold);
  font.setItalic(logFont.italic);
  font.setUnderline(logFont.underline);
  font.setStrikeOut(logFont.strikethrough);
  return font;
}

QtLogView::QtLogView(QPlainTextEdit& edit) : edit_(edit) {
  // The log only grows at its end and is trimmed at its top: no undo history,
  // which would keep every batch a second time.
  edit_.document()->setUndoRedoEnabled(false);
}

// An empty document still counts its final paragraph separator, hence the minus one.
long QtLogView::TextLength() const { return edit_.document()->characterCount() - 1; }

void QtLogView::Select(long start, long length) {
  const long total = TextLength();
  // Start is clamped first because the room for length depends on it: with 10 characters, start 8
  // and length 5 select the last 2.
  start = std::clamp(start, 0L, total);
  length = std::clamp(length, 0L, total - start);
  QTextCursor cursor(edit_.document());
  cursor.setPosition(static_cast<int>(start));
  cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
  edit_.setTextCursor(cursor);
}

void QtLogView::ReplaceSelection(std::string_view text) {
  // textCursor() returns a copy, so the edit's own cursor moves only when it is set back below.
  QTextCursor cursor = edit_.textCursor();
  if (text.empty())
    cursor.removeSelectedText();
  else
    cursor.insertText(ToViewText(text));
  edit_.setTextCursor(cursor);
}

void QtLogView::SetSelectionFont(const LogFont& logFont) {
  QTextCharFormat format;
  format.setFontFamilies(QStringList{QString::fromStdString(logFont.name)});
  // A log font that is not installed (the default "Courier New") falls back to
  // a fixed-pitch font, so that the log's columns stay aligned.
  format.setFontStyleHint(QFont::TypeWriter);
  format.setFontPointSize(logFont.size);
  format.setFontWeight(logFont.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(logFont.italic);
  format.setFontUnderline(logFont.underline);
  format.setFontStrikeOut(logFont.strikethrough);
  QTextCursor cursor = edit_.textCursor();
  cursor.mergeCharFormat(format);
  edit_.setTextCursor(cursor);
}

namespace {

QString FamilyOf(const QTextCharFormat& format, const QFont& fallback) {
  const QStringList families = format.fontFamilies().toStringList();
  return families.isEmpty() ? fallback.family() : families.first();
}

// The one font family of the characters in [start, end), or nothing when they mix families.
std::optional<QString> SingleFamily(const QTextDocument& document, int start, int end, const QFont& fallback) {
  std::optional<QString> family;
  for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Skips fragments outside the half-open range: with start 5, one covering 0 to 4 ends at 5
      // and is left out.
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      const QString name = FamilyOf(fragment.charFormat(), fallback);
      if (!family) family = name;
      if (*family != name) return std::nullopt;
    }
  }
  return family;
}

}  // namespace

LogFont QtLogView::SelectionFont() const {
  const QTextCursor cursor = edit_.textCursor();
  const QTextCharFormat format = cursor.charFormat();
  LogFont logFont = ToLogFont(format.font());
  logFont.name = FamilyOf(format, edit_.font()).toStdString();
  if (format.fontPointSize() > 0) logFont.size = static_cast<int>(std::lround(format.fontPointSize()));
  if (cursor.hasSelection()) {
    // The cursor's format describes a single character, so the whole selection is scanned for its
    // family. An empty name means mixed families, or a selection without text fragments, such as a
    // bare line break.
    const auto family = SingleFamily(*edit_.document(), cursor.selectionStart(), cursor.selectionEnd(), edit_.font());
    logFont.name = family ? family->toStdString() : std::string();
  }
  return logFont;
}

}  // namespace vexal::gui
