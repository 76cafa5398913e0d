// The initialization-file reader of the settings files (TESSERIN.INI,
// TESSHELP.INI, Dalvor.ini): parsed once into memory, then looked up by
// section and key.
//
// Syntax:
// - Lines end in LF or CR LF. Blanks (spaces and tabs) around a line, a name
//   or a value are ignored.
// - "[name]" opens a section; text after the closing bracket is ignored.
// - "key = value" gives a value; the key ends at the first "=" and the value
//   is everything after it, so text after a value (a unit, "; note") belongs
//   to the value. A value enclosed in one pair of matching double or single
//   quotes is returned without them (blanks inside the quotes are kept).
// - Lines whose first non-blank character is ";" or "#" are comments.
// - Section and key names are matched without regard to letter case. A key
//   given twice in a section keeps its first value; a section given twice is
//   one section (its first value of each key wins).
// - Any other line (text without "=", a "[" without "]", an empty section or
//   key name, a key before the first section) is malformed: it is ignored and
//   listed by MalformedRows() so the caller can report it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "misc/runtime.h"

namespace vexal {

// Longest text a read returns; the rest of a longer value is cut off.
inline constexpr std::size_t SettingsValueLimit = 254;

class IniFile {
 public:
  // Parses `content`; `path` names the file in failure texts.
  static IniFile Parse(std::string_view content, std::string path);
  // Reads and parses a file (its name matched without regard to case).
  // Throws std::runtime_error when it cannot be read.
  static IniFile Load(std::string_view path);

  const std::string& Path() const { return path_; }

  // The value (unquoted, at most SettingsValueLimit characters), or `fallback`
  // when the section or key is missing. A key present with nothing after "="
  // gives the empty text.
  std::string ReadText(std::string_view section, std::string_view key, std::string_view fallback) const;

  // The value's leading whole number (an optional "-" and decimal digits;
  // "20 kV" gives 20, "1.5" gives 1). A missing key, an empty value and a
  // value that does not begin with a whole number give `fallback`. A whole
  // number outside lowest..highest throws std::runtime_error naming the key,
  // the file and the line.
  int32_t ReadWhole(std::string_view section, std::string_view key, int32_t fallback, int32_t lowest,
                    int32_t highest) const;
  int16_t ReadWhole16(std::string_view section, std::string_view key, int16_t fallback) const;

  // The line number (from 1) of a key, or 0 when it is missing.
  int LineOf(std::string_view section, std::string_view key) const;

  // Line numbers (from 1) of the malformed lines, in file order.
  const std::vector<int>& MalformedRows() const { return malformed_; }

 private:
  struct Entry {
    std::string value;  // trimmed, unquoted, not yet cut to the limit
    int line = 0;
  };
  const Entry* Find(std::string_view section, std::string_view key) const;

  std::string path_;
  std::map<std::string, std::map<std::string, Entry>> sections_;  // lower-case names
  std::vector<int> malformed_;
};

// Reads one text key from a settings file (at most 254 characters, `fallback`
// when the key is missing). A missing file shows "Unable to open file " + path
// (title "InitGetINIData"), sets ErrorFlag and gives the empty text.
std::string InitGetINIData(Runtime& rt, std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback);

}  // namespace vexal
