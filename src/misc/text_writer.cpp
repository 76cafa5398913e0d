#include "misc/text_writer.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "misc/format.h"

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
      itemStart = zone * width;
      line.append(itemStart - line.size(), ' ');
    }
    line.append(item);
    first = false;
  }
  return line;
}

std::string ZoneNumber(long long value) { return PlainNumber(value) + " "; }

TextWriter TextWriter::Create(std::string path) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    const int error = errno;
    throw std::runtime_error("Cannot create " + path + ": " + std::generic_category().message(error));
  }
  return TextWriter(file, std::move(path));
}

void TextWriter::Fail(int error) const {
  throw std::runtime_error("Cannot write " + path_ + ": " + std::generic_category().message(error));
}

void TextWriter::Write(std::string_view text) {
  if (!file_) Fail(EBADF);
  errno = 0;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) Fail(errno);
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::Flush() {
  if (!file_) Fail(EBADF);
  errno = 0;
  if (std::fflush(file_.get()) != 0) Fail(errno);
}

void TextWriter::Close() {
  if (!file_) return;
  errno = 0;
  std::FILE* file = file_.release();
  if (std::fclose(file) != 0) Fail(errno);
}

}  // namespace vexal
