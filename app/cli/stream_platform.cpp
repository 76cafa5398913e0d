/*
 * Turns log edits and message boxes into text on output streams, and sends buffered bytes to a
 * file descriptor. A log edit is a Select followed by a ReplaceSelection; the view holds lengths,
 * not text, so it can only add to what is printed.
 */
#include "stream_platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace vexal::cli {

std::string ToUnixLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone CR stays: "a\r\nb\r" becomes "a\nb\r".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

void StreamLogView::Select(long start, long length) {
  // The start is clamped first, so the room left for the length is never negative: of 10
  // characters, Select(8, 5) selects 2.
  selectionStart_ = std::clamp(start, 0L, length_);
  selectionLength_ = std::clamp(length, 0L, length_ - selectionStart_);
}

// Only appending at the end reaches the stream; a trim from the top just
// shortens the count, since printed lines cannot be taken back.
void StreamLogView::ReplaceSelection(std::string_view text) {
  // Must be tested before length_ changes. Lengths count the text as given, CRs included.
  const bool atEnd = selectionStart_ + selectionLength_ == length_;
  length_ += static_cast<long>(text.size()) - selectionLength_;
  if (atEnd && !muted_ && !text.empty()) out_ << ToUnixLineEnds(text) << std::flush;
  selectionStart_ += static_cast<long>(text.size());
  selectionLength_ = 0;
}

Answer StreamPlatform::ShowMessage(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  static constexpr const char* kIcons[] = {"Critical", "Warning", "Question", "Information"};
  messages_ << kIcons[static_cast<int>(icon)] << ": " << title << ": " << ToUnixLineEnds(text) << "\n" << std::flush;
  return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

bool DescriptorBuffer::Drain() {
  const char* next = pbase();
  while (!failure_ && next < pptr()) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped; EINTR is
    // simply retried.
    const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (written > 0) {
      next += written;
    } else if (written == 0 || errno != EINTR) {
      failure_ = std::error_code(written == 0 ? EIO : errno, std::generic_category());
    }
  }
  // Emptied after a failure too, dropping what was not written.
  setp(buffer_, buffer_ + sizeof buffer_);
  return !failure_;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

std::string StreamPlatform::ExecutablePath() const {
  std::error_code ec;
  const auto path = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace vexal::cli
