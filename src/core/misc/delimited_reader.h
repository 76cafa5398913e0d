// Reader of the suite's delimited-field data files (ELEMENTS.DAT, ABSORB.DAT,
// LINES.DAT, CRYSTALS.DAT and the instrument files).
//
// Items are taken in order; line structure does not matter. An item ends at a
// comma or a line end (CR LF or LF); a number item also ends at a blank or a
// tab. Blanks and tabs before an item are skipped, and blanks between an item
// and its comma belong to the delimiter. A text item that begins with a double
// quote runs to the next double quote and may hold commas; blanks after it
// lead to a comma or line end, or, when neither follows, to the next item (the
// suite writes some files with blank-separated items). An unquoted text runs
// to the next comma or line end, trailing blanks dropped. An empty number
// item reads as 0 and an empty text item as the empty text.
//
// Every failure throws InputError with the file's path and line: reading past
// the last item, a number item that is not a decimal number (with "." as the
// decimal point, whatever the locale), a 16-bit item outside -32768..32767.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexal {

class DelimitedReader {
 public:
  // Reads from `content`; `fileName` names the file in messages.
  DelimitedReader(std::string content, std::string fileName);

  // Opens a file by name without regard to case. Throws InputError when it
  // is missing or unreadable.
  static DelimitedReader Open(std::string_view path);

  std::string ReadText();
  double ReadDouble();
  float ReadSingle();
  int16_t ReadInteger();
  int32_t ReadLong();

  // True when nothing but blanks, tabs and line ends is left.
  bool AtEnd() const;
  // Line (1-based) on which the last item read began.
  int Line() const { return itemLine_; }
  const std::string& FileName() const { return fileName_; }

 private:
  std::string_view NextToken(bool isNumber, bool& quoted);
  void SkipBlanks();
  void EndItem();
  double ParseNumber(std::string_view token) const;
  [[noreturn]] void Fail(std::string_view what) const;

  std::string content_;
  std::string fileName_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int itemLine_ = 0;
  bool afterComma_ = false;  // the last item ended at a comma
};

}  // namespace vexal
