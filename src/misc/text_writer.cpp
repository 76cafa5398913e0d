/*
 * Writes text straight to a named file, to a unique sibling that is renamed when complete, or to
 * memory. A non-empty temporary_ marks a whole file not yet in place: Close clears it after the
 * rename, and the destructor deletes whatever it still names. So a file from CreateWhole appears
 * under its own name only through a successful Close. Once a file is closed, Write and Flush fail
 * with EBADF.
 */
#include "misc/text_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/misc/file_system.h"
#include "core/misc/format.h"

namespace vexal {

std::string PrintZones(std::initializer_list<std::string_view> items) {
  constexpr std::size_t width = kPrintZoneWidth;
  std::string line;
  std::size_t itemStart = 0;  // 0-based column of the previous item
  bool first = true;
  for (const std::string_view item : items) {
    if (!first) {
      // The zone after the one the previous item started in, or a later one
      // when the previous item reached past that zone's start.
      const std::size_t zone = std::max(itemStart / width + 1, (line.size() + width - 1) / width);
      // With a width of 10, an item of 10 characters from column 0 puts the next at 10, with no
      // blank between; one of 11 puts it at 20.
      itemStart = zone * width;
      line.append(itemStart - line.size(), ' ');
    }
    line.append(item);
    first = false;
  }
  return line;
}

std::string ZoneNumber(long long value) { return PlainNumber(value) + " "; }

namespace {

// Callers zero errno first, so a failure that sets none reads as an I/O error, not as success.
std::string Reason(int error) { return std::generic_category().message(error != 0 ? error : EIO); }

// `exclusive`: the file must be new, so that a file or link of the name
// that someone else put there is never written through.
std::FILE* OpenForWriting(const std::string& file, const std::string& shownName, bool exclusive) {
  errno = 0;
  std::FILE* handle = std::fopen(file.c_str(), exclusive ? "wbx" : "wb");
  if (handle == nullptr) {
    const int error = errno;
    throw std::runtime_error("Cannot create " + shownName + ": " + Reason(error));
  }
  return handle;
}

}  // namespace

TextWriter TextWriter::Create(std::string path) {
  std::FILE* file = OpenForWriting(path, path, false);
  return TextWriter(file, std::move(path));
}

TextWriter TextWriter::CreateWhole(std::string path) {
  std::string temporary = UniqueSiblingName(path);
  std::FILE* file = OpenForWriting(temporary, path, true);
  return TextWriter(file, std::move(path), std::move(temporary));
}

TextWriter TextWriter::InMemory(std::string name) {
  TextWriter writer(nullptr, std::move(name));
  writer.inMemory_ = true;
  return writer;
}

// A moved string need not be empty, so temporary_ is exchanged: a name left behind would make the
// other's destructor delete this writer's file.
TextWriter::TextWriter(TextWriter&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      inMemory_(other.inMemory_),
      memory_(std::move(other.memory_)) {}

TextWriter::~TextWriter() {
  if (temporary_.empty()) return;
  file_.reset();
  std::remove(temporary_.c_str());
}

void TextWriter::Fail(int error) const { throw std::runtime_error("Cannot write " + path_ + ": " + Reason(error)); }

void TextWriter::Write(std::string_view text) {
  if (inMemory_) {
    memory_.append(text);
    return;
  }
  if (!file_) Fail(EBADF);
  errno = 0;
  // The text may still sit in the stream's buffer, so a full disk can show up only in Flush or
  // Close.
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) Fail(errno);
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Flush() {
  if (inMemory_) return;
  if (!file_) Fail(EBADF);
  errno = 0;
  if (std::fflush(file_.get()) != 0) Fail(errno);
}

void TextWriter::Close() {
  if (!file_) return;
  errno = 0;
  // Released first, since fclose ends the stream even when it fails and a second close would be
  // invalid.
  std::FILE* file = file_.release();
  if (std::fclose(file) != 0) Fail(errno);
  if (temporary_.empty()) return;
  errno = 0;
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(errno);
  temporary_.clear();
}

}  // namespace vexal
