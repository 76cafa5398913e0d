// A text file written byte for byte: no line-end translation, no locale.
// Used for the data files the program creates with default contents.
//
// Print zones. The suite's older files were written by a BASIC "Print #"
// statement whose items were separated by commas; each comma moves the next
// item to the next print zone. Zones are 14 characters wide and start at
// columns 1, 15, 29, ... (1-based). The first item starts in column 1. Every
// further item starts at the start of the zone after the one in which the
// previous item started, the gap being filled with blanks; when the previous
// item reaches past that zone start, the next item moves on to the first zone
// start not before the column that follows the previous item. So an item of
// up to 14 characters in column 1 puts the next one at column 15 (a
// 14-character item leaves no gap), one of 15 to 28 characters puts it at
// column 29. Numbers in such lines are written by ZoneNumber: plain number
// text followed by one blank.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vexal {

inline constexpr int kPrintZoneWidth = 14;

// The items laid out in print zones, as one line without its line end.
std::string PrintZones(std::initializer_list<std::string_view> items);

// A whole number as a print-zone item: " 26 ", "-1 ".
std::string ZoneNumber(long long value);

class TextWriter {
 public:
  // Creates (or empties) the file for writing from the start. Throws
  // std::runtime_error naming the file when it cannot be created.
  static TextWriter Create(std::string path);
  // Writes to a new file of a unique name beside `path` that Close() renames
  // to `path`, replacing a file of that name. Whoever opens `path` meanwhile
  // finds either no file or a complete one. A writer destroyed before Close()
  // removes its file. Throws std::runtime_error naming `path` on failure.
  static TextWriter CreateWhole(std::string path);

  // Keeps what is written in memory (Text()); `name` names it in messages.
  // Writing to it never fails.
  static TextWriter InMemory(std::string name);

  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&&) = delete;
  ~TextWriter();

  // Writes the bytes as given. Throws std::runtime_error naming the file on failure.
  void Write(std::string_view text);
  // Writes the text followed by CR LF.
  void WriteLine(std::string_view text);
  // Hands everything written so far to the system, so that a full disk shows
  // here and not only when the file is closed. Throws on failure.
  void Flush();
  // Flushes and closes (and puts a CreateWhole file in place); further writes
  // fail. Throws on failure.
  void Close();

  const std::string& FileName() const { return path_; }
  // What an in-memory writer holds.
  const std::string& Text() const { return memory_; }

 private:
  TextWriter(std::FILE* file, std::string path, std::string temporary = {})
      : file_(file, &std::fclose), path_(std::move(path)), temporary_(std::move(temporary)) {}
  [[noreturn]] void Fail(int error) const;

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::string path_;       // the file as the user knows it
  std::string temporary_;  // where CreateWhole writes until Close(); empty otherwise
  bool inMemory_ = false;
  std::string memory_;
};

}  // namespace vexal
